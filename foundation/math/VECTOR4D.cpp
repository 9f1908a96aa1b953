/*
 * Scaling, rotation and conversion of a four-float vector; rotations work on x, y, z through
 * VECTOR3DM and copy w back unchanged.
 */
#include "foundation/math/VECTOR4D.h"

VECTOR4D VECTOR4D::operator*(const float s) const
{
    const double factor = s;
    return VECTOR4D(static_cast<float>(x * factor), static_cast<float>(y * factor),
                    static_cast<float>(z * factor), static_cast<float>(w * factor));
}

VECTOR4D operator*(float s, const VECTOR4D& v)
{
    return v * s;
}

VECTOR4D VECTOR4D::GetRotatedX(double angle) const
{
    return withXYZ(xyz().GetRotatedX(angle));
}

VECTOR4D VECTOR4D::GetRotatedY(double angle) const
{
    return withXYZ(xyz().GetRotatedY(angle));
}

VECTOR4D VECTOR4D::GetRotatedZ(double angle) const
{
    return withXYZ(xyz().GetRotatedZ(angle));
}

VECTOR4D VECTOR4D::GetRotatedAxis(double angle, const VECTOR3DM& axis) const
{
    return withXYZ(xyz().GetRotatedAxis(angle, axis));
}

VECTOR4D::operator VECTOR3DM() const
{
    // Example: (2, 4, 6, 2) gives (1, 2, 3); w 0 is skipped to avoid dividing by zero.
    if (w == 0.0f || w == 1.0f) {
        return xyz();
    }
    return xyz() / w;
}
