// A simulated world of actors. simulate() hands over the elapsed time; fetchResults() runs the steps and
// delivers their contact reports on the caller's thread before it returns.
#pragma once

#include "platform/physics/NxActorDesc.h"
#include "platform/physics/NxMaterialDesc.h"
#include "platform/physics/NxRay.h"
#include "platform/physics/NxSceneDesc.h"
#include "platform/physics/NxUserRaycastReport.h"

class NxActor;
class NxMaterial;
class NxPhysicsSDK;
class NxShape;

enum NxSimulationStatus {
    NX_RIGID_BODY_FINISHED = 1 << 0,
    NX_ALL_FINISHED = NX_RIGID_BODY_FINISHED,
};

struct NxGroupsMask {
    NxU32 bits0 = 0;
    NxU32 bits1 = 0;
    NxU32 bits2 = 0;
    NxU32 bits3 = 0;
};

class NxScene {
public:
    virtual NxPhysicsSDK& getPhysicsSDK() = 0;

    // Null when the descriptor is not valid.
    virtual NxActor* createActor(const NxActorDesc& desc) = 0;
    virtual void releaseActor(NxActor& actor) = 0;
    virtual NxU32 getNbActors() const = 0;
    virtual NxActor** getActors() = 0;

    // Index 0 is the default material, there from the scene's start.
    virtual NxMaterial* createMaterial(const NxMaterialDesc& desc) = 0;
    virtual NxMaterial* getMaterialFromIndex(NxMaterialIndex index) = 0;

    // Contact reports for this pair (NxContactPairFlag bits; 0 ends them), actors reported as given here.
    virtual void setActorPairFlags(NxActor& first, NxActor& second, NxU32 flags) = 0;
    virtual NxU32 getActorPairFlags(NxActor& first, NxActor& second) const = 0;

    // Whether shapes of the two groups collide (both orders; groups 0 to 31, others are ignored); actors
    // already in the scene keep the pairs they have. Contact reports and ray casts do not look at groups.
    virtual void setGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2, bool enable) = 0;
    virtual bool getGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2) const = 0;

    virtual void setGravity(const NxVec3& gravity) = 0;
    virtual NxVec3 getGravity() const = 0;

    virtual void simulate(NxReal elapsedTime) = 0;
    virtual bool flushStream() = 0;
    virtual bool fetchResults(NxSimulationStatus status, bool block = false, NxU32* errorState = nullptr) = 0;
    // The step length and limit, and the number of steps the last fetch ran.
    virtual void getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method,
                           NxU32* numSubSteps = nullptr) const = 0;

    // Reports every shape hit within maxDist, nearest first, until the report returns false; gives the
    // number of hits reported.
    virtual NxU32 raycastAllShapes(const NxRay& worldRay, NxUserRaycastReport& report,
                                   NxShapesType shapesType, NxU32 groups = 0xffffffff,
                                   NxReal maxDist = NX_MAX_F32, NxU32 hintFlags = 0xffffffff,
                                   const NxGroupsMask* groupsMask = nullptr, NxShape** cache = nullptr) = 0;

protected:
    virtual ~NxScene() {}
};
