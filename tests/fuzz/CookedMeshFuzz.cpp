// A cached cooked-mesh file of any content, read through the game's file stream as a convex mesh and
// as a triangle mesh.
#include "physx-klassen/PhysXStream.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    const std::string path = fuzz::writeInput("data/model_cooked/mesh.bin", data, size);
    {
        UserStream in(path.c_str(), true);
        if (NxConvexMesh* mesh = sdk->createConvexMesh(in)) {
            sdk->releaseConvexMesh(*mesh);
        }
    }
    UserStream in(path.c_str(), true);
    if (NxTriangleMesh* mesh = sdk->createTriangleMesh(in)) {
        sdk->releaseTriangleMesh(*mesh);
    }
    return 0;
}
