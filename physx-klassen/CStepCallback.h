// The scene's step report: the pushes given for the next fetch act before each step it runs, each sized
// anew from how its body moves at that step, so that a push does the same whatever the frame rate. A
// push belongs to its actor, not to the actor's name, which two actors may share.
#pragma once

#include "platform/physics/NxUserStepReport.h"

#include <functional>
#include <map>

class NxActor;

class CStepCallback : public NxUserStepReport {
public:
    // Gets the step's length in seconds.
    using Push = std::function<void(float)>;

    // The actor's push for the steps of the next fetch, in place of any it had.
    void setPush(const NxActor* actor, Push push);
    void erasePush(const NxActor* actor);
    // A fetch uses up the pushes: a body is pushed only while it is driven.
    void clear();

    void onStep(NxReal seconds) override;

private:
    std::map<const NxActor*, Push> pushes;
};
