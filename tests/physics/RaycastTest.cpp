// Ray casts through the scene: every hit, nearest first, until the report says stop.
#include "tests/physics/PhysicsTestScene.h"

#include "physx-klassen/CMyRaycastReport.h"
#include "platform/physics/NxShape.h"

#include <cfloat>
#include <vector>

using physicstest::PhysicsTestScene;

namespace {

// Keeps every reported hit in the order the scene reports it; the value onHit returns tells the
// scene whether to go on.
class RecordingRaycast : public NxUserRaycastReport {
public:
    explicit RecordingRaycast(std::size_t stopAfterHits = 0) : stopAfter(stopAfterHits) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        hits.push_back(hit);
        // With stopAfter 0 it always goes on. With 2, the first hit leaves a size of 1 < 2 and
        // returns true, and the second leaves a size of 2 and returns false, which stops the cast.
        return stopAfter == 0 || hits.size() < stopAfter;
    }
    std::size_t stopAfter;
    std::vector<NxRaycastHit> hits;
};

// Boxes at x = 10, 20 and 30 on a line, the ground plane below.
class Raycasts : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        PhysicsTestScene::SetUp();
        ground();
        // The boxes are made out of distance order, so the nearest-first check cannot pass merely
        // because of creation order.
        far = box(NxVec3(30.0f, 1.0f, 0.0f), nullptr);
        near = box(NxVec3(10.0f, 1.0f, 0.0f), nullptr);
        // This is the only dynamic actor, so a dynamic-only cast must hit just this box. With
        // gravity off, it keeps its place on the ray's line.
        middle = box(NxVec3(20.0f, 1.0f, 0.0f), &dynamicBody);
        middle->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    }

    // Rays start at (0,1,0), the height of the box centres, so a +x ray passes through each box;
    // the near box's face is at 10 - 0.5 = 9.5. The cast takes all collision groups and every hint
    // flag, with no group mask or cache.
    NxU32 cast(NxUserRaycastReport& report, const NxVec3& direction, NxReal distance = FLT_MAX,
               NxShapesType types = NX_ALL_SHAPES)
    {
        return scene->raycastAllShapes(NxRay(NxVec3(0.0f, 1.0f, 0.0f), direction), report, types, 0xffffffff,
                                       distance, 0xffffffff, nullptr, nullptr);
    }

    NxActor* near = nullptr;
    NxActor* middle = nullptr;
    NxActor* far = nullptr;
};

} // namespace

TEST_F(Raycasts, ReportsEveryHitNearestFirstEvenAtTheGreatestDistance)
{
    RecordingRaycast report;
    // The ray runs parallel to the ground one unit above it, so only the three boxes count. The
    // default FLT_MAX reaches the far face at 29.5.
    EXPECT_EQ(cast(report, NxVec3(1.0f, 0.0f, 0.0f)), 3u);
    ASSERT_EQ(report.hits.size(), 3u);
    EXPECT_EQ(&report.hits[0].shape->getActor(), near);
    EXPECT_EQ(&report.hits[1].shape->getActor(), middle);
    EXPECT_EQ(&report.hits[2].shape->getActor(), far);
    EXPECT_NEAR(report.hits[0].distance, 9.5f, 0.02f);
    EXPECT_NEAR(report.hits[0].worldImpact.x, 9.5f, 0.02f);
    // The ray enters the near box through the face that looks back toward the origin, so the
    // normal is -x.
    EXPECT_NEAR(report.hits[0].worldNormal.x, -1.0f, 1e-3f);
}

TEST_F(Raycasts, StopsWhenTheReportReturnsFalse)
{
    RecordingRaycast report(2);
    // The count returned includes only the hits reported before the report said stop.
    EXPECT_EQ(cast(report, NxVec3(1.0f, 0.0f, 0.0f)), 2u);
    EXPECT_EQ(report.hits.size(), 2u);
}

