#include "platform/physics/NxActorDesc.h"

bool NxActorDesc::isValid() const
{
    if (shapes.empty() || density < 0.0f || !globalPose.t.isFinite()) {
        return false;
    }
    for (const NxShapeDesc* shape : shapes) {
        if (shape == nullptr || !shape->isValid() || !shape->localPose.t.isFinite()) {
            return false;
        }
        // Planes and triangle meshes have no volume to move: they only make static actors.
        if (body != nullptr && shape->getType() != NX_SHAPE_CONVEX) {
            return false;
        }
    }
    return body == nullptr || (body->isValid() && (body->mass > 0.0f || density > 0.0f));
}
