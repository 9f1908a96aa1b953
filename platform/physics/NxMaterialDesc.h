// Surface material: bounce and friction.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

typedef NxU16 NxMaterialIndex;

class NxMaterialDesc {
public:
    NxReal restitution = 0.0f;
    NxReal staticFriction = 0.0f;
    NxReal dynamicFriction = 0.0f;

    bool isValid() const
    {
        return restitution >= 0.0f && restitution <= 1.0f && staticFriction >= 0.0f &&
               dynamicFriction >= 0.0f;
    }
};
