// NxScene over one Bullet world. simulate() only takes the elapsed time; fetchResults() runs the fixed steps
// on the caller's thread, telling the step report before each, gathering the registered pairs that touch
// in any step, and reports each touching pair once before it returns.
#pragma once

#include "platform/physics/BulletActor.h"
#include "platform/physics/BulletMaterial.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxSceneDesc.h"

#include <memory>
#include <unordered_map>
#include <vector>

class BulletPhysicsSDK;

class BulletScene : public NxScene {
public:
    BulletScene(BulletPhysicsSDK& owner, const NxSceneDesc& desc);
    ~BulletScene() override;

    NxPhysicsSDK& getPhysicsSDK() override;
    NxActor* createActor(const NxActorDesc& desc) override;
    void releaseActor(NxActor& actor) override;
    NxU32 getNbActors() const override { return static_cast<NxU32>(actors.size()); }
    NxActor** getActors() override { return actors.data(); }

    NxMaterial* createMaterial(const NxMaterialDesc& desc) override;
    NxMaterial* getMaterialFromIndex(NxMaterialIndex index) override;

    void setActorPairFlags(NxActor& first, NxActor& second, NxU32 flags) override;
    NxU32 getActorPairFlags(NxActor& first, NxActor& second) const override;

    void setGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2, bool enable) override;
    bool getGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2) const override;

    void setGravity(const NxVec3& gravity) override;
    NxVec3 getGravity() const override;

    void simulate(NxReal elapsedTime) override;
    bool flushStream() override { return true; }
    bool fetchResults(NxSimulationStatus status, bool block, NxU32* errorState) override;
    void getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method,
                   NxU32* numSubSteps) const override;

    NxU32 raycastAllShapes(const NxRay& worldRay, NxUserRaycastReport& report, NxShapesType shapesType,
                           NxU32 groups, NxReal maxDist, NxU32 hintFlags, const NxGroupsMask* groupsMask,
                           NxShape** cache) override;

    BulletWorld& getWorld() { return *world; }
    const NxMaterial& getSurface(NxMaterialIndex index) const;
    void onMaterialChanged(NxMaterialIndex index);
    void queueForce(BulletActor& actor, const NxVec3& force);

private:
    struct Pair {
        BulletActor* first;
        BulletActor* second;
        NxU32 flags;
        bool touching;
        NxU32 touchedInFetch;
    };
    struct Report {
        NxU64 key;
        NxU32 events;
    };

    static constexpr NxCollisionGroup GROUP_COUNT = 32;
    // Bodies pair in the broadphase only when their groups collide, and as Bullet's own filter lets them.
    struct GroupFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
        // Bit g of entry f: groups f and g collide.
        NxU32 collides[GROUP_COUNT];
    };

    static void onStep(btDynamicsWorld* world, btScalar timeStep);
    void collectTouches();
    int stepsToRun();
    void runStep();
    std::vector<Report> pendingReports();
    void deliver(const std::vector<Report>& reports);
    void erasePair(NxU64 key);
    NxReal rayReach(const NxVec3& origin, const NxVec3& direction) const;

    BulletPhysicsSDK& sdk;
    NxSceneDesc desc;
    // Before the broadphase and the world, which point at it: members go in reverse order, so it is gone
    // only after them.
    GroupFilter groupFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<BulletWorld> world;
    std::vector<std::unique_ptr<BulletMaterial>> materials;
    std::vector<NxActor*> actors;
    NxU32 nextActorId = 1;
    std::vector<BulletActor*> forcedActors;
    std::unordered_map<NxU64, Pair> pairs;
    std::vector<NxU64> touchedKeys;
    std::vector<NxU64> touchingKeys;
    NxU32 fetchCount = 0;
    NxU32 stepsFetched = 0;
    bool simulating = false;
    // While the step report runs: a force added then acts on the coming step alone.
    bool reportingStep = false;
    double elapsedPending = 0.0;
    double timeCarried = 0.0;
};
