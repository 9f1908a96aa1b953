// An actor to be made: its shapes, its body (none for a static actor), density and global pose.
#pragma once

#include "platform/physics/NxBodyDesc.h"
#include "platform/physics/NxShapeDesc.h"

#include <vector>

class NxActorDesc {
public:
    std::vector<NxShapeDesc*> shapes;
    const NxBodyDesc* body = nullptr;
    // Used for the mass of a dynamic actor whose body gives none; ignored for static actors.
    NxReal density = 0.0f;
    NxMat34 globalPose;
    void* userData = nullptr;

    bool isValid() const;
};
