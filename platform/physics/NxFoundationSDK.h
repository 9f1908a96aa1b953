// Services shared by the physics and cooking libraries.
#pragma once

#include "platform/physics/NxRemoteDebugger.h"

class NxFoundationSDK {
public:
    NxRemoteDebugger* getRemoteDebugger() { return &remoteDebugger; }

private:
    NxRemoteDebugger remoteDebugger;
};
