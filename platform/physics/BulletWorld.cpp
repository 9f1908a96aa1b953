#include "platform/physics/BulletWorld.h"

void BulletWorld::integrateTransforms(btScalar timeStep)
{
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getAngularDamping() >= 1.0f) {
            body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}
