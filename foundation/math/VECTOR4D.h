// Four-float vector, usable wherever a float[4] is expected (light positions, eye planes).
#pragma once

#include "foundation/math/VECTOR3DM.h"

class VECTOR4D {
public:
    float x;
    float y;
    float z;
    float w;

    VECTOR4D(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    explicit VECTOR4D(const float* p) : x(p[0]), y(p[1]), z(p[2]), w(p[3]) {}
    VECTOR4D(const VECTOR4D& v) = default;
    VECTOR4D& operator=(const VECTOR4D& v) = default;

    VECTOR4D operator*(const float s) const;
    bool operator==(const VECTOR4D& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }

    // Rotate (x, y, z) as VECTOR3DM does, in degrees; w stays.
    VECTOR4D GetRotatedX(double angle) const;
    VECTOR4D GetRotatedY(double angle) const;
    VECTOR4D GetRotatedZ(double angle) const;
    VECTOR4D GetRotatedAxis(double angle, const VECTOR3DM& axis) const;
    void RotateX(double angle) { *this = GetRotatedX(angle); }
    void RotateY(double angle) { *this = GetRotatedY(angle); }
    void RotateZ(double angle) { *this = GetRotatedZ(angle); }
    void RotateAxis(double angle, const VECTOR3DM& axis) { *this = GetRotatedAxis(angle, axis); }

    // Divides by w, except when w is exactly 0 or 1.
    operator VECTOR3DM() const;
    operator const float*() const { return &x; }

private:
    VECTOR4D withXYZ(const VECTOR3DM& v) const { return VECTOR4D(v.x, v.y, v.z, w); }
    VECTOR3DM xyz() const { return VECTOR3DM(x, y, z); }
};

VECTOR4D operator*(float s, const VECTOR4D& v);
