#include "physx-klassen/MyContactReport.h"

#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "platform/physics/NxActor.h"

namespace {

const int HIT_DAMAGE = 10;

SpielObject* gameObject(const NxActor* actor)
{
    return actor != nullptr ? static_cast<SpielObject*>(actor->userData) : nullptr;
}

} // namespace

// The pair comes projectile first, as it was registered; the game's own lists still tell the two apart,
// so a pair of anything else never passes for a hit.
void MyContactReport::onContactNotify(NxContactPair& pair, NxU32)
{
    SpielObject* first = gameObject(pair.actors[0]);
    SpielObject* second = gameObject(pair.actors[1]);
    if (first == nullptr || second == nullptr || first->getGameClass() == nullptr) {
        return;
    }
    const GameClass& game = *first->getGameClass();
    Projektil* projectile = game.findProjektil(first);
    Fahrzeug* vehicle = game.findFahrzeug(second);
    if (projectile == nullptr || vehicle == nullptr) {
        projectile = game.findProjektil(second);
        vehicle = game.findFahrzeug(first);
    }
    if (projectile == nullptr || vehicle == nullptr) {
        return;
    }
    const int vehicleStatus = vehicle->getStatus();
    if (projectile->getStatus() == Projektil::STATUS_FLYING && vehicleStatus > 0 &&
        vehicleStatus != Fahrzeug::STATUS_EXPLODING) {
        projectile->explode();
        vehicle->addDamage(HIT_DAMAGE);
    }
}
