// Raycast report: told about every shape a ray hits, nearest first.
#pragma once

#include "platform/physics/NxVec3.h"

class NxShape;

enum NxShapesType {
    NX_STATIC_SHAPES = 1 << 0,
    NX_DYNAMIC_SHAPES = 1 << 1,
    NX_ALL_SHAPES = NX_STATIC_SHAPES | NX_DYNAMIC_SHAPES,
};

struct NxRaycastHit {
    NxShape* shape = nullptr;
    NxVec3 worldImpact;
    NxVec3 worldNormal;
    NxReal distance = 0.0f;
    NxU32 materialIndex = 0;
};

class NxUserRaycastReport {
public:
    // Returning false stops the reports for this ray.
    virtual bool onHit(const NxRaycastHit& hit) = 0;

protected:
    virtual ~NxUserRaycastReport() {}
};
