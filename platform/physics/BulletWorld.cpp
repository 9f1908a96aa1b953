#include "platform/physics/BulletWorld.h"

namespace {

// How deep a hull may end a step in a plane: what the contacts hold it at, and some.
const btScalar PLANE_SLACK = 0.05f;

} // namespace

void BulletWorld::integrateTransforms(btScalar timeStep)
{
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getAngularDamping() >= 1.0f) {
            body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    bool planesFound = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdSweptSphereRadius() > 0.0f) {
            if (!planesFound) {
                findPlanes();
                planesFound = true;
            }
            keepOutOfFoundPlanes(*body);
        }
    }
}

// The sphere a body sweeps lies inside its hull, so the hull's ends may pass a plane before the sphere
// meets it; planes are few (the ground and the terrain's walls), and a hull's depth in one is exact.
void BulletWorld::keepOutOfPlanes(btRigidBody& body)
{
    findPlanes();
    keepOutOfFoundPlanes(body);
}

void BulletWorld::findPlanes()
{
    planes.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE) {
            planes.push_back(object);
        }
    }
}

void BulletWorld::keepOutOfFoundPlanes(btRigidBody& body)
{
    if (!body.getCollisionShape()->isConvex()) {
        return;
    }
    for (int i = 0; i < planes.size(); ++i) {
        btCollisionObject& plane = *planes[i];
        if (getPairCache()->needsBroadphaseCollision(body.getBroadphaseHandle(), plane.getBroadphaseHandle())) {
            keepOutOfPlane(body, plane);
        }
    }
}

// The hull's deepest point below the plane lifts back to it, and the body keeps no speed into the plane.
void BulletWorld::keepOutOfPlane(btRigidBody& body, const btCollisionObject& plane)
{
    const btStaticPlaneShape& shape = *static_cast<const btStaticPlaneShape*>(plane.getCollisionShape());
    const btTransform& at = plane.getWorldTransform();
    const btVector3 normal = at.getBasis() * shape.getPlaneNormal();
    const btScalar level = shape.getPlaneConstant() + normal.dot(at.getOrigin());
    const btConvexShape& hull = *static_cast<const btConvexShape*>(body.getCollisionShape());
    btTransform pose = body.getWorldTransform();
    const btVector3 deepest =
        pose * hull.localGetSupportingVertexWithoutMargin(pose.getBasis().transpose() * -normal);
    const btScalar depth = level - normal.dot(deepest);
    if (!(depth > PLANE_SLACK)) {
        return;
    }
    pose.setOrigin(pose.getOrigin() + normal * depth);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    const btScalar into = body.getLinearVelocity().dot(normal);
    if (into < 0.0f) {
        body.setLinearVelocity(body.getLinearVelocity() - normal * into);
    }
}
