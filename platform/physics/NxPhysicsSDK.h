// The physics library: parameters, scenes and the cooked meshes they share.
#pragma once

#include "platform/physics/NxSceneDesc.h"

class NxConvexMesh;
class NxFoundationSDK;
class NxScene;
class NxStream;
class NxTriangleMesh;
class NxUserAllocator;
class NxUserOutputStream;

enum NxParameter {
    // Shapes may sink into each other by this much; it is the collision margin of shapes made later.
    NX_SKIN_WIDTH = 1,
    NX_VISUALIZATION_SCALE = 9,
    NX_VISUALIZE_ACTOR_AXES = 37,
    NX_VISUALIZE_COLLISION_SHAPES = 39,
    NX_PARAMS_NUM_VALUES = 64,
};

enum NxSDKCreateError {
    NXCE_NO_ERROR = 0,
    NXCE_WRONG_VERSION = 2,
};

class NxPhysicsSDKDesc {
public:
    bool isValid() const { return true; }
};

class NxPhysicsSDK {
public:
    virtual bool setParameter(NxParameter parameter, NxReal value) = 0;
    virtual NxReal getParameter(NxParameter parameter) const = 0;

    // Null when the descriptor is not valid.
    virtual NxScene* createScene(const NxSceneDesc& desc) = 0;
    virtual void releaseScene(NxScene& scene) = 0;
    virtual NxU32 getNbScenes() const = 0;

    // Read a cooked mesh back; null when the stream holds no whole, intact mesh of that kind.
    virtual NxTriangleMesh* createTriangleMesh(NxStream& stream) = 0;
    virtual NxConvexMesh* createConvexMesh(NxStream& stream) = 0;
    // A mesh that shapes still use stays.
    virtual void releaseTriangleMesh(NxTriangleMesh& mesh) = 0;
    virtual void releaseConvexMesh(NxConvexMesh& mesh) = 0;
    virtual NxU32 getNbTriangleMeshes() const = 0;
    virtual NxU32 getNbConvexMeshes() const = 0;

    virtual NxFoundationSDK& getFoundationSDK() = 0;

    // Releases the library with every scene and mesh it still holds.
    virtual void release() = 0;

protected:
    virtual ~NxPhysicsSDK() {}
};

// Null (and NXCE_WRONG_VERSION in errorCode) unless sdkVersion is NX_PHYSICS_SDK_VERSION.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator = nullptr,
                                 NxUserOutputStream* outputStream = nullptr,
                                 const NxPhysicsSDKDesc& desc = NxPhysicsSDKDesc(),
                                 NxSDKCreateError* errorCode = nullptr);
