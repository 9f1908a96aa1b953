// The angles across a triangle mesh's edges, which let contacts slide over the flat seams between its
// triangles.
#pragma once

#include "platform/physics/NxTriangleMesh.h"

#include <vector>

struct btTriangleInfoMap;

// What Bullet's edge map holds for one triangle.
struct TriangleEdgeAngles {
    NxU32 triangle;
    int flags;
    float v0v1, v1v2, v2v0;
};

// The map btGenerateInternalEdgeInfo makes for a shape of the whole mesh; a large mesh is mapped in
// bands of triangles on threads of their own. Triangles of no area take no part. False, the map left
// empty, for a mesh whose triangles overlap too much for the map to be made in a time that its size
// bounds.
bool mapMeshEdges(const NxTriangleMesh& mesh, btTriangleInfoMap& map);

struct MeshEdgeAngles {
    bool mapped;
    std::vector<TriangleEdgeAngles> triangles;
};
// The mapped triangles in index order, the mesh mapped in the given number of bands (1: in one piece).
MeshEdgeAngles meshEdgeAngles(const NxTriangleMesh& mesh, int bands);
