#include "game/objects/Fahrzeug.h"

#include "foundation/config/CFahrzeugTypDaten.h"
#include "foundation/config/Weapon.h"
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/CPowerUp.h"
#include "game/objects/Heading.h"
#include "game/objects/MissingModel.h"
#include "game/objects/Projektil.h"
#include "game/objects/Turm.h"
#include "game/players/AiData.h"
#include "graphics/particles/CMuendungsFeuer.h"
#include "graphics/particles/CPeExplosion.h"
#include "graphics/particles/ParticleEngine.h"
#include "physx-klassen/PhysXAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const DEFAULT_MODEL = "tank1.md2";

constexpr float EXPLOSION_SECONDS = 3.0f;
constexpr int EXPLOSION_BURSTS = 8;

// (rand() % range + 1) / 1000: the game's random draws for explosions.
float drawThousandths(int range)
{
    return static_cast<float>(std::rand() % range + 1) / 1000.0f;
}

} // namespace

Fahrzeug::Fahrzeug() : weapon(std::make_shared<Weapon>())
{
}

Fahrzeug::Fahrzeug(const VehicleData* data, GameClass* game, Owner* vehicleOwner)
{
    name = data->name;
    actorName = name;
    gameClass = game;
    modell.setScale(data->size);
    const CFahrzeugTypDaten* type = game->getFahrzeugDatenTyp(data->fahrzeugtyp);
    initFromFahrzeugTypDaten(type);
    if (modell.getModel() == nullptr) {
        reportMissingModel(name, type != nullptr ? type->getModellName() : DEFAULT_MODEL);
    }
    status = STATUS_INTACT;
    if (turm) {
        float turret[3], muzzle[3];
        for (int i = 0; i < 3; ++i) {
            turret[i] = turm->getPos()[i] * data->size;
            muzzle[i] = turm->getPosMuendung()[i] * data->size;
        }
        turm->setPos(turret);
        turm->setPosMuendung(muzzle);
    }
    std::memcpy(pos, data->pos, sizeof(pos));
    std::memcpy(trackedPos, pos, sizeof(trackedPos));
    modell.calcBorder();
    life = data->life;
    setRotY(data->rotation);
    modell.setColor(data->color[0], data->color[1], data->color[2]);
    owner = vehicleOwner;
    weapon = std::make_shared<Weapon>();
}

Fahrzeug::~Fahrzeug()
{
    deleteParticleEngines();
    for (CPowerUp* p : powerUps) {
        delete p;
    }
}

void Fahrzeug::initFromFahrzeugTypDaten(const CFahrzeugTypDaten* type)
{
    if (type == nullptr) {
        accel = CFahrzeugTypDaten::DEFAULT_ACCEL;
        turningrate = CFahrzeugTypDaten::DEFAULT_TURNINGRATE;
        maxSpeedForward = CFahrzeugTypDaten::DEFAULT_MAX_SPEED_FORWARD;
        maxSpeedReturn = CFahrzeugTypDaten::DEFAULT_MAX_SPEED_RETURN;
        modell.setModel(gameClass->getModell(DEFAULT_MODEL));
        turm.reset();
        maxLife = CFahrzeugTypDaten::DEFAULT_MAX_LIFE;
        return;
    }
    maxLife = type->getMaxLife();
    accel = type->getAccel();
    turningrate = type->getTurningrate();
    maxSpeedForward = type->getMaxSpeedForward();
    maxSpeedReturn = type->getMaxSpeedReturn();
    modell.setModel(gameClass->getModell(type->getModellName()));
    turm = std::make_unique<Turm>();
    turm->setPosMuendung(type->getMuendungPos());
    turm->setPos(type->getTurmPos());
    turm->setRotY(0.0f);
}

void Fahrzeug::setRotY(float angle)
{
    rotY = heading::wrapOnce(angle);
    const float r = rotY * heading::DEG_TO_RAD;
    moveDirection[0] = std::sin(r);
    moveDirection[2] = std::cos(r);
    if (turm) {
        // The turret offset turns with the heading like the muzzle offset, so the muzzle stays on the
        // barrel whichever way the tank faces.
        turm->turnWithHeading(turm->getPos(), angle);
        turm->setRotY(angle);
    }
    // The hull turns with the drawn tank, so shots meet it where it is seen.
    if (gameClass != nullptr) {
        gameClass->getPhysXAccess()->turnActor(this, rotY);
    }
}

