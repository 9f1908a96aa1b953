#include "platform/physics/BulletMaterial.h"

#include "platform/physics/BulletScene.h"

void BulletMaterial::setRestitution(NxReal restitution)
{
    values.restitution = restitution;
    scene.onMaterialChanged(index);
}

// Bullet has one friction per surface; static friction is kept for the getter only.
void BulletMaterial::setStaticFriction(NxReal friction)
{
    values.staticFriction = friction;
}

void BulletMaterial::setDynamicFriction(NxReal friction)
{
    values.dynamicFriction = friction;
    scene.onMaterialChanged(index);
}
