/*
 * Runs a scene on a Bullet dynamics world: actors, materials, contact-pair flags and group
 * collision flags are kept here and handed to Bullet as bodies, surfaces and a broadphase filter.
 * simulate only adds elapsed time; fetchResults turns that time into steps, runs each with queued
 * forces and the user's step report, and collects touching pairs through Bullet's tick callback.
 * After the steps, start, touch and end reports are worked out against the previous fetch and
 * delivered to the user's contact report. Ray casts use Bullet's all-hits test over a length cut
 * to the extent of the scene.
 */
#include "platform/physics/BulletScene.h"

#include "platform/physics/BulletConversions.h"
#include "platform/physics/BulletPhysicsSDK.h"
#include "platform/physics/NxPlaneShape.h"
#include "platform/physics/NxUserContactReport.h"
#include "platform/physics/NxUserStepReport.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The smaller id goes low, so both orders of a pair give one key: ids 7 and 3 give (7 << 32) | 3.
NxU64 pairKey(const BulletActor& a, const BulletActor& b)
{
    const NxU32 low = std::min(a.getId(), b.getId());
    const NxU32 high = std::max(a.getId(), b.getId());
    return (NxU64(high) << 32) | low;
}

// Bodies of this scene carry their actor as user pointer; objects of a plain world carry none and
// give null.
BulletActor* actorOf(const btCollisionObject* object)
{
    return static_cast<BulletActor*>(object->getUserPointer());
}

// Bullet asks this of every world in the process, also of a plain one whose bodies are no actors of ours:
// those combine by the mean.
NxCombineMode restitutionCombineOf(const btCollisionObject* object)
{
    const BulletActor* actor = actorOf(object);
    return actor != nullptr ? actor->getRestitutionCombineMode() : NX_CM_AVERAGE;
}

// Touching surfaces bounce by the mean of their restitutions unless either material asks for another
// combination, not by Bullet's product.
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    const btScalar first = a->getRestitution();
    const btScalar second = b->getRestitution();
    // The mode with the larger enum value wins between the two; AVERAGE and any mode not listed
    // give the mean, so 0.2 and 0.6 bounce with 0.4.
    switch (std::max(restitutionCombineOf(a), restitutionCombineOf(b))) {
    case NX_CM_MIN:
        return std::min(first, second);
    case NX_CM_MULTIPLY:
        return first * second;
    case NX_CM_MAX:
        return std::max(first, second);
    default:
        return 0.5f * (first + second);
    }
}

btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    // Replaces Bullet's product: frictions 0.4 and 0.8 give 0.6.
    return 0.5f * (a->getFriction() + b->getFriction());
}

// A contact with a triangle of a mesh takes the triangle's face normal where the mesh is flat across the
// triangle's edge.
bool smoothMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                       int firstIndex, const btCollisionObjectWrapper* second, int secondPart,
                       int secondIndex)
{
    // Whichever side is the triangle, its wrapper goes first to btAdjustInternalEdgeContacts
    // together with its own part and index.
    if (second->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex);
    } else if (first->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, first, second, firstPart, firstIndex);
    }
    return true;
}

// Used for material 0, which exists from the scene's creation so getSurface always has a fallback.
const NxMaterialDesc DEFAULT_MATERIAL = {0.0f, 0.5f, 0.5f};

} // namespace

BulletScene::BulletScene(BulletPhysicsSDK& owner, const NxSceneDesc& sceneDesc)
    : sdk(owner), desc(sceneDesc), configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<BulletWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                          configuration.get()))
{
    // These Bullet hooks are process-wide globals, so every scene sets the same functions; Bullet
    // calls the contact-added one only for objects flagged for custom material callbacks.
    gCalculateCombinedRestitutionCallback = combinedRestitution;
    gCalculateCombinedFrictionCallback = meanFriction;
    gContactAddedCallback = smoothMeshContact;
    world->setGravity(toBullet(desc.gravity));
    // onStep gets this scene back as the world's user info after each internal step.
    world->setInternalTickCallback(onStep, this);
    // Every group starts out colliding with every group.
    std::fill(std::begin(groupFilter.collides), std::end(groupFilter.collides), ~NxU32(0));
    world->getPairCache()->setOverlapFilterCallback(&groupFilter);
    materials.push_back(std::make_unique<BulletMaterial>(*this, 0, DEFAULT_MATERIAL));
}

