// A ray: origin and direction (unit length for meaningful distances).
#pragma once

#include "platform/physics/NxVec3.h"

class NxRay {
public:
    NxVec3 orig;
    NxVec3 dir;

    NxRay() {}
    NxRay(const NxVec3& origin, const NxVec3& direction) : orig(origin), dir(direction) {}
};
