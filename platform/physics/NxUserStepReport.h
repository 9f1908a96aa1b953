// Step report: told before each fixed step a fetch runs, on the caller's thread, with the step's length.
// What has to act step by step, sized anew from how the bodies move at that step, is given here; a force
// added meanwhile acts over that one step.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

class NxUserStepReport {
public:
    virtual void onStep(NxReal seconds) = 0;

protected:
    virtual ~NxUserStepReport() {}
};
