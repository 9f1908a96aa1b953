// Bullet's discrete world with one change: a body whose angular damping is complete (1) gets no turn from
// the contacts of a step, as a body of very high damping does not turn by contacts.
#pragma once

#include <btBulletDynamicsCommon.h>

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration)
    {
    }

protected:
    void integrateTransforms(btScalar timeStep) override;
};
