// Conversions between the physics interface's maths types and Bullet's.
#pragma once

#include "platform/physics/NxMat34.h"

#include <LinearMath/btTransform.h>

// Each conversion copies component by component, so converting one way and back gives the same
// values.
inline btVector3 toBullet(const NxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline NxVec3 toNx(const btVector3& v)
{
    return NxVec3(v.x(), v.y(), v.z());
}

// Both types take their nine entries row by row: m.m[i][j] is row i, column j on either side.
inline btMatrix3x3 toBullet(const NxMat33& m)
{
    return btMatrix3x3(m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1],
                       m.m[2][2]);
}

inline NxMat33 toNx(const btMatrix3x3& m)
{
    NxMat33 result;
    result.setRows(toNx(m.getRow(0)), toNx(m.getRow(1)), toNx(m.getRow(2)));
    return result;
}

inline btTransform toBullet(const NxMat34& pose)
{
    return btTransform(toBullet(pose.M), toBullet(pose.t));
}

// The basis becomes the rotation and the origin the translation, the inverse of toBullet for a
// pose.
inline NxMat34 toNx(const btTransform& transform)
{
    return NxMat34(toNx(transform.getBasis()), toNx(transform.getOrigin()));
}
