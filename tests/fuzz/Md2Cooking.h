// The collision meshes cooked from an accepted model: the convex hull of the second frame's packed
// vertices, for a level object or tank and for a shot, and the triangle mesh of its pose. Shared by the model
// fuzz target and the program that makes the cooked-mesh seeds.
#pragma once

#include "foundation/math/Vector3D.h"
#include "graphics/models/Md2Model.h"
#include "physx-klassen/PhysXStream.h"
#include "platform/physics/NxConvexMeshDesc.h"
#include "platform/physics/NxCookingInterface.h"
#include "platform/physics/NxTriangleMeshDesc.h"
#include "platform/physics/NxVec3.h"

#include <vector>

namespace fuzz {

inline NxCookingInterface* cooking()
{
    static NxCookingInterface* lib = [] {
        NxCookingInterface* l = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
        l->NxInitCooking();
        return l;
    }();
    return lib;
}

// Empty when the cooking refuses the model. The hull of an object of the given size (a shot passes the
// scale it cooks its hull at).
inline std::vector<NxU8> cookedConvex(const Md2Model& model, float size = 1.0f)
{
    const double k = double(size) * MD2_HULL_UNIT;
    std::vector<NxVec3> points;
    for (int i = 0; i < model.header.num_vertices; ++i) {
        const unsigned char* b = model.frames[1].verts[i].v;
        points.emplace_back(static_cast<float>(-b[0] * k), static_cast<float>(b[2] * k),
                            static_cast<float>(b[1] * k));
    }
    NxConvexMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(points.size());
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.points = points.data();
    desc.flags = NX_CF_COMPUTE_CONVEX;
    MemoryWriteBuffer cooked;
    if (!cooking()->NxCookConvexMesh(desc, cooked)) {
        return {};
    }
    return std::vector<NxU8>(cooked.block, cooked.block + cooked.storedSize);
}

inline std::vector<NxU8> cookedTriangles(const Md2Model& model)
{
    std::vector<NxVec3> points;
    for (int k = 0; k < model.header.num_vertices; ++k) {
        points.emplace_back(model.vertices[k][0], model.vertices[k][1], model.vertices[k][2]);
    }
    const std::vector<NxU32> indices(model.indices, model.indices + 3 * model.header.num_tris);
    NxTriangleMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(points.size());
    desc.numTriangles = static_cast<NxU32>(model.header.num_tris);
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = points.data();
    desc.triangles = indices.data();
    desc.flags = NX_MF_FLIPNORMALS;
    MemoryWriteBuffer cooked;
    if (!cooking()->NxCookTriangleMesh(desc, cooked)) {
        return {};
    }
    return std::vector<NxU8>(cooked.block, cooked.block + cooked.storedSize);
}

} // namespace fuzz
