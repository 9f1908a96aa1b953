/*
 * The constructor ignores all three arguments and stores nothing.
 */
#include "game/objects/PowerUpObject.h"

PowerUpObject::PowerUpObject(const float*, float, const CPowerUpData*)
{
}
