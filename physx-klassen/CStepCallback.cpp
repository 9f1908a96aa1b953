#include "physx-klassen/CStepCallback.h"

#include <utility>

void CStepCallback::setPush(const std::string& name, Push push)
{
    pushes[name] = std::move(push);
}

void CStepCallback::erasePush(const std::string& name)
{
    pushes.erase(name);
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