void Fahrzeug::getPosMuendung(float* out) const
{
    for (int i = 0; i < 3; ++i) {
        out[i] = pos[i];
        if (turm) {
            out[i] += turm->getPos()[i] + turm->getPosMuendung()[i];
        }
    }
}

void Fahrzeug::move(float dt)
{
    realSpeed = getRealSpeed();
    std::memcpy(trackedPos, pos, sizeof(trackedPos));
    if (status != STATUS_EXPLODING && status != STATUS_DESTROYED) {
        drive(dt);
    }
    if (status == STATUS_EXPLODING) {
        // Tested before the subtraction: status 5 comes on the frame after the timer went below 0.
        if (explodeTimer < 0.0f) {
            status = STATUS_DESTROYED;
        }
        explodeTimer -= dt;
    }
    ageParticleEngines(dt);
}

// Key flags to a heading change, and the push the physics gives the body before each of its next steps.
void Fahrzeug::drive(float dt)
{
    if (keyLeft) {
        setRotY(rotY + turningrate * dt);
    }
    if (keyRight) {
        setRotY(rotY - turningrate * dt);
    }
    if (gameClass != nullptr) {
        gameClass->getPhysXAccess()->pushBeforeEachStep(this, [this](float seconds) { driveStep(seconds); });
    }
}

// speed is the ground speed the tank is driven at: a drive key moves it by accel a second toward the
// type's limit, and the impulse makes up what the body lacks of it at this step, so that friction, slopes
// and the frame rate leave the tank's speed alone. With no drive key, or both, the tank coasts.
void Fahrzeug::driveStep(float seconds)
{
    const float ground = groundSpeed();
    const int throttle = (keyForward ? 1 : 0) - (keyBackward ? 1 : 0);
    float dv = 0.0f;
    if (throttle == 0) {
        speed = ground;
    } else {
        // Limits set the wrong way round are taken in order (std::clamp needs them so).
        speed =
            std::clamp(speed + static_cast<float>(throttle) * accel * seconds,
                       std::min(maxSpeedReturn, maxSpeedForward), std::max(maxSpeedReturn, maxSpeedForward));
        dv = speed - ground;
    }
    float force[3] = {moveDirection[0] * dv, moveDirection[1] * dv, moveDirection[2] * dv};
    if (gameClass != nullptr) {
        gameClass->getPhysXAccess()->forceActor(this, force);
    }
}

// The body's velocity along the heading, on the ground plane.
float Fahrzeug::groundSpeed() const
{
    if (gameClass == nullptr) {
        return 0.0f;
    }
    const std::array<float, 3> v = gameClass->getPhysXAccess()->getLinearVelocity(this);
    return v[0] * moveDirection[0] + v[2] * moveDirection[2];
}

float Fahrzeug::getRealSpeed() const
{
    const float seconds = gameClass != nullptr ? gameClass->getPhysXAccess()->getCopiedStepSeconds() : 0.0f;
    if (!(seconds > 0.0f)) {
        return realSpeed;
    }
    const float along =
        (pos[0] - trackedPos[0]) * moveDirection[0] + (pos[2] - trackedPos[2]) * moveDirection[2];
    return along / seconds;
}

// Effects whose time has run out are deleted; every other one is updated exactly once.
void Fahrzeug::ageParticleEngines(float dt)
{
    for (auto it = particleEngines.begin(); it != particleEngines.end();) {
        if ((*it)->getTimeToLife() < 0.0f) {
            delete *it;
            it = particleEngines.erase(it);
        } else {
            (*it)->doAction(dt, pos);
            ++it;
        }
    }
}