BulletScene::~BulletScene()
{
    // Releasing the last actor each time makes the swap-remove a plain pop.
    while (!actors.empty()) {
        releaseActor(*actors.back());
    }
}

NxPhysicsSDK& BulletScene::getPhysicsSDK()
{
    return sdk;
}

NxActor* BulletScene::createActor(const NxActorDesc& actorDesc)
{
    if (!actorDesc.isValid()) {
        return nullptr;
    }
    // The actor takes the current skin width as its margin; a failed build is destroyed by the
    // unique_ptr and uses up no id.
    auto actor =
        std::make_unique<BulletActor>(*this, nextActorId, actorDesc, sdk.getParameter(NX_SKIN_WIDTH));
    if (!actor->isBuilt()) {
        return nullptr;
    }
    ++nextActorId;
    // The body joins the world before applyBodyFlags, since adding it resets its gravity to the
    // world's.
    world->addRigidBody(&actor->getBody());
    actor->applyBodyFlags();
    actor->sceneIndex = actors.size();
    actors.push_back(actor.get());
    // From here the scene owns the actor through the raw pointer in actors; releaseActor deletes
    // it.
    return actor.release();
}

void BulletScene::releaseActor(NxActor& nxActor)
{
    BulletActor& actor = static_cast<BulletActor&>(nxActor);
    // Erasing pairs first leaves no pair pointing at the deleted actor; erasePair also removes the
    // key from this set, so the loop ends.
    while (!actor.pairKeys.empty()) {
        erasePair(*actor.pairKeys.begin());
    }
    // Dropping the actor from the queued forces keeps later steps of this fetch from touching it
    // after deletion.
    forcedActors.erase(std::remove(forcedActors.begin(), forcedActors.end(), &actor), forcedActors.end());
    if (actor.isInWorld()) {
        world->removeRigidBody(&actor.getBody());
    }
    // Swap-remove keeps the list dense; its order is not part of the interface.
    NxActor* last = actors.back();
    // Example: releasing index 1 of [A, B, C] moves C to index 1 and leaves [A, C]; releasing the
    // last one overwrites itself before the pop.
    actors[actor.sceneIndex] = last;
    static_cast<BulletActor*>(last)->sceneIndex = actor.sceneIndex;
    actors.pop_back();
    delete &actor;
}

NxMaterial* BulletScene::createMaterial(const NxMaterialDesc& materialDesc)
{
    // Refused once there are more than 0xffff materials, so the last index handed out is 0xffff.
    if (!materialDesc.isValid() || materials.size() > 0xffff) {
        return nullptr;
    }
    const NxMaterialIndex index = static_cast<NxMaterialIndex>(materials.size());
    materials.push_back(std::make_unique<BulletMaterial>(*this, index, materialDesc));
    return materials.back().get();
}

NxMaterial* BulletScene::getMaterialFromIndex(NxMaterialIndex index)
{
    return index < materials.size() ? materials[index].get() : nullptr;
}

const NxMaterial& BulletScene::getSurface(NxMaterialIndex index) const
{
    // An unknown index falls back to material 0, which always exists.
    return *materials[index < materials.size() ? index : 0];
}

void BulletScene::onMaterialChanged(NxMaterialIndex index)
{
    for (NxActor* actor : actors) {
        // Every actor is told; applyMaterial itself checks whether its surface uses this index.
        static_cast<BulletActor*>(actor)->applyMaterial(index, getSurface(index));
    }
}

