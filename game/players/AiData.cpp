#include "game/players/AiData.h"

#include "physx-klassen/CMyRaycastReport.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxScene.h"

AiLevelAnalysis AiData::s_AiLevelAnalysis;

bool AiData::checkLineOfSight(const float* from, const float* to) const
{
    CMyRaycastReport report;
    castSightRay(from, to, report);
    // The opponent treats every candidate as visible, whatever the ray met.
    return true;
}

unsigned int AiData::castSightRay(const float* from, const float* to, CMyRaycastReport& report) const
{
    NxScene* const scene = physXAccess != nullptr ? physXAccess->getScene() : nullptr;
    // The scene gets the game's coordinates as they are.
    NxRay ray(NxVec3(from[0], from[1], from[2]), NxVec3(to[0] - from[0], to[1] - from[1], to[2] - from[2]));
    // A zero direction (or a NaN) would only waste a cast that can hit nothing meaningful.
    if (scene == nullptr || !(ray.dir.normalize() > 0.0f)) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        report.target[i] = to[i];
    }
    return scene->raycastAllShapes(ray, report, NX_ALL_SHAPES, 0xffffffff, NX_MAX_F32, 0xffffffff, nullptr,
                                   nullptr);
}
