// 3x3 rotation matrix of the physics interface, stored by rows.
#pragma once

#include "platform/physics/NxVec3.h"

#include <cmath>

class NxMat33 {
public:
    NxReal m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    NxMat33() {}

    void id() { *this = NxMat33(); }

    // Rotation about the x axis by an angle in radians.
    void rotX(NxReal angle)
    {
        const NxReal c = std::cos(angle);
        const NxReal s = std::sin(angle);
        setRows(NxVec3(1.0f, 0.0f, 0.0f), NxVec3(0.0f, c, -s), NxVec3(0.0f, s, c));
    }

    // Rotation about the y axis by an angle in radians.
    void rotY(NxReal angle)
    {
        const NxReal c = std::cos(angle);
        const NxReal s = std::sin(angle);
        setRows(NxVec3(c, 0.0f, s), NxVec3(0.0f, 1.0f, 0.0f), NxVec3(-s, 0.0f, c));
    }

    void setRows(const NxVec3& r0, const NxVec3& r1, const NxVec3& r2)
    {
        setRow(0, r0);
        setRow(1, r1);
        setRow(2, r2);
    }
    void setRow(int row, const NxVec3& v)
    {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
    }
    NxVec3 getRow(int row) const { return NxVec3(m[row][0], m[row][1], m[row][2]); }
    NxVec3 getColumn(int col) const { return NxVec3(m[0][col], m[1][col], m[2][col]); }

    NxVec3 operator*(const NxVec3& v) const
    {
        return NxVec3(getRow(0).dot(v), getRow(1).dot(v), getRow(2).dot(v));
    }
};