void BulletScene::setActorPairFlags(NxActor& nxFirst, NxActor& nxSecond, NxU32 flags)
{
    BulletActor& first = static_cast<BulletActor&>(nxFirst);
    BulletActor& second = static_cast<BulletActor&>(nxSecond);
    const NxU64 key = pairKey(first, second);
    // Zero flags, or an actor paired with itself, remove the entry instead of storing one.
    if (flags == 0 || &first == &second) {
        erasePair(key);
        return;
    }
    // Replaces any earlier entry for the pair; both actors record the key so that releasing either
    // erases it.
    pairs[key] = Pair{&first, &second, flags, false, 0};
    first.pairKeys.insert(key);
    second.pairKeys.insert(key);
}

NxU32 BulletScene::getActorPairFlags(NxActor& first, NxActor& second) const
{
    const auto found =
        pairs.find(pairKey(static_cast<BulletActor&>(first), static_cast<BulletActor&>(second)));
    return found != pairs.end() ? found->second.flags : 0;
}

void BulletScene::erasePair(NxU64 key)
{
    const auto found = pairs.find(key);
    if (found == pairs.end()) {
        return;
    }
    // The actors' own key sets are trimmed along with the map, keeping both sides in step.
    found->second.first->pairKeys.erase(key);
    found->second.second->pairKeys.erase(key);
    pairs.erase(found);
}

void BulletScene::setGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2, bool enable)
{
    // Out-of-range groups are left out of the table; the filter lets them collide with everything.
    if (group1 >= GROUP_COUNT || group2 >= GROUP_COUNT) {
        return;
    }
    NxU32* const collides = groupFilter.collides;
    const NxU32 bit1 = NxU32(1) << group1;
    const NxU32 bit2 = NxU32(1) << group2;
    // Kept symmetric: disabling groups 3 and 5 clears bit 5 of collides[3] and bit 3 of
    // collides[5].
    collides[group1] = enable ? collides[group1] | bit2 : collides[group1] & ~bit2;
    collides[group2] = enable ? collides[group2] | bit1 : collides[group2] & ~bit1;
}

bool BulletScene::getGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2) const
{
    return group1 < GROUP_COUNT && group2 < GROUP_COUNT && (groupFilter.collides[group1] >> group2 & 1) != 0;
}

// An actor's group is its first shape's: every actor of the game has one shape.
bool BulletScene::GroupFilter::needBroadphaseCollision(btBroadphaseProxy* first,
                                                       btBroadphaseProxy* second) const
{
    // Bullet's own group and mask test still applies first; only pairs passing it are checked
    // against the actors' groups.
    if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0 ||
        (second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0) {
        return false;
    }
    const BulletActor* a = actorOf(static_cast<const btCollisionObject*>(first->m_clientObject));
    const BulletActor* b = actorOf(static_cast<const btCollisionObject*>(second->m_clientObject));
    // Objects without an actor or without shapes are not filtered by group.
    if (a == nullptr || b == nullptr || a->getNbShapes() == 0 || b->getNbShapes() == 0) {
        return true;
    }
    const NxCollisionGroup groupA = a->getShapes()[0]->getGroup();
    const NxCollisionGroup groupB = b->getShapes()[0]->getGroup();
    return groupA >= GROUP_COUNT || groupB >= GROUP_COUNT || (collides[groupA] >> groupB & 1) != 0;
}

void BulletScene::setGravity(const NxVec3& gravity)
{
    // Kept in the description so getGravity returns it unchanged.
    desc.gravity = gravity;
    world->setGravity(toBullet(gravity));
    for (NxActor* actor : actors) {
        BulletActor& bullet = *static_cast<BulletActor*>(actor);
        // Static actors and those with gravity disabled keep their own gravity; the new value
        // reaches only the rest.
        if (bullet.isDynamic() && !bullet.readBodyFlag(NX_BF_DISABLE_GRAVITY)) {
            bullet.getBody().setGravity(toBullet(gravity));
        }
    }
}

