// NxPhysicsSDK over Bullet: holds the parameters, the scenes and the cooked meshes read back.
#pragma once

#include "platform/physics/BulletScene.h"
#include "platform/physics/NxConvexMesh.h"
#include "platform/physics/NxFoundationSDK.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxTriangleMesh.h"

#include <array>
#include <memory>
#include <vector>

class BulletPhysicsSDK : public NxPhysicsSDK {
public:
    // Starts every parameter at zero except the skin width.
    BulletPhysicsSDK();
    ~BulletPhysicsSDK() override;

    // Returns false for an index out of range, a value that is not finite, or a negative skin
    // width.
    bool setParameter(NxParameter parameter, NxReal value) override;
    // Gives 0 for an index out of range.
    NxReal getParameter(NxParameter parameter) const override;

    NxScene* createScene(const NxSceneDesc& desc) override;
    void releaseScene(NxScene& scene) override;
    NxU32 getNbScenes() const override { return static_cast<NxU32>(scenes.size()); }

    NxTriangleMesh* createTriangleMesh(NxStream& stream) override;
    NxConvexMesh* createConvexMesh(NxStream& stream) override;
    // Does nothing while the mesh still has references.
    void releaseTriangleMesh(NxTriangleMesh& mesh) override;
    void releaseConvexMesh(NxConvexMesh& mesh) override;
    NxU32 getNbTriangleMeshes() const override { return static_cast<NxU32>(triangleMeshes.size()); }
    NxU32 getNbConvexMeshes() const override { return static_cast<NxU32>(convexMeshes.size()); }

    NxFoundationSDK& getFoundationSDK() override { return foundation; }
    // Deletes the object itself; no pointer to it or to anything it owns may be used afterwards.
    void release() override;

private:
    // Indexed by NxParameter; scenes read the skin width from here.
    std::array<NxReal, NX_PARAMS_NUM_VALUES> parameters;
    NxFoundationSDK foundation;
    // Meshes before scenes: the scenes' shapes go first and release their meshes' references.
    std::vector<std::unique_ptr<NxTriangleMesh>> triangleMeshes;
    std::vector<std::unique_ptr<NxConvexMesh>> convexMeshes;
    std::vector<std::unique_ptr<BulletScene>> scenes;
};
