/*
 * Arithmetic, normalisation and degree-based rotation for VECTOR3DM. Sums and products are formed
 * in double and rounded back to float once per component, mostly through fromDouble. Every
 * rotation goes through rotated, which returns a copy for an exact zero angle and otherwise passes
 * the sine and cosine to a lambda holding that axis's formula. The free-axis case normalises the
 * axis and multiplies by the rotation matrix in rotatedAboutUnitAxis.
 */
#include "foundation/math/VECTOR3DM.h"

#include "foundation/math/Degrees.h"

#include <cmath>

namespace {

VECTOR3DM fromDouble(double x, double y, double z)
{
    return VECTOR3DM(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// An angle of exactly 0 gives an unchanged copy; otherwise `turn` gets the angle's sine and cosine.
template <class Turn> VECTOR3DM rotated(const VECTOR3DM& v, double angle, Turn turn)
{
    if (angle == 0.0) {
        return v;
    }
    const SineCosine sc = sineCosineOfDegrees(angle);
    return turn(static_cast<double>(sc.sine), static_cast<double>(sc.cosine));
}

} // namespace

float VECTOR3DM::DotProduct(const VECTOR3DM& v) const
{
    return static_cast<float>(static_cast<double>(x) * v.x + static_cast<double>(y) * v.y +
                              static_cast<double>(z) * v.z);
}

VECTOR3DM VECTOR3DM::CrossProduct(const VECTOR3DM& v) const
{
    const double ax = x, ay = y, az = z;
    return fromDouble(ay * v.z - az * v.y, az * v.x - ax * v.z, ax * v.y - ay * v.x);
}

float VECTOR3DM::GetLength() const
{
    return std::sqrt(DotProduct(*this));
}

VECTOR3DM VECTOR3DM::operator+(const VECTOR3DM& v) const
{
    return fromDouble(static_cast<double>(x) + v.x, static_cast<double>(y) + v.y,
                      static_cast<double>(z) + v.z);
}

VECTOR3DM VECTOR3DM::operator-(const VECTOR3DM& v) const
{
    return fromDouble(static_cast<double>(x) - v.x, static_cast<double>(y) - v.y,
                      static_cast<double>(z) - v.z);
}

VECTOR3DM VECTOR3DM::operator*(const float s) const
{
    const double factor = s;
    return fromDouble(x * factor, y * factor, z * factor);
}

VECTOR3DM operator*(float s, const VECTOR3DM& v)
{
    return v * s;
}

VECTOR3DM VECTOR3DM::operator/(const float s) const
{
    if (s == 0.0f) {
        return VECTOR3DM();
    }
    const double divisor = s;
    return fromDouble(x / divisor, y / divisor, z / divisor);
}

void VECTOR3DM::operator/=(const float s)
{
    if (s != 0.0f) {
        *this = *this / s;
    }
}

void VECTOR3DM::Normalize()
{
    const float length = GetLength();
    // Length 0 is skipped to avoid dividing by zero.
    if (length == 1.0f || length == 0.0f) {
        return;
    }
    *this = *this * (1.0f / length);
}

VECTOR3DM VECTOR3DM::GetNormalized() const
{
    VECTOR3DM result(*this);
    result.Normalize();
    return result;
}

VECTOR3DM VECTOR3DM::GetRotatedX(double angle) const
{
    // Example: (0, 1, 0) turned 90 degrees gives s 1, c 0 and so (0, 0, 1).
    return rotated(*this, angle,
                   [this](double s, double c) { return fromDouble(x, c * y - s * z, s * y + c * z); });
}

VECTOR3DM VECTOR3DM::GetRotatedY(double angle) const
{
    return rotated(*this, angle,
                   [this](double s, double c) { return fromDouble(c * x + s * z, y, -s * x + c * z); });
}

VECTOR3DM VECTOR3DM::GetRotatedZ(double angle) const
{
    return rotated(*this, angle,
                   [this](double s, double c) { return fromDouble(c * x - s * y, s * x + c * y, z); });
}

VECTOR3DM VECTOR3DM::GetRotatedAxis(double angle, const VECTOR3DM& axis) const
{
    // The axis is normalised only for a nonzero angle; a zero axis leaves every diagonal term c
    // and the result c times this vector.
    return rotated(*this, angle,
                   [&](double s, double c) { return rotatedAboutUnitAxis(axis.GetNormalized(), s, c); });
}

VECTOR3DM VECTOR3DM::rotatedAboutUnitAxis(const VECTOR3DM& u, double s, double c) const
{
    const double t = static_cast<float>(1.0 - c);
    const double ux = u.x, uy = u.y, uz = u.z;
    // Same matrix as MATRIX4X4::SetRotationAxis, written row by row, so each component is one row
    // dotted with this vector.
    const double rows[3][3] = {
        {ux * ux + (1.0 - ux * ux) * c, t * ux * uy - s * uz, t * ux * uz + s * uy},
        {t * ux * uy + s * uz, uy * uy + (1.0 - uy * uy) * c, t * uy * uz - s * ux},
        {t * ux * uz - s * uy, t * uy * uz + s * ux, uz * uz + (1.0 - uz * uz) * c},
    };
    const auto rowTimesThis = [this](const double* row) { return row[0] * x + row[1] * y + row[2] * z; };
    return fromDouble(rowTimesThis(rows[0]), rowTimesThis(rows[1]), rowTimesThis(rows[2]));
}

VECTOR3DM VECTOR3DM::GetPackedTo01() const
{
    // Normalising first keeps components in -1..1; e.g. (0, 0, -2) becomes (0.5, 0.5, 0), and a
    // zero vector gives (0.5, 0.5, 0.5).
    return GetNormalized() * 0.5f + VECTOR3DM(0.5f, 0.5f, 0.5f);
}
