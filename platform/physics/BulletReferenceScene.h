// The bodies of a scene, copied into a plain Bullet world that is stepped with nothing of this layer
// around it. It is the yardstick for what the layer itself costs: the copies share the scene's shapes and
// have its bodies' masses, poses, motion, damping, surfaces and gravity.
#pragma once

#include "platform/physics/NxMat34.h"

#include <memory>

class NxScene;

class BulletReferenceScene {
public:
    // Body i is the copy of the scene's actor i (NxScene::getActors) as it is now; the scene must
    // outlive the copy.
    explicit BulletReferenceScene(NxScene& scene);
    ~BulletReferenceScene();

    BulletReferenceScene(const BulletReferenceScene&) = delete;
    BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

    int getNbBodies() const;
    void setMass(int body, NxReal mass);
    void addImpulse(int body, const NxVec3& impulse);
    void setGlobalPose(int body, const NxMat34& pose);
    void setLinearVelocity(int body, const NxVec3& velocity);
    void setAngularVelocity(int body, const NxVec3& velocity);
    NxVec3 getGlobalPosition(int body) const;

    // Bullet's own fixed stepping: steps of 1/60 s, at most 8.
    void simulate(NxReal seconds);

private:
    struct World;
    std::unique_ptr<World> world;
};
