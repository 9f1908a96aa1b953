#include "graphics/particles/CPeFeuer.h"

// Unlike the other billboards the fire keeps the lighting and the depth mask as they are.
void CPeFeuer::draw(float rotX, float rotY, float)
{
    beginAdditiveBlend();
    glDisable(GL_DEPTH_TEST);
    drawInListOrder("Cloud.jpg", rotX, rotY);
    glEnable(GL_DEPTH_TEST);
    endAdditiveBlend();
}

void CPeFeuer::drawSorted(float rotX, float rotY, float)
{
    draw(rotX, rotY, 0.0f);
}
