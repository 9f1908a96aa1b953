// Reading and writing the cooked-mesh format of NxCookedMesh.h; used by the cooking and physics libraries.
#pragma once

#include "platform/physics/NxConvexMeshDesc.h"
#include "platform/physics/NxTriangleMeshDesc.h"
#include "platform/physics/NxVec3.h"

#include <vector>

class NxStream;

namespace cookedmesh {

enum Kind : NxU32 {
    CONVEX = 1,
    TRIANGLES = 2,
};

struct Header {
    NxU32 kind = 0;
    NxU64 fingerprint = 0;
    NxU32 vertexCount = 0;
    NxU32 triangleCount = 0;
};

struct Mesh {
    std::vector<NxVec3> points;
    // Three vertex indices per triangle; empty for a convex hull.
    std::vector<NxU32> indices;
    // Volume of a convex hull; 0 for triangle meshes.
    NxReal volume = 0.0f;
};

std::vector<NxVec3> gatherPoints(const void* points, NxU32 count, NxU32 strideBytes);
// Indices of a triangle mesh descriptor, winding reversed when it asks for flipped normals.
std::vector<NxU32> gatherIndices(const NxTriangleMeshDesc& desc);

void write(NxStream& stream, const Header& header, const Mesh& mesh);
bool readHeader(NxStream& stream, Header& header);
// The data after a header that readHeader accepted; false when it is short, corrupt or out of range.
bool readMesh(NxStream& stream, const Header& header, Mesh& mesh);

} // namespace cookedmesh
