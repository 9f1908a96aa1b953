// The dynamic part of an actor: mass, initial motion, damping and body flags.
#pragma once

#include "platform/physics/NxVec3.h"

enum NxBodyFlag {
    NX_BF_DISABLE_GRAVITY = 1 << 0,
};

class NxBodyDesc {
public:
    // 0 takes the mass from the actor's density and the volume of its shapes.
    NxReal mass = 0.0f;
    NxVec3 linearVelocity;
    NxVec3 angularVelocity;
    NxReal linearDamping = 0.0f;
    NxReal angularDamping = 0.05f;
    NxU32 flags = 0;

    bool isValid() const
    {
        return mass >= 0.0f && linearDamping >= 0.0f && angularDamping >= 0.0f && linearVelocity.isFinite() &&
               angularVelocity.isFinite();
    }
};
