// A shape made of a cooked triangle mesh; only static actors may carry it.
#pragma once

#include "platform/physics/NxShapeDesc.h"

class NxTriangleMesh;

class NxTriangleMeshShapeDesc : public NxShapeDesc {
public:
    NxTriangleMesh* meshData = nullptr;

    NxTriangleMeshShapeDesc() : NxShapeDesc(NX_SHAPE_MESH) {}
    bool isValid() const override { return meshData != nullptr; }
};
