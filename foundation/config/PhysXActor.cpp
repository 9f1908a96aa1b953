/*
 * Store all three nominal sizes, or all three real sizes, of the record in one call.
 */
#include "foundation/config/PhysXActor.h"

void PhysXActor::setSizes(double x, double y, double z)
{
    sizeX = x;
    sizeY = y;
    sizeZ = z;
}

void PhysXActor::setSizesreal(double x, double y, double z)
{
    sizeXreal = x;
    sizeYreal = y;
    sizeZreal = z;
}