NxVec3 BulletScene::getGravity() const
{
    return desc.gravity;
}

void BulletScene::queueForce(BulletActor& actor, const NxVec3& force)
{
    // Bullet clears a body's forces after each step.
    if (reportingStep) {
        // During the step report the step is about to run, so the force goes on the body directly
        // and lasts just that step.
        actor.getBody().applyCentralForce(toBullet(force));
        return;
    }
    // An actor joins forcedActors with its first force of the fetch; later forces add into
    // pendingForce.
    if (actor.pendingForce.isZero()) {
        forcedActors.push_back(&actor);
    }
    actor.pendingForce = actor.pendingForce + force;
}

void BulletScene::simulate(NxReal elapsedTime)
{
    // Time that is not finite or not positive is ignored, but the scene is still marked as
    // simulating so the next fetch runs.
    if (std::isfinite(elapsedTime) && elapsedTime > 0.0f) {
        elapsedPending += elapsedTime;
    }
    simulating = true;
}

bool BulletScene::fetchResults(NxSimulationStatus, bool, NxU32* errorState)
{
    if (errorState != nullptr) {
        *errorState = 0;
    }
    // Without a simulate call since the last fetch nothing runs and false is returned; the status
    // and blocking arguments are not used.
    if (!simulating) {
        return false;
    }
    simulating = false;
    ++fetchCount;
    // touchedKeys is refilled by collectTouches during this fetch's steps.
    touchedKeys.clear();
    const int steps = stepsToRun();
    // Remembered for getTiming's sub-step count.
    stepsFetched = static_cast<NxU32>(steps);
    for (int i = 0; i < steps; ++i) {
        runStep();
    }
    // Queued forces lasted for every step of this fetch and are cleared only now.
    for (BulletActor* actor : forcedActors) {
        actor->pendingForce = NxVec3();
    }
    forcedActors.clear();
    // Reports are worked out in full before any is delivered, so user code run by a report cannot
    // disturb the touch bookkeeping.
    deliver(pendingReports());
    return true;
}

void BulletScene::getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method,
                            NxU32* numSubSteps) const
{
    maxTimestep = desc.maxTimestep;
    maxIter = desc.maxIter;
    method = desc.timeStepMethod;
    if (numSubSteps != nullptr) {
        *numSubSteps = stepsFetched;
    }
}

// Fixed steps: the time beyond maxIter steps is dropped, so a long pause costs at most maxIter steps.
int BulletScene::stepsToRun()
{
    // All pending time is consumed here.
    const double elapsed = elapsedPending;
    elapsedPending = 0.0;
    if (desc.timeStepMethod == NX_TIMESTEP_VARIABLE) {
        // Variable stepping runs one step of all the pending time, which runStep reads back from
        // timeCarried.
        timeCarried = elapsed;
        return elapsed > 0.0 ? 1 : 0;
    }
    const double step = desc.maxTimestep;
    const double total = timeCarried + elapsed;
    // Example with steps of 1/60 s and maxIter 8: 0.005 carried plus 0.03 elapsed gives 0.035, so
    // 2 steps run and about 0.0017 s is carried; 1 s elapsed gives 60 whole steps, more than 8, so
    // 8 run.
    const double whole = std::floor(total / step);
    if (whole > double(desc.maxIter)) {
        // Nothing of the dropped time is carried either, so the steps after a long wait (the first
        // one covers the whole run of the clock) do not depend on when the wait ended.
        timeCarried = 0.0;
        return static_cast<int>(desc.maxIter);
    }
    timeCarried = total - whole * step;
    return static_cast<int>(whole);
}

