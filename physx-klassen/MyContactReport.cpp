#include "physx-klassen/MyContactReport.h"

#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "platform/physics/NxActor.h"

namespace {

// A hit deals this much damage to the vehicle.
constexpr int HIT_DAMAGE = 10;

SpielObject* gameObjectOf(const NxActor* actor)
{
    return actor != nullptr ? static_cast<SpielObject*>(actor->userData) : nullptr;
}

} // namespace

void MyContactReport::onContactNotify(NxContactPair& pair, NxU32)
{
    SpielObject* first = gameObjectOf(pair.actors[0]);
    SpielObject* second = gameObjectOf(pair.actors[1]);
    if (first == nullptr || second == nullptr || first->getGameClass() == nullptr) {
        return;
    }
    // The pair comes in the order it was registered, projectile first; the game objects decide, so a
    // swapped report is read the same way.
    const GameClass* game = first->getGameClass();
    Projektil* projectile = game->findProjektil(first);
    Fahrzeug* vehicle = game->findFahrzeug(second);
    if (projectile == nullptr || vehicle == nullptr) {
        projectile = game->findProjektil(second);
        vehicle = game->findFahrzeug(first);
    }
    if (projectile == nullptr || vehicle == nullptr) {
        return;
    }
    if (projectile->getStatus() == Projektil::STATUS_FLYING && vehicle->getStatus() > 0 &&
        vehicle->getStatus() != Fahrzeug::STATUS_EXPLODING) {
        projectile->explode();
        vehicle->addDamage(HIT_DAMAGE);
    }
}
