// A cached cooked-mesh file of any content, read through the game's file stream as a convex mesh and
// as a triangle mesh; a triangle mesh read is made a static actor, which maps its edges.
#include "physx-klassen/PhysXStream.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxActorDesc.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxTriangleMeshShapeDesc.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    static NxScene* scene = sdk->createScene(NxSceneDesc());
    const std::string path = fuzz::writeInput("data/model_cooked/mesh.bin", data, size);
    {
        UserStream in(path.c_str(), true);
        if (NxConvexMesh* mesh = sdk->createConvexMesh(in)) {
            sdk->releaseConvexMesh(*mesh);
        }
    }
    UserStream in(path.c_str(), true);
    if (NxTriangleMesh* mesh = sdk->createTriangleMesh(in)) {
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        NxActorDesc desc;
        desc.shapes.push_back(&shape);
        if (NxActor* actor = scene->createActor(desc)) {
            scene->releaseActor(*actor);
        }
        sdk->releaseTriangleMesh(*mesh);
    }
    return 0;
}
