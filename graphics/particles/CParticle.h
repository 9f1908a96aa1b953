// One billboard of a particle effect: a coloured square that moves in a straight line, fades and ages.
#pragma once

#include <GL/gl.h>

class CParticle {
public:
    CParticle() = default;
    CParticle(const float* position, const float* rgba, float halfSquareLength);

    // Moves along dir, fades by the fade rates (kept inside [0, 1]) and ages by dt.
    void move(float dt);

    // Untextured square in the world x-y plane.
    void draw() const;
    // Textured square turned toward the camera by its heading rotY and pitch rotX (degrees).
    void draw(GLuint texture, float rotX, float rotY) const;
    // The same textured square as the two triangles of its strip, inside the caller's GL_TRIANGLES and
    // with the caller's texture: its corners are pos +- half right +- half up, the camera-facing axes
    // that the turns of draw() give.
    void sendBillboard(const float* right, const float* up) const;

    void setLife(float seconds) { life = seconds; }
    float getLife() const { return life; }
    void setPos(float x, float y, float z);
    const float* getPos() const { return pos; }
    void setDir(float x, float y, float z);
    const float* getDir() const { return dir; }
    void setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    float getSpeed() const { return speed; }
    void setColor4f(float r, float g, float b, float a);
    const float* getColor() const { return color; }
    void setFadeSpeed(float alphaPerSecond) { fadeColor[3] = alphaPerSecond; }
    void setFadeColor4f(float r, float g, float b, float a);
    const float* getFadeColor() const { return fadeColor; }
    void setHalfSquareLength(float half) { halfSquareLength = half; }
    float getHalfSquareLength() const { return halfSquareLength; }
    void setPosWC(float x, float y, float z);
    const float* getPosWC() const { return posWC; }

    bool operator<(const CParticle& other) const { return posWC[2] < other.posWC[2]; }

private:
    void drawSquare() const;

    float life = 0.0f;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float dir[3] = {0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fadeColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float halfSquareLength = 0.0f;
    float posWC[3] = {0.0f, 0.0f, 0.0f};
};
