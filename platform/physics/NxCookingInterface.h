// The cooking library: turns mesh descriptions into cooked meshes written to a stream.
#pragma once

#include "platform/physics/NxConvexMeshDesc.h"
#include "platform/physics/NxTriangleMeshDesc.h"

class NxStream;
class NxUserAllocator;
class NxUserOutputStream;

class NxCookingInterface {
public:
    bool NxInitCooking(NxUserAllocator* allocator = nullptr, NxUserOutputStream* outputStream = nullptr);
    void NxCloseCooking();
    // Both write nothing and give false before NxInitCooking or for a descriptor that is not valid.
    bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream) const;
    bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream) const;

private:
    bool initialised = false;
};

// The process's one cooking library; null unless version is NX_PHYSICS_SDK_VERSION.
NxCookingInterface* NxGetCookingLib(NxU32 version);
