// A scene's material; shapes refer to it by index, and changes reach every shape that uses it.
#pragma once

#include "platform/physics/NxMaterialDesc.h"

class NxMaterial {
public:
    virtual NxMaterialIndex getMaterialIndex() const = 0;
    virtual void setRestitution(NxReal restitution) = 0;
    virtual void setStaticFriction(NxReal friction) = 0;
    virtual void setDynamicFriction(NxReal friction) = 0;
    virtual NxReal getRestitution() const = 0;
    virtual NxReal getStaticFriction() const = 0;
    virtual NxReal getDynamicFriction() const = 0;
    virtual NxCombineMode getRestitutionCombineMode() const = 0;

protected:
    virtual ~NxMaterial() {}
};
