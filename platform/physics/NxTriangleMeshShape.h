// A shape of a triangle mesh; it holds a reference on the mesh while it lives.
#pragma once

#include "platform/physics/NxShape.h"
#include "platform/physics/NxTriangleMesh.h"
#include "platform/physics/NxTriangleMeshShapeDesc.h"

class NxTriangleMeshShape : public NxShape {
public:
    NxTriangleMeshShape(NxActor& owner, const NxTriangleMeshShapeDesc& desc)
        : NxShape(owner, desc), mesh(*desc.meshData)
    {
        mesh.addReference();
    }
    ~NxTriangleMeshShape() override { mesh.removeReference(); }

    NxTriangleMeshShape* isTriangleMesh() override { return this; }
    NxTriangleMesh& getTriangleMesh() const { return mesh; }

private:
    NxTriangleMesh& mesh;
};
