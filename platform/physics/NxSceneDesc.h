// A scene to be made: gravity, reports and time stepping.
#pragma once

#include "platform/physics/NxVec3.h"

class NxUserContactReport;
class NxUserStepReport;
class NxUserTriggerReport;

enum NxSimulationType {
    NX_SIMULATION_SW = 0,
    NX_SIMULATION_HW = 1,
};

enum NxTimeStepMethod {
    // Steps of maxTimestep, at most maxIter of them per simulate call; the rest of the time carries over.
    NX_TIMESTEP_FIXED,
    // One step of the elapsed time per simulate call.
    NX_TIMESTEP_VARIABLE,
};

enum NxSceneFlags {
    NX_SF_SIMULATE_SEPARATE_THREAD = 1 << 2,
    NX_SF_DISABLE_SCENE_MUTEX = 1 << 6,
};

class NxSceneDesc {
public:
    NxVec3 gravity;
    NxUserContactReport* userContactReport = nullptr;
    NxUserTriggerReport* userTriggerReport = nullptr;
    NxUserStepReport* userStepReport = nullptr;
    NxReal maxTimestep = 1.0f / 60.0f;
    NxU32 maxIter = 8;
    NxTimeStepMethod timeStepMethod = NX_TIMESTEP_FIXED;
    NxSimulationType simType = NX_SIMULATION_SW;
    // Kept for callers that set them; the scene always steps on the caller's thread inside fetchResults.
    NxU32 flags = NX_SF_SIMULATE_SEPARATE_THREAD | NX_SF_DISABLE_SCENE_MUTEX;

    void setToDefault() { *this = NxSceneDesc(); }
    bool isValid() const { return gravity.isFinite() && maxTimestep > 0.0f && maxIter > 0; }
};
