/*
 * Holds one particle's state and draws it in immediate mode, either as its own square with its own
 * matrix or as six vertices inside a caller's GL_TRIANGLES batch. move advances the position by
 * dir x speed x dt, lowers each colour channel by its fade rate times dt, and lowers life. posWC
 * is only set from outside and is what operator< compares.
 */
#include "graphics/particles/CParticle.h"

namespace {

// Written so that a NaN channel also ends inside [0, 1].
float clampUnit(float value)
{
    return value > 1.0f ? 1.0f : (value >= 0.0f ? value : 0.0f);
}

void store3(float* to, float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

} // namespace

CParticle::CParticle(const float* position, const float* rgba, float half) : halfSquareLength(half)
{
    setPos(position[0], position[1], position[2]);
    setColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void CParticle::move(float dt)
{
    for (int axis = 0; axis < 3; ++axis) {
        // Computed in double and narrowed back to float once per axis.
        pos[axis] = static_cast<float>(pos[axis] + static_cast<double>(dir[axis]) * speed * dt);
    }
    for (int channel = 0; channel < 4; ++channel) {
        // For example, alpha 1 with a fade of 2 per second and dt 0.1 becomes 0.8.
        color[channel] = clampUnit(color[channel] - fadeColor[channel] * dt);
    }
    // Life can go below zero; nothing here removes the particle.
    life -= dt;
}

void CParticle::draw() const
{
    // The push/pop pair keeps this particle's translation out of the caller's matrix.
    glPushMatrix();
    glColor4f(color[0], color[1], color[2], color[3]);
    glTranslatef(pos[0], pos[1], pos[2]);
    drawSquare();
    glPopMatrix();
}

void CParticle::draw(GLuint texture, float rotX, float rotY) const
{
    glPushMatrix();
    glColor4f(color[0], color[1], color[2], color[3]);
    glTranslatef(pos[0], pos[1], pos[2]);
    // Heading first, then pitch. drawBillboards derives its right and up axes from this exact
    // order.
    glRotatef(rotY, 0.0f, 1.0f, 0.0f);
    glRotatef(-rotX, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawSquare();
    glPopMatrix();
}

void CParticle::sendBillboard(const float* right, const float* up) const
{
    // The strip's corners in its order, then its two triangles (0, 1, 2) and (2, 1, 3).
    static const float SIGNS[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    static const int TRIANGLES[6] = {0, 1, 2, 2, 1, 3};
    const float h = halfSquareLength;
    glColor4f(color[0], color[1], color[2], color[3]);
    // Corner 2, with signs (1, -1), lands at pos + h·right − h·up with texture coordinate (1, 0),
    // matching the third vertex of drawSquare.
    for (const int corner : TRIANGLES) {
        const float x = SIGNS[corner][0] * h;
        const float y = SIGNS[corner][1] * h;
        // A positive sign maps to texture coordinate 1 and a negative sign to 0 on each axis.
        glTexCoord2f(SIGNS[corner][0] > 0.0f ? 1.0f : 0.0f, SIGNS[corner][1] > 0.0f ? 1.0f : 0.0f);
        glVertex3f(pos[0] + x * right[0] + y * up[0], pos[1] + x * right[1] + y * up[1],
                   pos[2] + x * right[2] + y * up[2]);
    }
}

void CParticle::drawSquare() const
{
    const float h = halfSquareLength;
    // The strip's vertex order yields the triangles (0, 1, 2) and (2, 1, 3) that sendBillboard
    // repeats.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(h, h, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-h, h, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(h, -h, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-h, -h, 0.0f);
    glEnd();
}

void CParticle::setPos(float x, float y, float z)
{
    store3(pos, x, y, z);
}

void CParticle::setDir(float x, float y, float z)
{
    store3(dir, x, y, z);
}

void CParticle::setColor4f(float r, float g, float b, float a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void CParticle::setFadeColor4f(float r, float g, float b, float a)
{
    fadeColor[0] = r;
    fadeColor[1] = g;
    fadeColor[2] = b;
    fadeColor[3] = a;
}

void CParticle::setPosWC(float x, float y, float z)
{
    store3(posWC, x, y, z);
}
