/*
 * Builds planes from points, measures and classifies signed distance with a tolerance band,
 * intersects three planes and blends two. Distances, blends and normalisation are worked out in
 * double and rounded to float once.
 */
#include "foundation/math/PLANE.h"

namespace {

const float ON_PLANE_DISTANCE = 0.01f;

// Values are the ints ClassifyPoint returns.
enum PointSide { ON_PLANE = 0, IN_FRONT = 1, BEHIND = 2 };

} // namespace

void PLANE::SetFromPoints(const VECTOR3DM& p0, const VECTOR3DM& p1, const VECTOR3DM& p2)
{
    // Swapping p1 and p2 flips the normal and so the sign of every distance.
    normal = (p1 - p0).CrossProduct(p2 - p0);
    normal.Normalize();
    // The intercept is taken after normalising so it matches the unit normal.
    CalculateIntercept(p0);
}

void PLANE::CalculateIntercept(const VECTOR3DM& p)
{
    intercept = -normal.DotProduct(p);
}

void PLANE::Normalize()
{
    const float length = normal.GetLength();
    // Dividing both by the same length keeps the same set of points while making GetDistance a
    // true distance.
    normal /= length;
    intercept = static_cast<float>(intercept / static_cast<double>(length));
}

float PLANE::GetDistance(const VECTOR3DM& p) const
{
    return static_cast<float>(static_cast<double>(p.x) * normal.x + static_cast<double>(p.y) * normal.y +
                              static_cast<double>(p.z) * normal.z + intercept);
}

int PLANE::ClassifyPoint(const VECTOR3DM& p) const
{
    const float distance = GetDistance(p);
    if (distance > ON_PLANE_DISTANCE) {
        return IN_FRONT;
    }
    if (distance < -ON_PLANE_DISTANCE) {
        return BEHIND;
    }
    return ON_PLANE;
}

bool PLANE::Intersect3(const PLANE& p2, const PLANE& p3, VECTOR3DM& result) const
{
    const VECTOR3DM& n1 = normal;
    const VECTOR3DM& n2 = p2.normal;
    const VECTOR3DM& n3 = p3.normal;
    // Zero when the three normals lie in one plane, e.g. when two of them are parallel; the test
    // is exact.
    const float denominator = n1.DotProduct(n2.CrossProduct(n3));
    if (denominator == 0.0f) {
        return false;
    }
    const VECTOR3DM sum = n2.CrossProduct(n3) * intercept + n3.CrossProduct(n1) * p2.intercept +
                          n1.CrossProduct(n2) * p3.intercept;
    // Example: normals x, y, z with intercepts -1, -2, -3 give (1, 2, 3).
    result = sum / -denominator;
    return true;
}

PLANE PLANE::lerp(const PLANE& other, float t) const
{
    // t 0 returns this plane and t 1 the other, each with its normal renormalised.
    const double keep = 1.0 - t;
    const VECTOR3DM& n = normal;
    const VECTOR3DM& m = other.normal;
    PLANE result;
    result.normal = VECTOR3DM(static_cast<float>(keep * n.x + t * static_cast<double>(m.x)),
                              static_cast<float>(keep * n.y + t * static_cast<double>(m.y)),
                              static_cast<float>(keep * n.z + t * static_cast<double>(m.z)));
    result.normal.Normalize();
    result.intercept = static_cast<float>(keep * intercept + t * static_cast<double>(other.intercept));
    return result;
}
