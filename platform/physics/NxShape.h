// One shape of an actor. The kind-specific queries give the derived shape or null.
#pragma once

#include "platform/physics/NxShapeDesc.h"

class NxActor;
class NxConvexShape;
class NxTriangleMeshShape;
class NxPlaneShape;

class NxShape {
public:
    virtual ~NxShape() {}

    NxActor& getActor() const { return actor; }
    NxShapeType getType() const { return type; }
    const NxMat34& getLocalPose() const { return localPose; }
    NxMaterialIndex getMaterial() const { return materialIndex; }
    NxCollisionGroup getGroup() const { return group; }

    // These give null here; each derived shape overrides its own query to return itself, so
    // callers test a shape's kind without a cast.
    virtual NxConvexShape* isConvexMesh() { return nullptr; }
    virtual NxTriangleMeshShape* isTriangleMesh() { return nullptr; }
    virtual NxPlaneShape* isPlane() { return nullptr; }

protected:
    // Only derived shapes construct one. The descriptor's fields are copied, so later changes to
    // the descriptor do not reach the shape.
    NxShape(NxActor& owner, const NxShapeDesc& desc)
        : actor(owner), type(desc.getType()), localPose(desc.localPose), materialIndex(desc.materialIndex),
          group(desc.group)
    {
    }
    // A shape is bound to one actor by reference and may hold a mesh reference, so it cannot be
    // copied.
    NxShape(const NxShape&) = delete;
    NxShape& operator=(const NxShape&) = delete;

private:
    NxActor& actor;
    NxShapeType type;
    NxMat34 localPose;
    NxMaterialIndex materialIndex;
    NxCollisionGroup group;
};
