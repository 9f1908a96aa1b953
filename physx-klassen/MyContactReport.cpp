#include "physx-klassen/MyContactReport.h"

#include "platform/physics/NxActor.h"

void MyContactReport::onContactNotify(NxContactPair& pair, NxU32)
{
    const void* projectile = pair.actors[0] != nullptr ? pair.actors[0]->userData : nullptr;
    const void* vehicle = pair.actors[1] != nullptr ? pair.actors[1]->userData : nullptr;
    if (projectile == nullptr || vehicle == nullptr) {
        return;
    }
}
