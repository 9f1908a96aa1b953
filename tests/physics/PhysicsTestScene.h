// A physics SDK with one scene and a cooked unit cube, and helpers that make actors from it.
#pragma once

#include "physx-klassen/PhysXStream.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxConvexMesh.h"
#include "platform/physics/NxConvexShapeDesc.h"
#include "platform/physics/NxCookingInterface.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxPlaneShapeDesc.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxUserStepReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace physicstest {

// Each bit of the index picks the sign on one axis (bit 0 for x, bit 1 for y, bit 2 for z), so the
// eight indices give every corner once; for example, i = 5 (binary 101) gives (half, -half, half).
inline std::vector<NxVec3> boxCorners(float half)
{
    std::vector<NxVec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.emplace_back(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
    }
    return corners;
}

inline NxConvexMeshDesc hullDesc(const std::vector<NxVec3>& points)
{
    NxConvexMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(points.size());
    desc.pointStrideBytes = sizeof(NxVec3);
    // The description only points at the caller's vector without copying it, so that vector must
    // outlive every use of the description.
    desc.points = points.data();
    // Asks cooking to build the hull from the bare points, so they need not already form faces.
    desc.flags = NX_CF_COMPUTE_CONVEX;
    return desc;
}

// Cooks into memory and reads the mesh back, as the game does through its files.
inline NxConvexMesh* cookHull(NxPhysicsSDK& sdk, const std::vector<NxVec3>& points)
{
    NxCookingInterface* cooking = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cooking->NxInitCooking();
    MemoryWriteBuffer written;
    cooking->NxCookConvexMesh(hullDesc(points), written);
    // Reads back exactly the bytes that the cook just wrote into memory.
    MemoryReadBuffer read(written.block);
    return sdk.createConvexMesh(read);
}

class PhysicsTestScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
        sdk->setParameter(NX_SKIN_WIDTH, 0.01f);
        NxSceneDesc desc;
        desc.gravity.set(0.0f, -9.8f, 0.0f);
        // The hooks are virtual and called from SetUp rather than a constructor, so a derived
        // fixture's override puts its own report into the scene; the base versions give none.
        desc.userContactReport = contactReport();
        desc.userStepReport = stepReport();
        scene = sdk->createScene(desc);
        cube = cookHull(*sdk, boxCorners(0.5f));
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_NE(cube, nullptr);
    }
    // Only the SDK is released here; the scene, actors and mesh made from it are not released one
    // by one.
    void TearDown() override { sdk->release(); }

    virtual NxUserContactReport* contactReport() { return nullptr; }
    virtual NxUserStepReport* stepReport() { return nullptr; }

    // With a null body the actor is static and density is unused; passing &dynamicBody makes a
    // dynamic box. The shape and actor descriptions are locals, which the scene reads during
    // createActor.
    NxActor* box(const NxVec3& position, const NxBodyDesc* body, NxReal density = 500.0f,
                 NxCollisionGroup group = 0)
    {
        NxConvexShapeDesc shape;
        shape.meshData = cube;
        shape.group = group;
        NxActorDesc desc;
        desc.shapes.push_back(&shape);
        desc.body = body;
        desc.density = density;
        desc.globalPose.t = position;
        return scene->createActor(desc);
    }

    NxActor* ground(NxCollisionGroup group = 0)
    {
        // A default plane description, which the ray tests find at y = 0 facing +y.
        NxPlaneShapeDesc plane;
        plane.group = group;
        NxActorDesc desc;
        desc.shapes.push_back(&plane);
        return scene->createActor(desc);
    }

    // One fetch of the given time.
    void step(NxReal seconds)
    {
        // Each step starts the simulation, sends the buffered commands, then collects the
        // rigid-body results, in that order.
        scene->simulate(seconds);
        scene->flushStream();
        scene->fetchResults(NX_RIGID_BODY_FINISHED, false);
    }

    // A fixed 1/60 s per frame, so 60 frames make one simulated second.
    void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            step(1.0f / 60.0f);
        }
    }

    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    NxConvexMesh* cube = nullptr;
    // A default body description that tests pass to box() to make dynamic actors; every box made
    // from it reads the same object.
    NxBodyDesc dynamicBody;
};

} // namespace physicstest
