// A tank: a game object with a driving model, a turret with a muzzle, a weapon, a life counter and a
// status machine 1 intact, 3 damaged, 4 exploding, 5 destroyed. Its owner sets the key flags or turns
// and fires it; move() turns the flags into a heading and a push that the physics gives its body step by
// step.
#pragma once

#include "game/objects/SpielObject.h"

#include <list>
#include <memory>
#include <string>
#include <utility>

class AiData;
class CFahrzeugTypDaten;
class CPowerUp;
class GameClass;
class Owner;
class Projektil;
class Turm;
class Weapon;
struct VehicleData;

class Fahrzeug : public SpielObject {
public:
    static constexpr int STATUS_INTACT = 1;
    static constexpr int STATUS_DAMAGED = 3;
    static constexpr int STATUS_EXPLODING = 4;
    static constexpr int STATUS_DESTROYED = 5;

    Fahrzeug();
    Fahrzeug(const VehicleData* data, GameClass* game, Owner* owner);
    // Releases the turret, the AI data and the attached particle effects.
    ~Fahrzeug();
    Fahrzeug(const Fahrzeug&) = delete;
    Fahrzeug& operator=(const Fahrzeug&) = delete;

    // Driving values, model and turret from a vehicle type; the built-in defaults for null.
    void initFromFahrzeugTypDaten(const CFahrzeugTypDaten* type);

    // New heading in degrees; keeps moveDirection, the turret and the physics hull in step.
    void setRotY(float angle);
    // World position of the muzzle.
    void getPosMuendung(float* out) const;

    void move(float dt);
    // One physics step of driving, of the given seconds: the drive keys move the driven speed, and an
    // impulse brings the body to it. The physics calls it before each step after a move.
    void driveStep(float seconds);
    // A new projectile, or null while reloading, exploding or destroyed.
    Projektil* shoot();
    void addDamage(int damage);
    void explode();
    std::string getNextProjektilID();
    void addPowerUp(CPowerUp* p);

    float getAccel() const { return accel; }
    void setAccel(float value) { accel = value; }
    float getTurningrate() const { return turningrate; }
    void setTurningrate(float value) { turningrate = value; }
    float getMaxSpeedForward() const { return maxSpeedForward; }
    void setMaxSpeedForward(float value) { maxSpeedForward = value; }
    float getMaxSpeedReturn() const { return maxSpeedReturn; }
    void setMaxSpeedReturn(float value) { maxSpeedReturn = value; }
    int getLife() const { return life; }
    void setLife(int value) { life = value; }
    unsigned int getMaxLife() const { return maxLife; }
    void setMaxLife(unsigned int value) { maxLife = value; }
    unsigned int getAmmunition() const { return ammunition; }
    void setAmmunition(unsigned int value) { ammunition = value; }
    unsigned int getMaxAmmunition() const { return maxAmmunition; }
    void setMaxAmmunition(unsigned int value) { maxAmmunition = value; }
    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

    Weapon* getWeapon() const { return weapon.get(); }
    // Takes ownership of w.
    void setWeapon(Weapon* w);
    // The weapon shared with the projectiles that point to it, so it outlives the vehicle.
    std::shared_ptr<Weapon> shareWeapon() const { return weapon; }

    AiData* getAiData() const { return aiData.get(); }
    // Takes ownership of data.
    void setAiData(AiData* data);
    Owner* getOwner() const { return owner; }
    int getStatus() const { return status; }
    Turm* getTurm() const { return turm.get(); }
    float getExplodeTimer() const { return explodeTimer; }

    // How fast the tank really moves along its heading, in units a second: how far it went between the
    // last two poses the scene gave it, over the scene time between them. A tank held against a wall
    // stands, whatever speed it is driven at.
    float getRealSpeed() const;

    bool getKeyForward() const { return keyForward; }
    void setKeyForward(bool value) { keyForward = value; }
    bool getKeyBackward() const { return keyBackward; }
    void setKeyBackward(bool value) { keyBackward = value; }
    bool getKeyLeft() const { return keyLeft; }
    void setKeyLeft(bool value) { keyLeft = value; }
    bool getKeyRight() const { return keyRight; }
    void setKeyRight(bool value) { keyRight = value; }

private:
    void drive(float dt);
    float groundSpeed() const;
    void ageParticleEngines(float dt);
    void tintSmoke(int damage);

    std::list<CPowerUp*> powerUps;
    // The vehicle's own name; the base's stays empty, so a vehicle has no light map of its own.
    std::string name;
    float accel = 0.0f;
    float turningrate = 0.0f;
    float maxSpeedForward = 0.0f;
    float maxSpeedReturn = 0.0f;
    int status = STATUS_INTACT;
    int life = 0;
    unsigned int maxLife = 0;
    unsigned int ammunition = 0;
    unsigned int maxAmmunition = 0;
    std::unique_ptr<Turm> turm;
    std::shared_ptr<Weapon> weapon;
    Owner* owner = nullptr;
    int projectileCounter = 0;
    std::unique_ptr<AiData> aiData;
    bool keyForward = false;
    bool keyBackward = false;
    bool keyLeft = false;
    bool keyRight = false;
    float explodeTimer = 0.0f;
    // The position at the last move, and the real speed then, kept while no step moves the tank.
    float trackedPos[3] = {0.0f, 0.0f, 0.0f};
    float realSpeed = 0.0f;
};
