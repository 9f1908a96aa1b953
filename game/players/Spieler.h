// A human player: drives and fires a vehicle from the shared keyboard with five key bindings.
#pragma once

#include "game/players/Owner.h"

class Spieler final : public Owner {
public:
    Spieler(char up, char down, char left, char right, char shoot);

    // Fires while the shoot key is held and the weapon is loaded, passes the drive keys to the vehicle
    // and counts the weapon's reload time down. Nothing for an exploding or destroyed vehicle.
    Projektil* doSomething(Fahrzeug* vehicle, const bool* keys, float dt) override;

    int getScore() const { return score; }
    void setScore(int value) { score = value; }

private:
    char up;
    char down;
    char right;
    char left;
    char shoot;
    int score = 0;
};
