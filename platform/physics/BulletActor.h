// NxActor over one Bullet rigid body. Static actors are bodies of mass 0. The scene owns its actors.
// A dynamic actor of convex shapes moves fast without passing through what it meets: its body sweeps a
// sphere inside its hull along each step's motion (Bullet's continuous collision), and so that the sphere
// sits in the hull's middle, the body's own frame lies there rather than at the actor's origin.
#pragma once

#include "platform/physics/NxActor.h"
#include "platform/physics/NxActorDesc.h"
#include "platform/physics/NxMaterial.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_set>
#include <vector>

class BulletScene;
class NxTriangleMesh;

class BulletActor : public NxActor {
public:
    // Check isBuilt() afterwards: a dynamic actor without mass is not built.
    BulletActor(BulletScene& owner, NxU32 actorId, const NxActorDesc& desc, NxReal margin);
    ~BulletActor() override;

    bool isBuilt() const { return body != nullptr; }
    NxU32 getId() const { return id; }
    btRigidBody& getBody() const { return *body; }
    bool isInWorld() const { return body->isInWorld(); }
    // Index in the scene's actor list, kept by the scene.
    std::size_t sceneIndex = 0;
    // Keys of the contact pairs this actor belongs to, kept by the scene.
    std::unordered_set<NxU64> pairKeys;
    // Force of NX_FORCE calls made between fetches, applied in every step of the next fetch.
    NxVec3 pendingForce;

    NxScene& getScene() const override;
    bool isDynamic() const override { return dynamic; }

    NxVec3 getGlobalPosition() const override;
    NxMat33 getGlobalOrientation() const override;
    NxMat34 getGlobalPose() const override;
    void setGlobalPosition(const NxVec3& position) override;
    void setGlobalOrientation(const NxMat33& orientation) override;
    void setGlobalPose(const NxMat34& pose) override;

    void setMass(NxReal mass) override;
    NxReal getMass() const override;
    NxVec3 getMassSpaceInertiaTensor() const override;
    void addForce(const NxVec3& force, NxForceMode mode, bool wakeup) override;
    void setLinearVelocity(const NxVec3& velocity) override;
    NxVec3 getLinearVelocity() const override;
    void setAngularVelocity(const NxVec3& velocity) override;
    NxVec3 getAngularVelocity() const override;
    void setAngularDamping(NxReal damping) override;
    NxReal getAngularDamping() const override { return angularDamping; }
    void raiseBodyFlag(NxBodyFlag flag) override;
    void clearBodyFlag(NxBodyFlag flag) override;
    bool readBodyFlag(NxBodyFlag flag) const override { return (bodyFlags & flag) != 0; }
    bool isSleeping() const override;
    void wakeUp() override;

    NxU32 getNbShapes() const override { return static_cast<NxU32>(shapePointers.size()); }
    NxShape* const* getShapes() const override { return shapePointers.data(); }
    void releaseShape(NxShape& shape) override;

    // Gravity follows the body flags; adding the body to the world gives it the world's gravity again.
    void applyBodyFlags();
    // Applies a material's current values when this actor's surface uses it.
    void applyMaterial(NxMaterialIndex index, const NxMaterial& material);
    NxCombineMode getRestitutionCombineMode() const { return restitutionCombine; }

private:
    struct ShapeSlot {
        std::unique_ptr<NxShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        // A mesh's edge information, read by its shape: declared first, so it goes last.
        std::unique_ptr<btTriangleInfoMap> edges;
        std::unique_ptr<btCollisionShape> collision;
    };

    void addShape(const NxShapeDesc& desc, NxReal margin);
    static std::unique_ptr<btBvhTriangleMeshShape> makeMeshShape(NxTriangleMesh& data, ShapeSlot& slot);
    NxReal massFromDensity(NxReal density) const;
    void buildBody(const NxActorDesc& desc);
    void buildCollisionShape();
    void placeBodyFrame();
    void enableContinuousCollision();
    // The actor's pose, and the body's transform set from it.
    btTransform actorTransform() const;
    void updateTransform(const btTransform& actor);

    BulletScene& scene;
    NxU32 id;
    bool dynamic;
    NxReal angularDamping = 0.0f;
    NxU32 bodyFlags = 0;
    NxCombineMode restitutionCombine = NX_CM_AVERAGE;
    std::vector<ShapeSlot> slots;
    std::vector<NxShape*> shapePointers;
    // The body's frame within the actor's: identity, or a move to the middle of a dynamic hull.
    btTransform bodyFrame = btTransform::getIdentity();
    bool hullInBodyFrame = false;
    // Radius of the sphere that fits in the hull about that middle; 0 for no continuous collision.
    btScalar innerRadius = 0.0f;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
};
