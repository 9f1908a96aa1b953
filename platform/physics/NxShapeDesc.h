// Common part of the shape descriptors: the shape's pose in its actor, its material and its collision
// group.
#pragma once

#include "platform/physics/NxMat34.h"
#include "platform/physics/NxMaterialDesc.h"

enum NxShapeType {
    NX_SHAPE_PLANE,
    NX_SHAPE_CONVEX,
    NX_SHAPE_MESH,
};

class NxShapeDesc {
public:
    NxMat34 localPose;
    NxMaterialIndex materialIndex = 0;
    NxCollisionGroup group = 0;

    NxShapeType getType() const { return type; }
    virtual ~NxShapeDesc() {}
    virtual bool isValid() const = 0;

protected:
    explicit NxShapeDesc(NxShapeType shapeType) : type(shapeType) {}
    NxShapeDesc(const NxShapeDesc&) = default;
    NxShapeDesc& operator=(const NxShapeDesc&) = default;

private:
    NxShapeType type;
};
