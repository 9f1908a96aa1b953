#include "physx-klassen/MyContactReport.h"

#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "platform/physics/NxActor.h"

namespace {

const int HIT_DAMAGE = 10;

// Pairs are registered projectile first, vehicle second, so the order tells the two apart.
template <typename T> T* gameObject(const NxActor* actor)
{
    SpielObject* object = actor != nullptr ? static_cast<SpielObject*>(actor->userData) : nullptr;
    return static_cast<T*>(object);
}

} // namespace

void MyContactReport::onContactNotify(NxContactPair& pair, NxU32)
{
    Projektil* projectile = gameObject<Projektil>(pair.actors[0]);
    Fahrzeug* vehicle = gameObject<Fahrzeug>(pair.actors[1]);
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
