// Plane of the points p with normal . p + intercept = 0; with a unit normal that sum is p's signed distance.
#pragma once

#include "foundation/math/VECTOR3DM.h"

class PLANE {
public:
    VECTOR3DM normal;
    float intercept;

    PLANE() : normal(0.0f, 0.0f, 0.0f), intercept(0.0f) {}
    PLANE(const PLANE& p) = default;
    PLANE& operator=(const PLANE& p) = default;

    // Normal along (p1 - p0) x (p2 - p0), normalised; collinear points give the normal (0, 0, 0).
    void SetFromPoints(const VECTOR3DM& p0, const VECTOR3DM& p1, const VECTOR3DM& p2);
    // Makes the plane pass through p.
    void CalculateIntercept(const VECTOR3DM& p);
    void Normalize();

    float GetDistance(const VECTOR3DM& p) const;
    // 1 in front of the plane, 2 behind it, 0 within 0.01 of it (or at a NaN distance).
    int ClassifyPoint(const VECTOR3DM& p) const;
    // The point shared by this plane, p2 and p3; false, leaving result untouched, when there is none.
    bool Intersect3(const PLANE& p2, const PLANE& p3, VECTOR3DM& result) const;
    // Blend towards other; the normal is renormalised, the intercept is not rescaled with it.
    PLANE lerp(const PLANE& other, float t) const;

    bool operator==(const PLANE& p) const { return normal == p.normal && intercept == p.intercept; }
};
