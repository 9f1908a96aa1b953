// NxMaterial of a BulletScene: changes go at once to every actor whose surface uses the material.
#pragma once

#include "platform/physics/NxMaterial.h"

class BulletScene;

class BulletMaterial : public NxMaterial {
public:
    // The scene is held by reference and told of changes, so it must outlive the material; the
    // description is copied and answers every getter.
    BulletMaterial(BulletScene& owner, NxMaterialIndex materialIndex, const NxMaterialDesc& desc)
        : scene(owner), index(materialIndex), values(desc)
    {
    }
    ~BulletMaterial() override {}

    NxMaterialIndex getMaterialIndex() const override { return index; }
    // Restitution and dynamic friction changes reach the scene's actors as soon as they are set.
    void setRestitution(NxReal restitution) override;
    void setStaticFriction(NxReal friction) override;
    void setDynamicFriction(NxReal friction) override;
    NxReal getRestitution() const override { return values.restitution; }
    NxReal getStaticFriction() const override { return values.staticFriction; }
    NxReal getDynamicFriction() const override { return values.dynamicFriction; }
    // With no setter, the combine mode keeps the value the material was created with.
    NxCombineMode getRestitutionCombineMode() const override { return values.restitutionCombineMode; }

private:
    BulletScene& scene;
    NxMaterialIndex index;
    NxMaterialDesc values;
};