TEST_F(Raycasts, DistanceAndShapeKindLimitTheHits)
{
    RecordingRaycast shortRay;
    // A length of 15 reaches the near face at 9.5 but not the middle face at 19.5.
    cast(shortRay, NxVec3(1.0f, 0.0f, 0.0f), 15.0f);
    EXPECT_EQ(shortRay.hits.size(), 1u);
    RecordingRaycast dynamicOnly;
    // This leaves out the two static boxes and the static ground.
    cast(dynamicOnly, NxVec3(1.0f, 0.0f, 0.0f), FLT_MAX, NX_DYNAMIC_SHAPES);
    ASSERT_EQ(dynamicOnly.hits.size(), 1u);
    EXPECT_EQ(&dynamicOnly.hits[0].shape->getActor(), middle);
}

TEST_F(Raycasts, UnnormalisedDirectionMeasuresAlongTheUnitRay)
{
    RecordingRaycast report;
    // If distance were measured along the given vector, the hit would be at 9.5 / 5 = 1.9; the
    // test expects 9.5.
    cast(report, NxVec3(5.0f, 0.0f, 0.0f));
    ASSERT_FALSE(report.hits.empty());
    EXPECT_NEAR(report.hits[0].distance, 9.5f, 0.02f);
}

TEST_F(Raycasts, RayDownMeetsTheGroundPlaneFarBelow)
{
    RecordingRaycast report;
    // From y = 500 straight down, only the ground lies below, since the boxes start at x = 9.5.
    scene->raycastAllShapes(NxRay(NxVec3(0.0f, 500.0f, 0.0f), NxVec3(0.0f, -1.0f, 0.0f)), report,
                            NX_ALL_SHAPES);
    ASSERT_EQ(report.hits.size(), 1u);
    EXPECT_NEAR(report.hits[0].worldImpact.y, 0.0f, 0.02f);
    EXPECT_NEAR(report.hits[0].worldNormal.y, 1.0f, 1e-4f);
}

TEST_F(Raycasts, ZeroOrBrokenRayReportsNothing)
{
    // The rays have a zero direction, a direction overflowed to +infinity (FLT_MAX * 2) and a NaN
    // origin; each must report no hits.
    const NxRay rays[] = {
        NxRay(NxVec3(0.0f, 1.0f, 0.0f), NxVec3(0.0f, 0.0f, 0.0f)),
        NxRay(NxVec3(0.0f, 1.0f, 0.0f), NxVec3(FLT_MAX * 2.0f, 0.0f, 0.0f)),
        NxRay(NxVec3(NAN, 1.0f, 0.0f), NxVec3(1.0f, 0.0f, 0.0f)),
    };
    for (const NxRay& ray : rays) {
        RecordingRaycast report;
        EXPECT_EQ(scene->raycastAllShapes(ray, report, NX_ALL_SHAPES), 0u);
        EXPECT_TRUE(report.hits.empty());
    }
}

namespace {

// Only the impact point and the normal are set; the upward normal shows whether a counted hit
// copied its y component into the report.
NxRaycastHit hitAt(float x, float y, float z)
{
    NxRaycastHit hit;
    hit.worldImpact.set(x, y, z);
    hit.worldNormal.set(0.0f, 1.0f, 0.0f);
    return hit;
}

} // namespace

TEST(CMyRaycastReport, OnlyAnImpactExactlyAtTheTargetCountsAndStopsTheRay)
{
    const struct {
        NxRaycastHit hit;
        bool counts;
    } cases[] = {
        {hitAt(1.0f, 2.0f, 3.0f), true},
        {hitAt(std::nextafter(1.0f, 2.0f), 2.0f, 3.0f), false},
        {hitAt(1.0f, std::nextafter(2.0f, 0.0f), 3.0f), false},
        {hitAt(1.0f, 2.0f, 3.0001f), false},
    };
    for (const auto& c : cases) {
        CMyRaycastReport report;
        report.target[0] = 1.0f;
        report.target[1] = 2.0f;
        report.target[2] = 3.0f;
        EXPECT_FALSE(report.hit);
        EXPECT_EQ(report.normal[1], 0.0f);
        // A counted hit returns false so the ray stops, and any other hit returns true so the cast
        // goes on.
        EXPECT_EQ(report.onHit(c.hit), !c.counts) << "false stops the ray";
        EXPECT_EQ(report.hit, c.counts);
        EXPECT_EQ(report.normal[1], c.counts ? 1.0f : 0.0f);
    }
}