void BulletScene::runStep()
{
    // In variable mode a fetch with no time runs no step, so timeCarried is positive whenever this
    // runs.
    const btScalar step =
        desc.timeStepMethod == NX_TIMESTEP_VARIABLE ? btScalar(timeCarried) : btScalar(desc.maxTimestep);
    if (desc.userStepReport != nullptr) {
        // The flag routes forces added by the report straight to the body for this step.
        reportingStep = true;
        desc.userStepReport->onStep(step);
        reportingStep = false;
    }
    // Reapplied on every step because Bullet clears forces after each one.
    for (BulletActor* actor : forcedActors) {
        actor->getBody().applyCentralForce(toBullet(actor->pendingForce));
    }
    // maxSubSteps 0 makes Bullet take exactly one step of the given length, with no interpolation
    // or carried time of its own.
    world->stepSimulation(step, 0);
}

void BulletScene::onStep(btDynamicsWorld* world, btScalar)
{
    // Runs after each internal step, so touches are gathered every step rather than only at the
    // end of the fetch.
    static_cast<BulletScene*>(world->getWorldUserInfo())->collectTouches();
}

void BulletScene::collectTouches()
{
    // With no registered pairs there is nothing to report, so manifolds are not scanned.
    if (pairs.empty()) {
        return;
    }
    // A contact counts as touching within the skin width, so bodies resting just apart still
    // touch.
    const btScalar touchDistance = sdk.getParameter(NX_SKIN_WIDTH);
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        bool touching = false;
        for (int c = 0; c < manifold->getNumContacts() && !touching; ++c) {
            touching = manifold->getContactPoint(c).getDistance() <= touchDistance;
        }
        if (!touching) {
            continue;
        }
        const auto found =
            pairs.find(pairKey(*actorOf(manifold->getBody0()), *actorOf(manifold->getBody1())));
        // Stamping touchedInFetch with the fetch number lists each pair once per fetch, however
        // many steps or manifolds it touches in.
        if (found != pairs.end() && found->second.touchedInFetch != fetchCount) {
            found->second.touchedInFetch = fetchCount;
            touchedKeys.push_back(found->first);
        }
    }
}

std::vector<BulletScene::Report> BulletScene::pendingReports()
{
    std::vector<Report> reports;
    // Pairs that touched in the previous fetch but not in this one end their touch; pairs erased
    // since are skipped.
    for (const NxU64 key : touchingKeys) {
        const auto found = pairs.find(key);
        if (found != pairs.end() && found->second.touchedInFetch != fetchCount) {
            found->second.touching = false;
            if (found->second.flags & NX_NOTIFY_ON_END_TOUCH) {
                reports.push_back({key, NX_NOTIFY_ON_END_TOUCH});
            }
        }
    }
    for (const NxU64 key : touchedKeys) {
        Pair& pair = pairs.find(key)->second;
        // Start is sent only when the pair was not touching before; touch is sent in every fetch
        // it touches in.
        const NxU32 events =
            (pair.touching ? 0 : pair.flags & NX_NOTIFY_ON_START_TOUCH) | (pair.flags & NX_NOTIFY_ON_TOUCH);
        pair.touching = true;
        if (events != 0) {
            reports.push_back({key, events});
        }
    }
    // The next fetch compares against this fetch's touching pairs.
    touchingKeys = touchedKeys;
    return reports;
}

// A report may release actors; pairs gone by then are not reported.
void BulletScene::deliver(const std::vector<Report>& reports)
{
    // Without a contact report the reports are dropped; the touch state was already updated by
    // pendingReports.
    if (desc.userContactReport == nullptr) {
        return;
    }
    for (const Report& report : reports) {
        const auto found = pairs.find(report.key);
        if (found == pairs.end()) {
            continue;
        }
        NxContactPair pair;
        pair.actors[0] = found->second.first;
        pair.actors[1] = found->second.second;
        desc.userContactReport->onContactNotify(pair, report.events);
    }
}

