#include "game/objects/Turm.h"

#include "game/objects/Heading.h"

#include <cmath>
#include <cstring>

Turm::Turm() : pos{0.0f, 0.0f, 0.0f}, posMuendung{0.0f, 0.0f, 0.0f}, rotY(0.0f)
{
}

Turm::~Turm()
{
}

float* Turm::getPos()
{
    return pos;
}

const float* Turm::getPos() const
{
    return pos;
}

void Turm::setPos(const float* p)
{
    std::memcpy(pos, p, sizeof(pos));
}

float* Turm::getPosMuendung()
{
    return posMuendung;
}

const float* Turm::getPosMuendung() const
{
    return posMuendung;
}

void Turm::setPosMuendung(const float* p)
{
    std::memcpy(posMuendung, p, sizeof(posMuendung));
}

float Turm::getRotY() const
{
    return rotY;
}

void Turm::setRotY(float r)
{
    turnWithHeading(posMuendung, r);
    rotY = heading::wrapOnce(r);
}

// A heading change from a to b turns the offset by b - a about the vertical axis, the sense in which
// the model transform turns the model.
void Turm::turnWithHeading(float* offset, float r) const
{
    const float d = heading::wrapOnce(rotY - r) * heading::DEG_TO_RAD;
    const float c = std::cos(d);
    const float s = std::sin(d);
    const float x = offset[0];
    const float z = offset[2];
    offset[0] = c * x - s * z;
    offset[2] = s * x + c * z;
}
