// Trigger report: told when a shape enters, stays in or leaves a trigger shape.
#pragma once

class NxShape;

enum NxTriggerFlag {
    NX_TRIGGER_ON_ENTER = 1 << 0,
    NX_TRIGGER_ON_LEAVE = 1 << 1,
    NX_TRIGGER_ON_STAY = 1 << 2,
};

class NxUserTriggerReport {
public:
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) = 0;

protected:
    virtual ~NxUserTriggerReport() {}
};
