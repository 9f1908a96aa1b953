// A shot: a small game object with a physics body of its own that flies straight until it touches a
// vehicle or its time runs out, then turns into its explosion (status 1 in flight, 2 exploding).
#pragma once

#include "game/objects/SpielObject.h"

#include <memory>
#include <string>

class Fahrzeug;
class GameClass;
class Modell;
class Vector3D;
class Weapon;

class Projektil : public SpielObject {
public:
    static constexpr int STATUS_FLYING = 1;
    static constexpr int STATUS_EXPLODING = 2;
    // explode() result for a weapon whose shots do not explode.
    static constexpr int NO_EXPLOSION = 3;
    // Seconds a shot flies when it touches nothing.
    static constexpr float FLIGHT_SECONDS = 10.0f;

    Projektil(const float* position, const float* direction, Weapon* weapon, Fahrzeug* vehicle,
              GameClass* game, std::string name);
    // The scale a shot's hull is cooked at to have the size the shot is drawn at: the hull counts each
    // packed byte of the model as MD2_HULL_UNIT, the drawing as its frame's scale of that axis. A model
    // scaled unevenly gets the size it is drawn at along its longest axis; one whose hull would be
    // beyond what a float holds, or of no size, is cooked at the drawing's scale.
    static float hullScale(const Modell& modell);
    // Releases the physics actor and the explosion effect.
    ~Projektil();
    Projektil(const Projektil&) = delete;
    Projektil& operator=(const Projektil&) = delete;

    void move(float dt);
    int explode();
    // A shot that starts in a body it cannot fly out of along its line explodes there at once; one whose
    // weapon does not explode is over.
    void hitWhereItStarts();
    void reflect(const Vector3D* normal);
    void reflect(const float* normal);

    int getStatus() const;
    float getTTL() const;
    // The vehicle that fired; none once that vehicle has been removed from the game.
    Fahrzeug* getFahrzeug() const;
    void setFahrzeug(Fahrzeug* vehicle);
    Weapon* getWeapon() const;

private:
    void createBody();

    int status = STATUS_FLYING;
    float ttl = FLIGHT_SECONDS;
    Fahrzeug* fahrzeug = nullptr;
    std::shared_ptr<Weapon> weapon;
};
