#include "platform/physics/BulletActor.h"

#include "foundation/BackgroundTask.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/MeshEdges.h"
#include "platform/physics/NxConvexShape.h"
#include "platform/physics/NxPlaneShape.h"
#include "platform/physics/NxTriangleMeshShape.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <future>

namespace {

// The scene's steps are 1/60 s. A damping d slows a turn by max(0, 1 - d * step) per step; Bullet's damping
// b keeps (1 - b) ^ seconds of it, so the same loss per step is b = 1 - (1 - d * step) ^ 60.
btScalar bulletDamping(NxReal damping)
{
    const double perStep = std::max(0.0, 1.0 - double(damping) / 60.0);
    return static_cast<btScalar>(1.0 - std::pow(perStep, 60.0));
}

const btScalar SLEEP_LINEAR_VELOCITY = 0.15f;
const btScalar SLEEP_ANGULAR_VELOCITY = 0.14f;

// The radius of the largest sphere about a point inside a convex hull: the point's least distance to the
// planes of the hull's faces. 0 for a flat hull or a point on its surface.
btScalar innerRadiusOf(const btConvexHullComputer& hull, const btVector3& middle)
{
    btScalar radius = hull.faces.size() >= 4 ? BT_LARGE_FLOAT : 0.0f;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* edge = &hull.edges[hull.faces[f]];
        const btVector3& a = hull.vertices[edge->getSourceVertex()];
        const btVector3& b = hull.vertices[edge->getTargetVertex()];
        const btVector3& c = hull.vertices[edge->getNextEdgeOfFace()->getTargetVertex()];
        btVector3 normal = (b - a).cross(c - a);
        if (normal.length2() <= SIMD_EPSILON) {
            continue;
        }
        normal.normalize();
        radius = std::min(radius, btFabs(normal.dot(middle - a)));
    }
    return radius;
}

} // namespace

BulletActor::BulletActor(BulletScene& owner, NxU32 actorId, const NxActorDesc& desc, NxReal margin)
    : scene(owner), id(actorId), dynamic(desc.body != nullptr)
{
    userData = desc.userData;
    for (const NxShapeDesc* shapeDesc : desc.shapes) {
        addShape(*shapeDesc, margin);
    }
    placeBodyFrame();
    buildCollisionShape();
    buildBody(desc);
}

BulletActor::~BulletActor() = default;

void BulletActor::addShape(const NxShapeDesc& desc, NxReal margin)
{
    ShapeSlot slot;
    if (desc.getType() == NX_SHAPE_PLANE) {
        auto plane = std::make_unique<NxPlaneShape>(*this, static_cast<const NxPlaneShapeDesc&>(desc));
        slot.collision = std::make_unique<btStaticPlaneShape>(toBullet(plane->getNormal()), plane->getD());
        slot.shape = std::move(plane);
    } else if (desc.getType() == NX_SHAPE_CONVEX) {
        auto convex = std::make_unique<NxConvexShape>(*this, static_cast<const NxConvexShapeDesc&>(desc));
        const std::vector<NxVec3>& points = convex->getConvexMesh().getPoints();
        slot.collision = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                             static_cast<int>(sizeof(NxVec3)));
        slot.shape = std::move(convex);
    } else {
        auto mesh =
            std::make_unique<NxTriangleMeshShape>(*this, static_cast<const NxTriangleMeshShapeDesc&>(desc));
        NxTriangleMesh& data = mesh->getTriangleMesh();
        // Bullet reads the mesh's own arrays; the mesh outlives every shape that uses it.
        slot.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(data.getTriangleCount()),
            reinterpret_cast<int*>(const_cast<NxU32*>(data.getIndices().data())), 3 * sizeof(NxU32),
            static_cast<int>(data.getPoints().size()), const_cast<btScalar*>(&data.getPoints()[0].x),
            static_cast<int>(sizeof(NxVec3)));
        slot.collision = makeMeshShape(data, slot);
        slot.shape = std::move(mesh);
    }
    slot.collision->setMargin(margin);
    shapePointers.push_back(slot.shape.get());
    slots.push_back(std::move(slot));
}

// Where two triangles meet flat, a hull sliding over the seam must not meet the edge itself. The edges
// are mapped while the shape's tree is built.
std::unique_ptr<btBvhTriangleMeshShape> BulletActor::makeMeshShape(NxTriangleMesh& data, ShapeSlot& slot)
{
    if (!data.hasEdgeAngles()) {
        return std::make_unique<btBvhTriangleMeshShape>(slot.meshArray.get(), true);
    }
    slot.edges = std::make_unique<btTriangleInfoMap>();
    std::future<bool> edges = startBackgroundTask([&data, &slot] { return mapMeshEdges(data, *slot.edges); });
    auto triangles = std::make_unique<btBvhTriangleMeshShape>(slot.meshArray.get(), true);
    if (edges.get()) {
        triangles->setTriangleInfoMap(slot.edges.get());
    } else {
        slot.edges.reset();
        data.dropEdgeAngles();
    }
    return triangles;
}

