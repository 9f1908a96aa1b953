// Rigid transform of the physics interface: rotation M, then translation t.
#pragma once

#include "platform/physics/NxMat33.h"

class NxMat34 {
public:
    NxMat33 M;
    NxVec3 t;

    NxMat34() {}
    NxMat34(const NxMat33& rotation, const NxVec3& translation) : M(rotation), t(translation) {}

    void id() { *this = NxMat34(); }
    bool isIdentity() const { return *this == NxMat34(); }

    // The transform as an OpenGL-style 4x4 matrix, 16 floats column by column.
    void getColumnMajor44(NxF32* d) const
    {
        for (int col = 0; col < 3; ++col) {
            const NxVec3 c = M.getColumn(col);
            d[col * 4 + 0] = c.x;
            d[col * 4 + 1] = c.y;
            d[col * 4 + 2] = c.z;
            d[col * 4 + 3] = 0.0f;
        }
        d[12] = t.x;
        d[13] = t.y;
        d[14] = t.z;
        d[15] = 1.0f;
    }

    NxVec3 operator*(const NxVec3& v) const { return M * v + t; }

    bool operator==(const NxMat34& o) const
    {
        return M.getRow(0) == o.M.getRow(0) && M.getRow(1) == o.M.getRow(1) && M.getRow(2) == o.M.getRow(2) &&
               t == o.t;
    }
};
