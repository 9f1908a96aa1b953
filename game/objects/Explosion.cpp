/*
 * An explosion built either empty, lasting no time and with no vehicle, or from a projectile,
 * taking its weapon's explosion time and its vehicle.
 */
#include "game/objects/Explosion.h"

#include "foundation/config/Weapon.h"
#include "game/objects/Projektil.h"

Explosion::Explosion() : ttl(0.0f), fahrzeug(nullptr)
{
}

Explosion::Explosion(Projektil* p) : ttl(p->getWeapon()->getExplosionTime()), fahrzeug(p->getFahrzeug())
{
}

float Explosion::getTTL() const
{
    return ttl;
}

Fahrzeug* Explosion::getFahrzeug() const
{
    return fahrzeug;
}