// The middle of a dynamic actor's hull is the mean of the hull's corners, which lies inside it whatever
// its shape. Bullet sweeps only a body whose shape is convex itself, not a compound, so the hull is
// rebuilt about that middle, shape's offset included. Every actor of the game has one shape.
void BulletActor::placeBodyFrame()
{
    if (!dynamic || slots.size() != 1 || slots[0].shape->isConvexMesh() == nullptr) {
        return;
    }
    const btTransform local = toBullet(slots[0].shape->getLocalPose());
    std::vector<btVector3> points;
    for (const NxVec3& p : slots[0].shape->isConvexMesh()->getConvexMesh().getPoints()) {
        points.push_back(local * toBullet(p));
    }
    btConvexHullComputer hull;
    if (!points.empty()) {
        hull.compute(&points[0].x(), static_cast<int>(sizeof(btVector3)), static_cast<int>(points.size()),
                     0.0f, 0.0f);
    }
    if (hull.vertices.size() == 0) {
        return;
    }
    btVector3 middle(0.0f, 0.0f, 0.0f);
    for (int v = 0; v < hull.vertices.size(); ++v) {
        middle += hull.vertices[v];
    }
    middle /= static_cast<btScalar>(hull.vertices.size());
    auto framed = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : points) {
        framed->addPoint(p - middle, false);
    }
    framed->recalcLocalAabb();
    framed->setMargin(slots[0].collision->getMargin());
    slots[0].collision = std::move(framed);
    hullInBodyFrame = true;
    bodyFrame.setOrigin(middle);
    innerRadius = innerRadiusOf(hull, middle);
}

void BulletActor::buildCollisionShape()
{
    btCollisionShape* shape = nullptr;
    // A hull placed about the body's frame holds its shape's offset already.
    if (slots.size() == 1 && (hullInBodyFrame || slots[0].shape->getLocalPose().isIdentity())) {
        shape = slots[0].collision.get();
        compound.reset();
    } else if (!slots.empty()) {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(slots.size()));
        for (const ShapeSlot& slot : slots) {
            compound->addChildShape(toBullet(slot.shape->getLocalPose()), slot.collision.get());
        }
        shape = compound.get();
    }
    if (body) {
        body->setCollisionShape(shape);
    }
}

NxReal BulletActor::massFromDensity(NxReal density) const
{
    NxReal volume = 0.0f;
    for (const ShapeSlot& slot : slots) {
        volume += static_cast<NxConvexShape&>(*slot.shape).getConvexMesh().getVolume();
    }
    return density * volume;
}

void BulletActor::buildBody(const NxActorDesc& desc)
{
    btCollisionShape* shape = compound ? compound.get() : slots[0].collision.get();
    NxReal mass = 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic) {
        mass = desc.body->mass > 0.0f ? desc.body->mass : massFromDensity(desc.density);
        if (!(mass > 0.0f) || !std::isfinite(mass)) {
            return;
        }
        shape->calculateLocalInertia(mass, inertia);
    }
    body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body->setUserPointer(this);
    // Bullet smooths the contacts of a mesh that is the body's shape itself, not a part of a compound.
    if (shape == slots[0].collision.get() && slots[0].edges) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    updateTransform(toBullet(desc.globalPose));
    const NxMaterialIndex material = slots[0].shape->getMaterial();
    applyMaterial(material, scene.getSurface(material));
    if (dynamic) {
        body->setLinearVelocity(toBullet(desc.body->linearVelocity));
        body->setAngularVelocity(toBullet(desc.body->angularVelocity));
        body->setDamping(bulletDamping(desc.body->linearDamping), 0.0f);
        setAngularDamping(desc.body->angularDamping);
        body->setSleepingThresholds(SLEEP_LINEAR_VELOCITY, SLEEP_ANGULAR_VELOCITY);
        bodyFlags = desc.body->flags;
        enableContinuousCollision();
    }
}

// A step that moves the body by more than the sphere's radius sweeps the sphere along it, and the body
// stops where the sphere meets something it collides with: it can neither pass a wall or a thin mesh nor
// end a step deep inside one.
void BulletActor::enableContinuousCollision()
{
    if (innerRadius > 0.0f) {
        body->setCcdMotionThreshold(innerRadius);
        body->setCcdSweptSphereRadius(innerRadius);
    }
}

NxScene& BulletActor::getScene() const
{
    return scene;
}

btTransform BulletActor::actorTransform() const
{
    return body->getWorldTransform() * bodyFrame.inverse();
}

NxVec3 BulletActor::getGlobalPosition() const
{
    return toNx(actorTransform().getOrigin());
}

NxMat33 BulletActor::getGlobalOrientation() const
{
    return toNx(body->getWorldTransform().getBasis());
}

NxMat34 BulletActor::getGlobalPose() const
{
    return toNx(actorTransform());
}

void BulletActor::setGlobalPosition(const NxVec3& position)
{
    btTransform transform = actorTransform();
    transform.setOrigin(toBullet(position));
    updateTransform(transform);
}

