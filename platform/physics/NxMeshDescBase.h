// What both cooking inputs carry: a point array and, optionally, triangles of vertex indices.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

class NxMeshDescBase {
public:
    NxU32 numVertices = 0;
    NxU32 numTriangles = 0;
    NxU32 pointStrideBytes = 0;
    NxU32 triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    NxU32 flags = 0;
};
