// An explosion as a game object: how long it lasts and who fired it. The game draws explosions as
// particle effects and makes none of these.
#pragma once

#include "game/objects/SpielObject.h"

class Fahrzeug;
class Projektil;

class Explosion : public SpielObject {
public:
    Explosion();
    explicit Explosion(Projektil* p);

    float getTTL() const;
    Fahrzeug* getFahrzeug() const;

private:
    float ttl;
    Fahrzeug* fahrzeug;
};
