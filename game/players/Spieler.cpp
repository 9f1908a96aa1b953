/*
 * Maps five key bindings onto a vehicle's drive flags and its shot each frame, then advances the
 * weapon's reload count-down.
 */
#include "game/players/Spieler.h"

#include "game/objects/Fahrzeug.h"
#include "game/players/Reload.h"

namespace {

// Key codes index the 256-flag key table as unsigned values, codes above 127 included.
bool held(const bool* keys, char code)
{
    return keys[static_cast<unsigned char>(code)];
}

bool isOutOfAction(const Fahrzeug& vehicle)
{
    const int status = vehicle.getStatus();
    return status == Fahrzeug::STATUS_EXPLODING || status == Fahrzeug::STATUS_DESTROYED;
}

} // namespace

Spieler::Spieler(char up, char down, char left, char right, char shoot)
    : up(up), down(down), right(right), left(left), shoot(shoot)
{
}

Projektil* Spieler::doSomething(Fahrzeug* vehicle, const bool* keys, float dt)
{
    // An exploding or destroyed vehicle also skips the reload count-down, so its reload time stays
    // where it was.
    if (isOutOfAction(*vehicle)) {
        return nullptr;
    }
    Projektil* const result = held(keys, shoot) ? vehicle->shoot() : nullptr;
    vehicle->setKeyForward(held(keys, up));
    vehicle->setKeyBackward(held(keys, down));
    vehicle->setKeyLeft(held(keys, left));
    vehicle->setKeyRight(held(keys, right));
    // Counted after the shot: a shot this frame resets the time to the shoot delay, and this call
    // already takes dt off it.
    reload::countDown(vehicle->getWeapon(), dt);
    return result;
}
