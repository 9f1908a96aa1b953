/*
 * Builds an independent Bullet world from a scene's actors and drives it through a small interface
 * addressed by body index. The constructor copies each actor's body in the scene's actor order, so
 * body i here matches actor i there, and the copies reuse the scene's collision shapes rather than
 * making new ones. Later calls change or read the copies directly and step them with Bullet's own
 * fixed stepping.
 */
#include "platform/physics/BulletReferenceScene.h"

#include "platform/physics/BulletActor.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/NxScene.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

// Members are built in declaration order, each after what it points to, and destroyed in reverse,
// so the world goes before the solver, broadphase, dispatcher and configuration it uses.
struct BulletReferenceScene::World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // bodies is declared last and so destroyed first; removing each body here keeps the world from
    // holding destroyed bodies meanwhile.
    ~World()
    {
        for (const std::unique_ptr<btRigidBody>& body : bodies) {
            dynamics.removeRigidBody(body.get());
        }
    }
};

namespace {

// Mass and inertia are recovered from their inverses, where an inverse of 0 stands for a static
// body of mass 0 or an axis of zero inertia; the copy has no motion state and shares the
// original's shape.
std::unique_ptr<btRigidBody> copyOf(const btRigidBody& original)
{
    const btScalar inverseMass = original.getInvMass();
    const btScalar mass = inverseMass != 0.0f ? 1.0f / inverseMass : 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    const btVector3& inverse = original.getInvInertiaDiagLocal();
    for (int axis = 0; axis < 3; ++axis) {
        inertia[axis] = inverse[axis] != 0.0f ? 1.0f / inverse[axis] : 0.0f;
    }
    btRigidBody::btRigidBodyConstructionInfo info(
        mass, nullptr, const_cast<btCollisionShape*>(original.getCollisionShape()), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(original.getWorldTransform());
    body->setLinearVelocity(original.getLinearVelocity());
    body->setAngularVelocity(original.getAngularVelocity());
    body->setDamping(original.getLinearDamping(), original.getAngularDamping());
    body->setSleepingThresholds(original.getLinearSleepingThreshold(),
                                original.getAngularSleepingThreshold());
    body->setFriction(original.getFriction());
    body->setRestitution(original.getRestitution());
    // Copying the flags also copies whether the body ignores the world's gravity.
    body->setFlags(original.getFlags());
    return body;
}

} // namespace

BulletReferenceScene::BulletReferenceScene(NxScene& scene) : world(std::make_unique<World>())
{
    world->dynamics.setGravity(toBullet(scene.getGravity()));
    NxActor** actors = scene.getActors();
    for (NxU32 i = 0; i < scene.getNbActors(); ++i) {
        const btRigidBody& original = static_cast<BulletActor*>(actors[i])->getBody();
        world->bodies.push_back(copyOf(original));
        world->dynamics.addRigidBody(world->bodies.back().get());
        // Set after addRigidBody, which gives the body the world's gravity, so each copy keeps its
        // original's own gravity.
        world->bodies.back()->setGravity(original.getGravity());
    }
}

BulletReferenceScene::~BulletReferenceScene() = default;

int BulletReferenceScene::getNbBodies() const
{
    return static_cast<int>(world->bodies.size());
}

void BulletReferenceScene::setMass(int body, NxReal mass)
{
    btRigidBody& b = *world->bodies[static_cast<std::size_t>(body)];
    const btVector3& inverse = b.getInvInertiaDiagLocal();
    // Inertia scales with mass: old mass 2 (inverse 0.5) set to 4 gives ratio 2, so each inertia
    // component, 1 over its inverse, doubles.
    const btScalar ratio = mass * b.getInvMass();
    b.setMassProps(mass, btVector3(ratio / inverse.x(), ratio / inverse.y(), ratio / inverse.z()));
    b.updateInertiaTensor();
}

void BulletReferenceScene::addImpulse(int body, const NxVec3& impulse)
{
    btRigidBody& b = *world->bodies[static_cast<std::size_t>(body)];
    b.applyCentralImpulse(toBullet(impulse));
    // Wakes the body, as a sleeping one would not move from the impulse.
    b.activate(true);
}

void BulletReferenceScene::setGlobalPose(int body, const NxMat34& pose)
{
    btRigidBody& b = *world->bodies[static_cast<std::size_t>(body)];
    b.setWorldTransform(toBullet(pose));
    // The interpolation transform is set as well so both of Bullet's transforms agree on the new
    // pose.
    b.setInterpolationWorldTransform(toBullet(pose));
}

void BulletReferenceScene::setLinearVelocity(int body, const NxVec3& velocity)
{
    world->bodies[static_cast<std::size_t>(body)]->setLinearVelocity(toBullet(velocity));
}

void BulletReferenceScene::setAngularVelocity(int body, const NxVec3& velocity)
{
    world->bodies[static_cast<std::size_t>(body)]->setAngularVelocity(toBullet(velocity));
}

NxVec3 BulletReferenceScene::getGlobalPosition(int body) const
{
    return toNx(world->bodies[static_cast<std::size_t>(body)]->getWorldTransform().getOrigin());
}

void BulletReferenceScene::simulate(NxReal seconds)
{
    // At most 8 substeps of 1/60 s; Bullet keeps the remainder under one step for its next call.
    world->dynamics.stepSimulation(seconds, 8, 1.0f / 60.0f);
}
