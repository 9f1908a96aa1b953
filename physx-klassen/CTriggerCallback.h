// The scene's trigger report. The game makes no trigger shapes, so there is nothing to do.
#pragma once

#include "platform/physics/NxUserTriggerReport.h"

class CTriggerCallback : public NxUserTriggerReport {
public:
    CTriggerCallback() {}
    ~CTriggerCallback() override {}

    void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) override;
};
