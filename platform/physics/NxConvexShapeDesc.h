// A shape made of a cooked convex mesh.
#pragma once

#include "platform/physics/NxShapeDesc.h"

class NxConvexMesh;

class NxConvexShapeDesc : public NxShapeDesc {
public:
    NxConvexMesh* meshData = nullptr;

    NxConvexShapeDesc() : NxShapeDesc(NX_SHAPE_CONVEX) {}
    bool isValid() const override { return meshData != nullptr; }
};
