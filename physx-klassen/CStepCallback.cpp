/*
 * Stores one push per actor pointer and runs them all, in pointer order, with each step's length.
 */
#include "physx-klassen/CStepCallback.h"

#include <utility>

void CStepCallback::setPush(const NxActor* actor, Push push)
{
    pushes[actor] = std::move(push);
}

void CStepCallback::erasePush(const NxActor* actor)
{
    pushes.erase(actor);
}

void CStepCallback::clear()
{
    pushes.clear();
}

void CStepCallback::onStep(NxReal seconds)
{
    for (const auto& entry : pushes) {
        entry.second(seconds);
    }
}
