// A shape of a convex mesh; it holds a reference on the mesh while it lives.
#pragma once

#include "platform/physics/NxConvexMesh.h"
#include "platform/physics/NxConvexShapeDesc.h"
#include "platform/physics/NxShape.h"

class NxConvexShape : public NxShape {
public:
    NxConvexShape(NxActor& owner, const NxConvexShapeDesc& desc) : NxShape(owner, desc), mesh(*desc.meshData)
    {
        mesh.addReference();
    }
    ~NxConvexShape() override { mesh.removeReference(); }

    NxConvexShape* isConvexMesh() override { return this; }
    NxConvexMesh& getConvexMesh() const { return mesh; }

private:
    NxConvexMesh& mesh;
};
