// The computer opponent's line of sight: a ray through the physics scene that never hides a target.
#include "game/players/AiData.h"
#include "physx-klassen/CMyRaycastReport.h"
#include "physx-klassen/PhysXAccess.h"

#include <gtest/gtest.h>

namespace {

// A scene with nothing in it but the ground plane through the origin.
class AiDataScene : public ::testing::Test {
protected:
    // Each test gets a new physics scene, and TearDown frees it again, so no hits carry over
    // between cases.
    void SetUp() override { physics.initialPhysX(); }
    void TearDown() override { physics.FreeEverything(); }

    PhysXAccess physics;
};

} // namespace

TEST(AiData, StartsInTheStartStateWithAnActionRadiusOf20)
{
    // A null physics pointer is accepted at construction. The start state and the action radius of
    // 20 do not depend on it.
    const AiData ai(nullptr);
    EXPECT_EQ(ai.getStatus(), AiData::STATUS_START);
    EXPECT_FLOAT_EQ(ai.getActionRadius(), 20.0f);
}

TEST(AiData, WithoutPhysicsEveryTargetIsVisibleAndNoRayIsCast)
{
    // Built with no physics at all: the cast reports zero hits, and line of sight falls back to
    // visible.
    const AiData ai;
    const float from[3] = {0.0f, 10.0f, 0.0f};
    const float to[3] = {0.0f, -10.0f, 0.0f};
    CMyRaycastReport report;
    EXPECT_EQ(ai.castSightRay(from, to, report), 0u);
    EXPECT_TRUE(ai.checkLineOfSight(from, to));
}

TEST_F(AiDataScene, SightRayReachesTheGroundOnlyWhenPointedAtIt)
{
    const AiData ai(&physics);
    const float from[3] = {0.0f, 10.0f, 0.0f};
    const float below[3] = {0.0f, 0.0f, 0.0f};
    const float above[3] = {0.0f, 20.0f, 0.0f};
    CMyRaycastReport down;
    // From height 10 straight down to the origin, the ray meets the ground plane, and the report's
    // target lies at height 0.
    EXPECT_GE(ai.castSightRay(from, below, down), 1u);
    EXPECT_FLOAT_EQ(down.target[1], 0.0f);
    CMyRaycastReport up;
    // The same start pointed up to 20 meets nothing, because the scene holds only the ground.
    EXPECT_EQ(ai.castSightRay(from, above, up), 0u);
}

TEST_F(AiDataScene, TargetBehindTheGroundStillCountsAsVisible)
{
    const AiData ai(&physics);
    const float from[3] = {3.0f, 10.0f, -4.0f};
    const float underground[3] = {3.0f, -10.0f, -4.0f};
    // The ray from 10 down to -10 crosses the ground plane, yet the target must still count as
    // visible.
    EXPECT_TRUE(ai.checkLineOfSight(from, underground));
}

TEST_F(AiDataScene, ZeroLengthRayCastsNothingAndStillSeesTheTarget)
{
    const AiData ai(&physics);
    const float point[3] = {0.0f, 0.0f, 0.0f};
    CMyRaycastReport report;
    // Start and end are the same point: no hit is reported, and the target is still seen.
    EXPECT_EQ(ai.castSightRay(point, point, report), 0u);
    EXPECT_FALSE(report.hit);
    EXPECT_TRUE(ai.checkLineOfSight(point, point));
}
