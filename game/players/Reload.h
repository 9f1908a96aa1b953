// The weapon's reload count-down that every owner runs once per frame: the vehicle fires only at 0 or
// below, and each shot sets the time back to the shoot delay.
#pragma once

#include "foundation/config/Weapon.h"

namespace reload {

inline void countDown(Weapon* weapon, float dt)
{
    if (weapon != nullptr && weapon->getReloadTime() > 0.0f) {
        weapon->setReloadTime(weapon->getReloadTime() - dt);
    }
}

// A vehicle without a weapon is never loaded.
inline bool isLoaded(const Weapon* weapon)
{
    return weapon != nullptr && weapon->getReloadTime() <= 0.0f;
}

} // namespace reload
