/*
 * Trigger handler whose callback ignores every notification it receives.
 */
#include "physx-klassen/CTriggerCallback.h"

void CTriggerCallback::onTrigger(NxShape&, NxShape&, NxTriggerFlag)
{
}
