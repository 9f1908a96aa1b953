// The computer opponent: one object that controls every computer vehicle. It never drives; per vehicle
// a small state machine kept in the vehicle's AiData turns it toward the nearest human vehicle once
// one comes within the action radius, and fires when it is aimed.
#pragma once

#include "game/players/Owner.h"

class ComputerSpieler final : public Owner {
public:
    ComputerSpieler();

    // Updates the vehicle's state, aims and perhaps fires, then counts the reload time down; the keys
    // are not read.
    Projektil* doSomething(Fahrzeug* vehicle, const bool* keys, float dt) override;

    // The state transition from the distances to the nearest enemy and to a foreign projectile.
    void checkStatus(Fahrzeug* vehicle, float dt);
    // In the engaged state: turns toward the nearest visible enemy by trial, or fires once aimed.
    Projektil* thinkAboutIt(Fahrzeug* vehicle, float dt);
};
