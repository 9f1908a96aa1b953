// Contact report: told about touching actor pairs that were given pair flags.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

class NxActor;

// Pair flags for NxScene::setActorPairFlags; the same bits arrive as the events of a report.
enum NxContactPairFlag {
    NX_IGNORE_PAIR = 1 << 0,
    NX_NOTIFY_ON_START_TOUCH = 1 << 1,
    NX_NOTIFY_ON_END_TOUCH = 1 << 2,
    NX_NOTIFY_ON_TOUCH = 1 << 3,
};

// One reported pair: the actors in the order in which the pair was registered.
struct NxContactPair {
    NxActor* actors[2] = {nullptr, nullptr};
};

class NxUserContactReport {
public:
    virtual void onContactNotify(NxContactPair& pair, NxU32 events) = 0;

protected:
    virtual ~NxUserContactReport() {}
};
