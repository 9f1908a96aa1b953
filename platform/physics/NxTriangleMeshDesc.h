// Input of triangle-mesh cooking: points and triangles of vertex indices.
#pragma once

#include "platform/physics/NxMeshDescBase.h"

enum NxMeshFlags {
    // Reverse the winding, and so the normal, of every triangle.
    NX_MF_FLIPNORMALS = 1 << 0,
    NX_MF_16_BIT_INDICES = 1 << 1,
};

class NxTriangleMeshDesc : public NxMeshDescBase {
public:
    bool isValid() const
    {
        const NxU32 indexBytes = (flags & NX_MF_16_BIT_INDICES) ? 6 : 12;
        return numVertices > 0 && numTriangles > 0 && points != nullptr && triangles != nullptr &&
               pointStrideBytes >= 12 && triangleStrideBytes >= indexBytes;
    }
};