// A hull turned where it stands against a wall does not reach through it.
void BulletActor::setGlobalOrientation(const NxMat33& orientation)
{
    btTransform transform = actorTransform();
    transform.setBasis(toBullet(orientation));
    updateTransform(transform);
    if (innerRadius > 0.0f && body->isInWorld()) {
        scene.getWorld().keepOutOfPlanes(*body);
    }
}

void BulletActor::setGlobalPose(const NxMat34& pose)
{
    updateTransform(toBullet(pose));
}

void BulletActor::updateTransform(const btTransform& actor)
{
    const btTransform transform = actor * bodyFrame;
    body->setWorldTransform(transform);
    body->setInterpolationWorldTransform(transform);
    if (body->isInWorld()) {
        scene.getWorld().updateSingleAabb(body.get());
    }
}

void BulletActor::setMass(NxReal mass)
{
    if (!dynamic || !(mass > 0.0f) || !std::isfinite(mass)) {
        return;
    }
    const btScalar oldMass = 1.0f / body->getInvMass();
    const btVector3 inertia = toBullet(getMassSpaceInertiaTensor()) * (mass / oldMass);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
}

NxReal BulletActor::getMass() const
{
    return dynamic ? 1.0f / body->getInvMass() : 0.0f;
}

NxVec3 BulletActor::getMassSpaceInertiaTensor() const
{
    if (!dynamic) {
        return NxVec3();
    }
    const btVector3& inverse = body->getInvInertiaDiagLocal();
    const auto invert = [](btScalar v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return NxVec3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
}

void BulletActor::addForce(const NxVec3& force, NxForceMode mode, bool wakeup)
{
    if (!dynamic || !force.isFinite()) {
        return;
    }
    switch (mode) {
    case NX_FORCE:
        scene.queueForce(*this, force);
        break;
    case NX_ACCELERATION:
        scene.queueForce(*this, force * getMass());
        break;
    case NX_IMPULSE:
        body->applyCentralImpulse(toBullet(force));
        break;
    case NX_VELOCITY_CHANGE:
        body->setLinearVelocity(body->getLinearVelocity() + toBullet(force));
        break;
    }
    if (wakeup) {
        wakeUp();
    }
}

void BulletActor::setLinearVelocity(const NxVec3& velocity)
{
    if (dynamic && velocity.isFinite()) {
        body->setLinearVelocity(toBullet(velocity));
    }
}

NxVec3 BulletActor::getLinearVelocity() const
{
    return toNx(body->getLinearVelocity());
}

void BulletActor::setAngularVelocity(const NxVec3& velocity)
{
    if (dynamic && velocity.isFinite()) {
        body->setAngularVelocity(toBullet(velocity));
    }
}

NxVec3 BulletActor::getAngularVelocity() const
{
    return toNx(body->getAngularVelocity());
}

void BulletActor::setAngularDamping(NxReal damping)
{
    if (dynamic && damping >= 0.0f) {
        angularDamping = damping;
        const btScalar bullet = bulletDamping(damping);
        body->setDamping(body->getLinearDamping(), bullet);
        // A body that contacts cannot turn is one the solver may not turn either: were its inertia left
        // in, a contact off its centre would spend part of its impulse on a turn that never happens, and
        // a hull resting on one point of a plane would sink.
        body->setAngularFactor(bullet >= 1.0f ? 0.0f : 1.0f);
    }
}

void BulletActor::raiseBodyFlag(NxBodyFlag flag)
{
    bodyFlags |= flag;
    applyBodyFlags();
}

void BulletActor::clearBodyFlag(NxBodyFlag flag)
{
    bodyFlags &= ~NxU32(flag);
    applyBodyFlags();
}

void BulletActor::applyBodyFlags()
{
    if (!dynamic) {
        return;
    }
    if (bodyFlags & NX_BF_DISABLE_GRAVITY) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(scene.getWorld().getGravity());
    }
}

bool BulletActor::isSleeping() const
{
    return dynamic && !body->isActive();
}

void BulletActor::wakeUp()
{
    if (dynamic) {
        body->activate(true);
    }
}

void BulletActor::releaseShape(NxShape& shape)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].shape.get() != &shape) {
            continue;
        }
        const bool wasInWorld = body->isInWorld();
        if (wasInWorld) {
            scene.getWorld().removeRigidBody(body.get());
        }
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
        shapePointers.erase(shapePointers.begin() + static_cast<std::ptrdiff_t>(i));
        buildCollisionShape();
        // An actor without shapes touches nothing, so it leaves the world until it is released.
        if (wasInWorld && !slots.empty()) {
            scene.getWorld().addRigidBody(body.get());
            applyBodyFlags();
        }
        return;
    }
}

void BulletActor::applyMaterial(NxMaterialIndex index, const NxMaterial& material)
{
    if (!slots.empty() && slots[0].shape->getMaterial() == index) {
        body->setRestitution(material.getRestitution());
        body->setFriction(material.getDynamicFriction());
        restitutionCombine = material.getRestitutionCombineMode();
    }
}
