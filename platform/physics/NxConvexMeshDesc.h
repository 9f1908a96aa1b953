// Input of convex cooking: a point cloud, optionally with triangles.
#pragma once

#include "platform/physics/NxMeshDescBase.h"

enum NxConvexFlags {
    NX_CF_FLIPNORMALS = 1 << 0,
    NX_CF_16_BIT_INDICES = 1 << 1,
    // Cook the convex hull of the points instead of taking them as a hull already.
    NX_CF_COMPUTE_CONVEX = 1 << 2,
};

class NxConvexMeshDesc : public NxMeshDescBase {
public:
    bool isValid() const { return numVertices > 0 && points != nullptr && pointStrideBytes >= 12; }
};
