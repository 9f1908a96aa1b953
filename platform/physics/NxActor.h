// A rigid actor of a scene: static (no body) or dynamic. Its pose is the one of the last fetched step.
#pragma once

#include "platform/physics/NxBodyDesc.h"
#include "platform/physics/NxMat34.h"

class NxScene;
class NxShape;

enum NxForceMode {
    NX_FORCE,
    NX_IMPULSE,
    NX_VELOCITY_CHANGE,
    NX_ACCELERATION,
};

class NxActor {
public:
    // The game's own pointer; the physics never reads it.
    void* userData = nullptr;

    virtual NxScene& getScene() const = 0;
    virtual bool isDynamic() const = 0;

    virtual NxVec3 getGlobalPosition() const = 0;
    virtual NxMat33 getGlobalOrientation() const = 0;
    virtual NxMat34 getGlobalPose() const = 0;
    virtual void setGlobalPosition(const NxVec3& position) = 0;
    virtual void setGlobalOrientation(const NxMat33& orientation) = 0;
    virtual void setGlobalPose(const NxMat34& pose) = 0;

    // The body operations below do nothing on a static actor; its getters give 0.
    virtual void setMass(NxReal mass) = 0;
    virtual NxReal getMass() const = 0;
    virtual NxVec3 getMassSpaceInertiaTensor() const = 0;
    virtual void addForce(const NxVec3& force, NxForceMode mode = NX_FORCE, bool wakeup = true) = 0;
    virtual void setLinearVelocity(const NxVec3& velocity) = 0;
    virtual NxVec3 getLinearVelocity() const = 0;
    virtual void setAngularVelocity(const NxVec3& velocity) = 0;
    virtual NxVec3 getAngularVelocity() const = 0;
    virtual void setAngularDamping(NxReal damping) = 0;
    virtual NxReal getAngularDamping() const = 0;
    virtual void raiseBodyFlag(NxBodyFlag flag) = 0;
    virtual void clearBodyFlag(NxBodyFlag flag) = 0;
    virtual bool readBodyFlag(NxBodyFlag flag) const = 0;
    virtual bool isSleeping() const = 0;
    virtual void wakeUp() = 0;

    virtual NxU32 getNbShapes() const = 0;
    virtual NxShape* const* getShapes() const = 0;
    virtual void releaseShape(NxShape& shape) = 0;

protected:
    virtual ~NxActor() {}
};
