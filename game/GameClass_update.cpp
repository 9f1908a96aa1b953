// The per-frame update: zoom, pause, the exit after a completed mission, the message timer, the physics
// step, the owners' decisions, movement, removal of spent shots and destroyed vehicles, and the mission
// check. Removal works in place by index, so one pass removes any number of entries.
#include "game/GameClass.h"

#include "foundation/config/PlayerConfig.h"
#include "foundation/config/Weapon.h"
#include "game/level/MissionsZiel.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/Projektil.h"
#include "game/players/Owner.h"

namespace {

constexpr unsigned char ESCAPE_KEY = 27;
constexpr float ZOOM_SPEED = 5.0f;

// Key codes index the key table as unsigned values, codes above 127 included.
bool held(const bool* keys, char code)
{
    return keys[static_cast<unsigned char>(code)];
}

} // namespace

int GameClass::doAction(float dt, bool* keys)
{
    zoom(keys, dt);
    if (pause) {
        return UPDATE_PAUSED;
    }
    if (missionComplete && keys[ESCAPE_KEY]) {
        exitVar = true;
    }
    countDownMessage(dt);
    // Contact reports of the collected step (hits, damage, explosions) arrive in here.
    physXAccess.updateObjects();
    letOwnersDecide(keys, dt);
    moveObjects(dt);
    removeSpentProjectiles();
    removeDestroyedVehicles();
    checkMission();
    return exitVar ? UPDATE_LEAVE : UPDATE_GO_ON;
}

// The distance has no bound either way; both keys held cancel out.
void GameClass::zoom(const bool* keys, float dt)
{
    if (playerConfig == nullptr) {
        return;
    }
    if (held(keys, playerConfig->getZoomOut())) {
        camDistance += ZOOM_SPEED * dt;
    }
    if (held(keys, playerConfig->getZoomIn())) {
        camDistance -= ZOOM_SPEED * dt;
    }
}

// A time that lands exactly on 0 ends the display too, which needs a positive time.
void GameClass::countDownMessage(float dt)
{
    if (messageTime > 0.0f) {
        messageTime -= dt;
        if (messageTime < 0.0f) {
            message.clear();
        }
    }
}

// A new shot is paired with every vehicle, its shooter included, and moves in this same update.
void GameClass::letOwnersDecide(const bool* keys, float dt)
{
    for (Fahrzeug* vehicle : vehicles) {
        Owner* owner = vehicle->getOwner();
        Projektil* shot = owner != nullptr ? owner->doSomething(vehicle, keys, dt) : nullptr;
        if (shot == nullptr) {
            continue;
        }
        projectiles.push_back(shot);
        for (Fahrzeug* other : vehicles) {
            physXAccess.setContactReport(shot, other);
        }
    }
}

void GameClass::moveObjects(float dt)
{
    for (Projektil* shot : projectiles) {
        shot->move(dt);
    }
    for (Fahrzeug* vehicle : vehicles) {
        vehicle->move(dt);
    }
    for (LvlObject* object : levelObjects) {
        object->move(dt);
    }
}

// A shot whose time is up turns into its explosion when its weapon explodes, else it goes; an
// explosion whose time is up goes. The same index is tested again after each change, so an explosion
// time of 0 explodes and removes the shot in one pass. The shot's destructor releases its actor.
void GameClass::removeSpentProjectiles()
{
    std::size_t i = 0;
    while (i < projectiles.size()) {
        Projektil* shot = projectiles[i];
        // A time that is not a number counts as time left.
        if (!(shot->getTTL() <= 0.0f)) {
            ++i;
        } else if (shot->getStatus() == Projektil::STATUS_FLYING && shot->getWeapon()->getExplodiert()) {
            shot->explode();
        } else {
            projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
            delete shot;
        }
    }
}

void GameClass::removeDestroyedVehicles()
{
    std::size_t i = 0;
    while (i < vehicles.size()) {
        Fahrzeug* vehicle = vehicles[i];
        if (vehicle->getStatus() != Fahrzeug::STATUS_DESTROYED) {
            ++i;
            continue;
        }
        vehicles.erase(vehicles.begin() + static_cast<std::ptrdiff_t>(i));
        removeVehicle(vehicle);
    }
}

// Nothing may keep the vehicle once it is deleted: neither the player members nor the shots it fired,
// and its actor goes first, so no later contact report names it.
void GameClass::removeVehicle(Fahrzeug* vehicle)
{
    if (vehicle == fahrzeugSpieler1) {
        fahrzeugSpieler1 = nullptr;
    }
    if (vehicle == fahrzeugSpieler2) {
        fahrzeugSpieler2 = nullptr;
    }
    for (Projektil* shot : projectiles) {
        if (shot->getFahrzeug() == vehicle) {
            shot->setFahrzeug(nullptr);
        }
    }
    physXAccess.ReleaseActor(vehicle);
    delete vehicle;
}

// Every objective is visited in every update; one once met is not evaluated again.
void GameClass::checkMission()
{
    missionComplete = true;
    for (MissionsZiel* objective : missionsZiele) {
        if (objective->getStatus() != MissionsZiel::STATUS_MET) {
            objective->check(this);
        }
        if (objective->getStatus() != MissionsZiel::STATUS_MET) {
            missionComplete = false;
        }
    }
}
