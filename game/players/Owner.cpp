/*
 * The default owner leaves the vehicle untouched and never fires.
 */
#include "game/players/Owner.h"

Projektil* Owner::doSomething(Fahrzeug*, const bool*, float)
{
    return nullptr;
}
