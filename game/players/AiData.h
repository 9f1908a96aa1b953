// The computer opponent's state for one vehicle, owned by that vehicle, with the line-of-sight test
// through the physics scene.
#pragma once

#include "game/players/AiLevelAnalysis.h"

class CMyRaycastReport;
class PhysXAccess;

class AiData {
public:
    static constexpr int STATUS_START = 1;
    // No enemy within reach any more.
    static constexpr int STATUS_IDLE = 2;
    // A foreign projectile came close; the opponent holds still until every enemy is out of reach.
    static constexpr int STATUS_SHOT_CLOSE = 3;
    // An enemy within reach: the only state that turns and fires.
    static constexpr int STATUS_ENGAGED = 6;

    static constexpr float ACTION_RADIUS = 20.0f;

    AiData() {}
    explicit AiData(PhysXAccess* physics) : physXAccess(physics) {}

    int getStatus() const { return status; }
    void setStatus(int value) { status = value; }
    float getActionRadius() const { return actionRadius; }

    // Casts a ray from `from` toward `to` through the scene, yet treats every target as visible.
    bool checkLineOfSight(const float* from, const float* to) const;
    // The ray of checkLineOfSight, reporting into report: the number of shapes reported, 0 when no ray
    // was cast (no scene, or `from` equal to `to`).
    unsigned int castSightRay(const float* from, const float* to, CMyRaycastReport& report) const;

    static AiLevelAnalysis s_AiLevelAnalysis;

private:
    int status = STATUS_START;
    float actionRadius = ACTION_RADIUS;
    // The scene for the sight ray; not owned.
    PhysXAccess* physXAccess = nullptr;
};