Projektil* Fahrzeug::shoot()
{
    if (status == STATUS_EXPLODING || status == STATUS_DESTROYED) {
        return nullptr;
    }
    if (weapon->getReloadTime() > 0.0f) {
        return nullptr;
    }
    float muzzle[3];
    getPosMuendung(muzzle);
    // A muzzle in the hull (a tank without a turret shoots from its own position) would have the shot
    // hit its shooter at once; shot and flash start just ahead of the hull instead.
    PhysXAccess* physics = gameClass->getPhysXAccess();
    physics->clearOfActor(this, moveDirection, muzzle);
    // A barrel that reaches into a level object (pushed against a house, under a tree's crown) would
    // start the shot inside it, and the contact would throw it off the heading at any angle: it hits
    // that object where it starts instead.
    const float back[3] = {pos[0], muzzle[1], pos[2]};
    const bool blocked = physics->shotStartsInStaticBody(back, muzzle, moveDirection);
    const std::string id = getNextProjektilID();
    Projektil* projectile = new Projektil(muzzle, moveDirection, weapon.get(), this, gameClass, id);
    if (blocked) {
        projectile->hitWhereItStarts();
    }
    weapon->setReloadTime(weapon->getShootDelay());
    if (weapon->getMuendungsFeuer()) {
        float flashColour[3] = {1.0f, 0.5f, 0.5f};
        particleEngines.push_back(new CMuendungsFeuer(muzzle, moveDirection, flashColour, 20, 0.5f, 1.5f,
                                                      gameClass->getTextureHolder()));
    }
    return projectile;
}

std::string Fahrzeug::getNextProjektilID()
{
    projectileCounter += 1;
    return name + "-" + std::to_string(projectileCounter);
}

void Fahrzeug::addDamage(int damage)
{
    life -= damage;
    if ((status == STATUS_INTACT || status == STATUS_DAMAGED) && !particleEngines.empty()) {
        tintSmoke(damage);
        status = STATUS_DAMAGED;
    }
    if (status == STATUS_DAMAGED && life <= 0) {
        status = STATUS_EXPLODING;
        explode();
    }
}

// The smoke, always the first effect, reddens with the damage taken; respawned smoke takes the tint.
void Fahrzeug::tintSmoke(int damage)
{
    ParticleEngine* smoke = particleEngines.front();
    float colour[4];
    std::memcpy(colour, smoke->getColor4f(), sizeof(colour));
    const float scale = static_cast<float>(maxLife);
    colour[0] = 1.0f - static_cast<float>(life) / scale;
    colour[1] -= static_cast<float>(damage) / scale;
    colour[2] -= static_cast<float>(damage) / scale;
    for (int i = 0; i < 3; ++i) {
        if (colour[i] < 0.0f) {
            colour[i] = 0.0f;
        }
    }
    smoke->setColor4f(colour);
}

void Fahrzeug::explode()
{
    explodeTimer = EXPLOSION_SECONDS;
    TextureHolder* textures = gameClass->getTextureHolder();
    for (int i = 0; i < EXPLOSION_BURSTS; ++i) {
        float centre[3];
        for (int axis = 0; axis < 3; ++axis) {
            centre[axis] = pos[axis] + (drawThousandths(4000) - 2.0f);
        }
        float colour[4];
        for (int c = 0; c < 3; ++c) {
            colour[c] = drawThousandths(1000);
        }
        colour[3] = 1.0f;
        const float time = drawThousandths(10000);
        const float radius = drawThousandths(1000) + 2.0f;
        particleEngines.push_back(new CPeExplosion(centre, colour, 50, radius, time, textures));
    }
    float core[4] = {1.0f, 0.25f, 0.25f, 1.0f};
    const float radius = drawThousandths(1000) + 1.0f;
    particleEngines.push_back(new CPeExplosion(pos, core, 250, radius, EXPLOSION_SECONDS, textures));
}

void Fahrzeug::addPowerUp(CPowerUp* p)
{
    if (p != nullptr) {
        powerUps.push_back(p);
    }
}

void Fahrzeug::setAiData(AiData* data)
{
    aiData.reset(data);
}

void Fahrzeug::setWeapon(Weapon* w)
{
    weapon.reset(w);
}
