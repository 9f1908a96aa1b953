// Our cooked-mesh format: a header (magic, version, kind, fingerprint of the cooking input, counts, header
// check), the mesh data and a checksum. Callers use the fingerprint to tell whether a cooked file still
// belongs to the input they hold.
#pragma once

#include "platform/physics/NxConvexMeshDesc.h"
#include "platform/physics/NxTriangleMeshDesc.h"

class NxStream;

// Fingerprints of the cooking input: equal inputs give equal fingerprints, and any change of a point,
// an index or the flags gives another one.
NxU64 NxMeshFingerprint(const NxConvexMeshDesc& desc);
NxU64 NxMeshFingerprint(const NxTriangleMeshDesc& desc);

// Reads just the header of a cooked mesh; false when the stream does not start with an intact one.
bool NxReadCookedMeshFingerprint(NxStream& stream, NxU64& fingerprint);
