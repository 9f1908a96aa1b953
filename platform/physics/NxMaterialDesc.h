// Surface material: bounce and friction.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

typedef NxU16 NxMaterialIndex;

// How two touching materials' values make the pair's: the pair takes the later of the two modes in
// this order.
enum NxCombineMode { NX_CM_AVERAGE = 0, NX_CM_MIN = 1, NX_CM_MULTIPLY = 2, NX_CM_MAX = 3 };

class NxMaterialDesc {
public:
    NxReal restitution = 0.0f;
    NxReal staticFriction = 0.0f;
    NxReal dynamicFriction = 0.0f;
    NxCombineMode restitutionCombineMode = NX_CM_AVERAGE;

    bool isValid() const
    {
        return restitution >= 0.0f && restitution <= 1.0f && staticFriction >= 0.0f &&
               dynamicFriction >= 0.0f;
    }
};
