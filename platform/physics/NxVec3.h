// Three-component vector of the physics interface.
#pragma once

#include "platform/physics/NxSimpleTypes.h"

#include <cmath>

class NxVec3 {
public:
    // Components start at zero, so a default-built vector is the zero vector, which normalize
    // leaves unchanged.
    NxReal x = 0.0f;
    NxReal y = 0.0f;
    NxReal z = 0.0f;

    NxVec3() {}
    NxVec3(NxReal ax, NxReal ay, NxReal az) : x(ax), y(ay), z(az) {}

    void set(NxReal ax, NxReal ay, NxReal az)
    {
        x = ax;
        y = ay;
        z = az;
    }
    NxReal dot(const NxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    NxVec3 cross(const NxVec3& v) const
    {
        // Right-handed cross product: (1,0,0) crossed with (0,1,0) gives (0*0-0*1, 0*0-1*0,
        // 1*1-0*0) = (0,0,1).
        return NxVec3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // Length as the square root of the vector's dot product with itself; (3,4,0) gives 5.
    NxReal magnitude() const { return std::sqrt(dot(*this)); }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    // Makes the vector unit length and returns its former length; a zero vector stays zero.
    NxReal normalize()
    {
        const NxReal length = magnitude();
        if (length > 0.0f) {
            x /= length;
            y /= length;
            z /= length;
        }
        return length;
    }

    NxVec3 operator+(const NxVec3& v) const { return NxVec3(x + v.x, y + v.y, z + v.z); }
    NxVec3 operator-(const NxVec3& v) const { return NxVec3(x - v.x, y - v.y, z - v.z); }
    NxVec3 operator-() const { return NxVec3(-x, -y, -z); }
    NxVec3 operator*(NxReal s) const { return NxVec3(x * s, y * s, z * s); }
    // Compares components exactly, with no tolerance, as isZero does; a NaN component makes a
    // vector unequal even to itself.
    bool operator==(const NxVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const NxVec3& v) const { return !(*this == v); }
};
