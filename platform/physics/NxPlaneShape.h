// An infinite plane shape.
#pragma once

#include "platform/physics/NxPlaneShapeDesc.h"
#include "platform/physics/NxShape.h"

class NxPlaneShape : public NxShape {
public:
    NxPlaneShape(NxActor& owner, const NxPlaneShapeDesc& desc)
        : NxShape(owner, desc), normal(desc.normal), d(desc.d)
    {
        // The descriptor's isValid requires a nonzero normal. Dividing d as the normal is scaled
        // keeps the same plane: normal (0,2,0) with d 4 becomes (0,1,0) with d 2, the plane y = 2.
        d /= normal.normalize();
    }

    NxPlaneShape* isPlane() override { return this; }
    const NxVec3& getNormal() const { return normal; }
    NxReal getD() const { return d; }

private:
    NxVec3 normal;
    NxReal d;
};
