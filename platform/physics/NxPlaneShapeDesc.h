// An infinite plane: the points p with normal . p = d are its surface, the side against the normal is solid.
#pragma once

#include "platform/physics/NxShapeDesc.h"

class NxPlaneShapeDesc : public NxShapeDesc {
public:
    NxVec3 normal = NxVec3(0.0f, 1.0f, 0.0f);
    NxReal d = 0.0f;

    NxPlaneShapeDesc() : NxShapeDesc(NX_SHAPE_PLANE) {}
    bool isValid() const override
    {
        return normal.isFinite() && normal.magnitude() > 0.0f && std::isfinite(d);
    }
};
