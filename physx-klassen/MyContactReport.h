// Contact report between shots and vehicles: the projectile is the game object of a pair's first actor,
// the vehicle that of the second, the order in which the pair was registered.
#pragma once

#include "platform/physics/NxUserContactReport.h"

class SpielObject;

class MyContactReport : public NxUserContactReport {
public:
    MyContactReport() {}
    ~MyContactReport() override {}

    // Reports of the start of a touch and of a touch are handled alike.
    void onContactNotify(NxContactPair& pair, NxU32 events) override;
};
