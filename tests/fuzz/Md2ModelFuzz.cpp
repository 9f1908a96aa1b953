// An MD2 model of any content; an accepted one has its pose walked and its collision meshes cooked and
// read back, as a level start does with every model and a shot with its own.
#include "game/objects/Projektil.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/Modell.h"
#include "graphics/models/ReadMD2Model.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Md2Cooking.h"

#include <vector>

namespace {

NxPhysicsSDK* physics()
{
    static NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    return sdk;
}

// Sums what the pose holds so that every entry is read.
float walkPose(const Md2Model& model)
{
    float sum = 0.0f;
    for (int k = 0; k < model.header.num_vertices; ++k) {
        sum += model.vertices[k][0] + model.texcoords[k][1] + model.vertexNormals[k].x;
    }
    for (int i = 0; i < 3 * model.header.num_tris; ++i) {
        sum += model.vertices[model.indices[i]][1];
    }
    for (int t = 0; t < model.header.num_tris; ++t) {
        sum += model.faceNormals[t].y;
    }
    return sum;
}

// Reads a cooked mesh back from exactly its bytes, so a read past them is caught.
template <class Mesh, class Create, class Release>
void readBack(std::vector<NxU8> bytes, Create create, Release release)
{
    if (bytes.empty()) {
        return;
    }
    MemoryReadBuffer in(bytes.data());
    if (Mesh* mesh = (physics()->*create)(in)) {
        (physics()->*release)(*mesh);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Md2Model model;
    if (ReadMD2Model(fuzz::writeInput("data/model/fuzz.md2", data, size).c_str(), &model) == 0) {
        return 0;
    }
    volatile float sum = walkPose(model);
    (void)sum;
    readBack<NxConvexMesh>(fuzz::cookedConvex(model), &NxPhysicsSDK::createConvexMesh,
                           &NxPhysicsSDK::releaseConvexMesh);
    Modell shot(&model);
    shot.setScale(0.01f);
    readBack<NxConvexMesh>(fuzz::cookedConvex(model, Projektil::hullScale(shot)),
                           &NxPhysicsSDK::createConvexMesh, &NxPhysicsSDK::releaseConvexMesh);
    readBack<NxTriangleMesh>(fuzz::cookedTriangles(model), &NxPhysicsSDK::createTriangleMesh,
                             &NxPhysicsSDK::releaseTriangleMesh);
    return 0;
}
