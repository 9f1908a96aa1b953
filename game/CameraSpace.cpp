/*
 * Sine and cosine of heading and pitch are computed once from degrees, so transform needs only
 * subtractions and multiplications: the offset from the eye, a turn in the x-z plane, then a turn
 * mixing y and z.
 */
#include "game/CameraSpace.h"

#include <cmath>

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
const float SIN_HALF_WEDGE = std::sin(30.0f * DEG_TO_RAD);
const float COS_HALF_WEDGE = std::cos(30.0f * DEG_TO_RAD);

} // namespace

CameraSpace::CameraSpace(const float* eye_, float heading, float pitch)
    : eye{eye_[0], eye_[1], eye_[2]}, cosHeading(std::cos(heading * DEG_TO_RAD)),
      sinHeading(std::sin(heading * DEG_TO_RAD)), cosPitch(std::cos(pitch * DEG_TO_RAD)),
      sinPitch(std::sin(pitch * DEG_TO_RAD))
{
}

void CameraSpace::transform(const float* world, float* camera) const
{
    const float dx = world[0] - eye[0];
    const float dy = world[1] - eye[1];
    const float dz = world[2] - eye[2];
    const float x1 = cosHeading * dx - sinHeading * dz;
    const float z1 = sinHeading * dx + cosHeading * dz;
    camera[0] = x1;
    camera[1] = sinPitch * z1 + cosPitch * dy;
    camera[2] = cosPitch * z1 - sinPitch * dy;
}

bool CameraSpace::inWedge(const float* camera)
{
    // Example: (1.732, 0, -1) gives a = 0.866 - 0.866 = 0, which is not below 0, so a point 60
    // degrees off the view direction lies just outside.
    const float a = SIN_HALF_WEDGE * camera[0] + COS_HALF_WEDGE * camera[2];
    const float b = -SIN_HALF_WEDGE * camera[0] + COS_HALF_WEDGE * camera[2];
    return a < 0.0f && b < 0.0f;
}
