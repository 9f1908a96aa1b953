/*
 * Holds the state every level object shares. move advances pos along moveDirection by speed times
 * dt, then hands the new position to each attached particle effect; setRotY keeps moveDirection in
 * step with the heading. detectCollison compares scaled model footprints in x and z, and operator<
 * orders objects by posWC z. Attached effects are raw pointers, freed here only by
 * deleteParticleEngines.
 */
#include "game/objects/SpielObject.h"

#include "game/objects/Heading.h"
#include "graphics/particles/ParticleEngine.h"

#include <cmath>
#include <cstring>

// Starts at heading 0 facing +z, the same direction setRotY(0) gives, in opaque white.
SpielObject::SpielObject()
    : pos{0.0f, 0.0f, 0.0f}, rotY(0.0f), moveDirection{0.0f, 0.0f, 1.0f}, posWC{0.0f, 0.0f, 0.0f},
      speed(0.0f), lightsource(false), collision(false), destroyable(false),
      throwsshadow(false), color{1.0f, 1.0f, 1.0f, 1.0f}, gameClass(nullptr), pose{}
{
}

// Frees no attached effects; subclasses that own theirs call deleteParticleEngines.
SpielObject::~SpielObject()
{
}

void SpielObject::move(float dt)
{
    for (int i = 0; i < 3; ++i) {
        // For example, speed 2, dt 0.5 and direction (0,0,1) move z by 1.
        pos[i] = pos[i] + moveDirection[i] * speed * dt;
    }
    for (ParticleEngine* effect : particleEngines) {
        // Effects are updated after the move, so they follow this frame's position.
        effect->doAction(dt, pos);
    }
}

void SpielObject::addPertikleEffekt(ParticleEngine* effect)
{
    particleEngines.push_back(effect);
}

void SpielObject::drawParticleEngine(float rotX, float rotY)
{
    for (ParticleEngine* effect : particleEngines) {
        effect->draw(rotX, rotY, 0.0f);
    }
}

std::vector<ParticleEngine*>* SpielObject::getParticleEngineVector()
{
    return &particleEngines;
}

void SpielObject::deleteParticleEngines()
{
    for (ParticleEngine* effect : particleEngines) {
        delete effect;
    }
    // Clearing keeps later move and draw calls from reaching deleted effects.
    particleEngines.clear();
}

bool SpielObject::detectCollison(const SpielObject* other) const
{
    struct Footprint {
        float hx, hz;
    };
    const auto footprint = [](const SpielObject& o) {
        const float* box = o.modell.getRect();
        const float s = o.modell.getScale();
        // Half the scaled extent: rect entries 0 and 1 bound x, 4 and 5 bound z; with -1, 3 and
        // scale 0.5, hx is 1.
        return Footprint{(box[1] * s - box[0] * s) / 2.0f, (box[5] * s - box[4] * s) / 2.0f};
    };
    // True when one of this object's two edges lies strictly inside the other's interval.
    const auto edgeInside = [](float centre, float half, float otherCentre, float otherHalf) {
        const float lo = otherCentre - otherHalf;
        const float hi = otherCentre + otherHalf;
        const float left = centre - half;
        const float right = centre + half;
        // Bounds are strict: an edge lying exactly on the other's edge does not count.
        return (left > lo && left < hi) || (right > lo && right < hi);
    };
    const Footprint mine = footprint(*this);
    const Footprint theirs = footprint(*other);
    // Both axes must overlap; y is ignored and each footprint is centred on pos. If this footprint
    // encloses the other, neither of its edges lies inside, so the call is false while the swapped
    // call is true.
    return edgeInside(pos[0], mine.hx, other->pos[0], theirs.hx) &&
           edgeInside(pos[2], mine.hz, other->pos[2], theirs.hz);
}

float* SpielObject::getPos()
{
    return pos;
}

const float* SpielObject::getPos() const
{
    return pos;
}

void SpielObject::setPos(const float* p)
{
    std::memcpy(pos, p, sizeof(pos));
}

float* SpielObject::getMoveDirection()
{
    return moveDirection;
}

const float* SpielObject::getMoveDirection() const
{
    return moveDirection;
}

float SpielObject::getRotY() const
{
    return rotY;
}

void SpielObject::setRotY(float r)
{
    rotY = heading::wrapOnce(r);
    // Heading 90 gives direction (1, y, about 0); the y component is left as it was.
    moveDirection[0] = std::sin(rotY * heading::DEG_TO_RAD);
    moveDirection[2] = std::cos(rotY * heading::DEG_TO_RAD);
}

float SpielObject::getSpeed() const
{
    return speed;
}

void SpielObject::setSpeed(float s)
{
    speed = s;
}

Modell* SpielObject::getModell()
{
    return &modell;
}

const Modell* SpielObject::getModell() const
{
    return &modell;
}

float* SpielObject::getRect()
{
    return modell.getRect();
}

GameClass* SpielObject::getGameClass() const
{
    return gameClass;
}

bool SpielObject::isLighsource() const
{
    return lightsource;
}

bool SpielObject::isCollision() const
{
    return collision;
}

bool SpielObject::isDestroyable() const
{
    return destroyable;
}

bool SpielObject::isThrowShadow() const
{
    return throwsshadow;
}

void SpielObject::setLighsource(bool value)
{
    lightsource = value;
}

void SpielObject::setCollision(bool value)
{
    collision = value;
}

void SpielObject::setDestroyable(bool value)
{
    destroyable = value;
}

void SpielObject::setThrowsShadow(bool value)
{
    throwsshadow = value;
}

void SpielObject::setPosWC(const float* p)
{
    std::memcpy(posWC, p, sizeof(posWC));
}

float* SpielObject::getPosWC()
{
    return posWC;
}

bool SpielObject::operator<(const SpielObject& other) const
{
    // Compares only posWC z, which stays as last set by setPosWC.
    return posWC[2] < other.posWC[2];
}

std::string SpielObject::getActorName() const
{
    return actorName;
}

void SpielObject::setActorName(std::string n)
{
    actorName = std::move(n);
}

float* SpielObject::getColor()
{
    return color;
}

void SpielObject::setColor4f(const float* c)
{
    std::memcpy(color, c, sizeof(color));
}

float* SpielObject::getPose()
{
    return pose;
}

void SpielObject::setPose(const float* m)
{
    std::memcpy(pose, m, sizeof(pose));
}
