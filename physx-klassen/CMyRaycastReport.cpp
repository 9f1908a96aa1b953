/*
 * Raycast callback that records the normal only where a hit lands exactly on the target point.
 */
#include "physx-klassen/CMyRaycastReport.h"

CMyRaycastReport::CMyRaycastReport() : hit(false), normal{0.0f, 0.0f, 0.0f}
{
}

bool CMyRaycastReport::onHit(const NxRaycastHit& hitData)
{
    const NxVec3& p = hitData.worldImpact;
    // The comparison is exact, and any other hit lets the ray continue.
    if (p.x != target[0] || p.y != target[1] || p.z != target[2]) {
        return true;
    }
    hit = true;
    normal[0] = hitData.worldNormal.x;
    normal[1] = hitData.worldNormal.y;
    normal[2] = hitData.worldNormal.z;
    return false;
}
