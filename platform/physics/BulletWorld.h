// Bullet's discrete world with two changes: a body whose angular damping is complete (1) gets no turn from
// the contacts of a step, as a body of very high damping does not turn by contacts; and a body that
// sweeps its steps (continuous collision) ends none of them deeper in a plane it collides with than the
// contacts' slack, however fast it came, so it neither hangs beyond a wall nor shows through the ground.
#pragma once

#include <btBulletDynamicsCommon.h>

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration)
    {
    }

    // A body of continuous collision turned by hand does not stay in a plane either.
    void keepOutOfPlanes(btRigidBody& body);

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // The world's planes, found once for all the bodies that a step or a turn checks against them.
    void findPlanes();
    void keepOutOfFoundPlanes(btRigidBody& body);
    void keepOutOfPlane(btRigidBody& body, const btCollisionObject& plane);

    btAlignedObjectArray<btCollisionObject*> planes;
};
