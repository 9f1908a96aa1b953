// Connection to an external physics debugger. None is offered here: connecting opens nothing and fails.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

const NxU32 NX_DBG_DEFAULT_PORT = 5425;
const NxU32 NX_DBG_EVENTMASK_EVERYTHING = 0xffffffff;

class NxRemoteDebugger {
public:
    bool connect(const char*, NxU32 = NX_DBG_DEFAULT_PORT, NxU32 = NX_DBG_EVENTMASK_EVERYTHING)
    {
        return false;
    }
    void disconnect() {}
    bool isConnected() const { return false; }
};
