// Every shipped model cooked by the game's own physics layer, at the scale the game cooks its hull at:
// the actor it makes must reach exactly as far as the drawn model. A ray toward each extreme vertex of the
// drawn model (the top one from above, the outermost ones across and along from the side) meets the actor's
// hull at that vertex, since an extreme vertex lies on the convex hull and nothing of the hull reaches beyond
// it.
#include "graphics/models/ReadMD2Model.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/DirectoryListing.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxRay.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxShape.h"
#include "platform/physics/NxUserRaycastReport.h"
#include "tests/data/ShippedHullScale.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Convex margins of the physics layer may round the hull by a few hundredths.
constexpr float TOLERANCE = 0.06f;

// The nearest hit on one actor, ignoring the ground plane and anything else.
class FirstHitOn : public NxUserRaycastReport {
public:
    explicit FirstHitOn(const NxActor* actor) : actor(actor) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        if (&hit.shape->getActor() == actor && (!found || hit.distance < distance)) {
            found = true;
            distance = hit.distance;
        }
        return true;
    }
    const NxActor* actor;
    bool found = false;
    float distance = 0.0f;
};

// A working folder of the test's own with the two cache folders the physics layer writes to.
class CacheFolder : public WorkingFolder {
public:
    CacheFolder()
    {
        fs::create_directories(path("data/model_cooked"));
        fs::create_directories(path("data/config/cookedmodel_config"));
    }
};

// Game-space points of the drawn model at the origin, heading 0, size 1.
struct GamePoint {
    float x, y, z;
};

GamePoint drawn(const Md2Model& m, int k)
{
    return {m.vertices[k][0], m.vertices[k][2], -m.vertices[k][1]};
}

class ShippedHull : public ::testing::TestWithParam<std::string> {
protected:
    // Casts from outside toward the game-space point p along the game-space direction d and returns how
    // far from p the hull was met (0 when it was met at p).
    float miss(NxScene* scene, const NxActor* actor, GamePoint p, GamePoint d) const
    {
        const float back = 50.0f;
        // The scene's x and z are the game's negated.
        const NxVec3 origin(-(p.x - d.x * back), p.y - d.y * back, -(p.z - d.z * back));
        FirstHitOn report(actor);
        scene->raycastAllShapes(NxRay(origin, NxVec3(-d.x, d.y, -d.z)), report, NX_ALL_SHAPES);
        return report.found ? std::fabs(report.distance - back) : 1e9f;
    }
};

std::vector<std::string> shippedModels()
{
    return platform::listDirectory(std::string(GRELLON_SOURCE_DIR) + "/data/model/", "*.md2");
}

TEST_P(ShippedHull, PhysicsActorReachesAsFarAsTheDrawnModel)
{
    auto model = std::make_unique<Md2Model>();
    const std::string path = std::string(GRELLON_SOURCE_DIR) + "/data/model/" + GetParam();
    ASSERT_EQ(ReadMD2Model(path.c_str(), model.get()), 1);
    CacheFolder cache;
    PhysXAccess physics;
    physics.initialPhysX();
    float pos[3] = {0.0f, 0.0f, 0.0f};
    physics.prepareConvexMesh(model->header.num_vertices, model->header.num_tris, model->frames[1].verts,
                              model->tris, "hull", pos, shippedHullScale(GetParam(), model.get(), 1.0f), 0.0f,
                              nullptr, true);
    const auto found = physics.getActorMap().find("hull");
    ASSERT_NE(found, physics.getActorMap().end());
    const NxActor* actor = found->second.getActor();
    // The extreme vertex per direction; among equals the highest, away from the ground plane.
    const GamePoint directions[] = {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const GamePoint& d : directions) {
        int best = 0;
        float bestReach = -1e9f;
        for (int k = 0; k < model->header.num_vertices; ++k) {
            const GamePoint p = drawn(*model, k);
            const float reach = -(p.x * d.x + p.y * d.y + p.z * d.z);
            if (reach > bestReach + 1e-4f || (reach > bestReach - 1e-4f && p.y > drawn(*model, best).y)) {
                best = k;
                bestReach = std::max(reach, bestReach);
            }
        }
        const GamePoint p = drawn(*model, best);
        EXPECT_LT(miss(physics.getScene(), actor, p, d), TOLERANCE)
            << "toward (" << p.x << ", " << p.y << ", " << p.z << ") along (" << d.x << ", " << d.y << ", "
            << d.z << ")";
    }
    physics.FreeEverything();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedHull, ::testing::ValuesIn(shippedModels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

} // namespace
