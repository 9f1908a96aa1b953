/*
 * Clears the colour buffer, draws one fixed triangle in immediate mode, then flushes so that the
 * frame is submitted.
 */
#include "graphics/models/ZeichenDaten.h"

#include <GL/gl.h>

void ZeichenDaten::drawGLCode() const
{
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    glVertex3f(-0.5f, -0.5f, 0.0f);
    glVertex3f(0.5f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.5f, 0.0f);
    glEnd();
    glFlush();
}