// How far a ray must reach to pass every actor: beyond the farthest corner of every finite bound, and
// beyond the point where it meets each plane.
NxReal BulletScene::rayReach(const NxVec3& origin, const NxVec3& direction) const
{
    double reach = 0.0;
    for (NxActor* nxActor : actors) {
        BulletActor& actor = *static_cast<BulletActor*>(nxActor);
        if (!actor.isInWorld()) {
            continue;
        }
        // Only the first shape of each actor decides between a plane and a bounded body.
        NxShape* shape = actor.getShapes()[0];
        if (NxPlaneShape* plane = shape->isPlane()) {
            const double along = plane->getNormal().dot(direction);
            // For a plane n·x = d the ray meets it at t = (d − n·o) / (n·dir); a ray parallel to
            // the plane (along 0) or meeting it short of the current reach leaves reach unchanged.
            const double t = (plane->getD() - plane->getNormal().dot(origin)) / along;
            reach = along != 0.0 && t > reach ? t : reach;
            continue;
        }
        btVector3 low, high;
        actor.getBody().getAabb(low, high);
        double squared = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const double o = toBullet(origin)[axis];
            // The farthest corner's offset on each axis is the larger distance from the origin to
            // the box's two sides: origin 0 with bounds −2..5 gives 5.
            const double far = std::max(std::fabs(o - low[axis]), std::fabs(o - high[axis]));
            squared += far * far;
        }
        reach = std::max(reach, std::sqrt(squared));
    }
    // One unit is added so the ray ends past the farthest surface rather than on it.
    return static_cast<NxReal>(reach + 1.0);
}

NxU32 BulletScene::raycastAllShapes(const NxRay& worldRay, NxUserRaycastReport& report,
                                    NxShapesType shapesType, NxU32, NxReal maxDist, NxU32,
                                    const NxGroupsMask*, NxShape**)
{
    NxVec3 direction = worldRay.dir;
    // normalize returns the length, so a zero direction is refused; a NaN maxDist fails the
    // comparison too.
    if (!worldRay.orig.isFinite() || !direction.isFinite() || direction.normalize() == 0.0f ||
        !(maxDist > 0.0f)) {
        return 0;
    }
    // The ray is cut to the scene's reach so Bullet gets a finite segment even for an infinite
    // maxDist.
    const NxReal length = std::min(maxDist, rayReach(worldRay.orig, direction));
    const btVector3 from = toBullet(worldRay.orig);
    const btVector3 to = toBullet(worldRay.orig + direction * length);
    btCollisionWorld::AllHitsRayResultCallback hits(from, to);
    world->rayTest(from, to, hits);

    std::vector<int> order(static_cast<std::size_t>(hits.m_hitFractions.size()));
    std::iota(order.begin(), order.end(), 0);
    // Bullet's all-hits results are not ordered by distance, so hits are sorted by fraction to
    // report the nearest first.
    std::sort(order.begin(), order.end(),
              [&hits](int a, int b) { return hits.m_hitFractions[a] < hits.m_hitFractions[b]; });
    // A mesh or plane can be hit on several of its triangles; each shape counts once, at its nearest hit.
    std::vector<const btCollisionObject*> seen;
    NxU32 reported = 0;
    for (const int i : order) {
        const btCollisionObject* object = hits.m_collisionObjects[i];
        BulletActor& actor = *actorOf(object);
        const NxShapesType kind = actor.isDynamic() ? NX_DYNAMIC_SHAPES : NX_STATIC_SHAPES;
        // A hit of a kind not asked for is skipped without marking its object seen.
        if ((shapesType & kind) == 0 || std::find(seen.begin(), seen.end(), object) != seen.end()) {
            continue;
        }
        seen.push_back(object);
        NxRaycastHit hit;
        hit.shape = actor.getShapes()[0];
        // The fraction is along the cut ray: 0.25 of a 100-unit ray gives 25.
        hit.distance = hits.m_hitFractions[i] * length;
        hit.worldImpact = worldRay.orig + direction * hit.distance;
        hit.worldNormal = toNx(hits.m_hitNormalWorld[i]);
        hit.materialIndex = hit.shape->getMaterial();
        // The hit for which onHit returns false is still counted before the loop stops.
        ++reported;
        if (!report.onHit(hit)) {
            break;
        }
    }
    return reported;
}
