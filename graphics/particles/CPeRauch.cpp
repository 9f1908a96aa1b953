/*
 * Draws smoke as additive billboards with the texture modulated by the particle colour, in list
 * order or back to front. The sorted pass uses spread 0, the shortest wait between re-sort tests.
 */
#include "graphics/particles/CPeRauch.h"

void CPeRauch::draw(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawInListOrder("Cloud.jpg", rotX, rotY);
    endAdditiveBillboards();
}

void CPeRauch::drawSorted(float rotX, float rotY, float)
{
    beginAdditiveBillboards(true);
    drawSortedPass(rotX, rotY, 0);
    endAdditiveBillboards();
}
