/*
 * Stores a cooked mesh as seven header dwords and a 32-bit check of them, then a body of points,
 * indices and volume, then a 64-bit hash of the body as two dwords. Reading goes in the same
 * order: readHeader must accept the header before readMesh, on the same stream, reads the body,
 * whose size comes from the header's counts. The fingerprint functions hash a descriptor's kind,
 * flags, points and indices. NxReadCookedMeshFingerprint reads only the header to get the
 * fingerprint back.
 */
#include "platform/physics/CookedMeshFormat.h"

#include "platform/physics/NxCookedMesh.h"
#include "platform/physics/NxStream.h"

#include <cmath>
#include <cstring>

namespace cookedmesh {
namespace {

const NxU32 MAGIC = 0x4D435247; // "GRCM"
const NxU32 VERSION = 1;
// Far above any mesh of the game, low enough that a bad count cannot ask for absurd memory.
const NxU32 MAX_VERTICES = 1u << 22;
const NxU32 MAX_TRIANGLES = 1u << 22;

const NxU64 FNV_OFFSET = 0xcbf29ce484222325ull;
const NxU64 FNV_PRIME = 0x100000001b3ull;

// Each byte is xored in and then multiplied, so the hash depends on byte order as well as on
// content.
NxU64 fnv(NxU64 hash, const void* data, std::size_t size)
{
    const NxU8* bytes = static_cast<const NxU8*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * FNV_PRIME;
    }
    return hash;
}

// Hashes the value's bytes as they lie in memory, so the result follows the host's byte order.
NxU64 fnvDword(NxU64 hash, NxU32 value)
{
    return fnv(hash, &value, sizeof(value));
}

// memcpy of an empty array is still undefined when its pointer is null, as a convex mesh's indices are.
void copyBytes(void* to, const void* from, std::size_t size)
{
    if (size > 0) {
        std::memcpy(to, from, size);
    }
}

NxU32 headerCheck(const NxU32 (&fields)[7])
{
    const NxU64 hash = fnv(FNV_OFFSET, fields, sizeof(fields));
    // Folds the 64-bit hash to 32 bits by xoring the high half into the low half.
    return static_cast<NxU32>(hash ^ (hash >> 32));
}

void headerFields(const Header& header, NxU32 (&fields)[7])
{
    // The fingerprint's low half goes first, matching how readHeader joins fields 3 and 4.
    const NxU32 values[7] = {MAGIC,
                             VERSION,
                             header.kind,
                             static_cast<NxU32>(header.fingerprint),
                             static_cast<NxU32>(header.fingerprint >> 32),
                             header.vertexCount,
                             header.triangleCount};
    std::memcpy(fields, values, sizeof(values));
}

std::size_t bodySize(const Header& header)
{
    // Each vertex takes three 4-byte reals and each triangle three 4-byte indices, plus 4 bytes of
    // volume: a hull of 8 vertices gives 8*12 + 0 + 4 = 100 bytes. The sums are in size_t so the
    // capped counts cannot overflow.
    return std::size_t(header.vertexCount) * 12 + std::size_t(header.triangleCount) * 12 + 4;
}

bool isSound(const Mesh& mesh)
{
    for (const NxVec3& p : mesh.points) {
        if (!p.isFinite()) {
            return false;
        }
    }
    for (const NxU32 index : mesh.indices) {
        if (index >= mesh.points.size()) {
            return false;
        }
    }
    // A NaN volume fails isfinite, as a negative one fails the second test.
    return std::isfinite(mesh.volume) && mesh.volume >= 0.0f;
}

} // namespace

std::vector<NxVec3> gatherPoints(const void* points, NxU32 count, NxU32 strideBytes)
{
    std::vector<NxVec3> result(count);
    const NxU8* bytes = static_cast<const NxU8*>(points);
    for (NxU32 i = 0; i < count; ++i) {
        NxReal xyz[3];
        // memcpy reads each point at its stride without needing aligned data.
        std::memcpy(xyz, bytes + std::size_t(i) * strideBytes, sizeof(xyz));
        result[i].set(xyz[0], xyz[1], xyz[2]);
    }
    return result;
}

std::vector<NxU32> gatherIndices(const NxTriangleMeshDesc& desc)
{
    const bool shortIndices = (desc.flags & NX_MF_16_BIT_INDICES) != 0;
    const NxU8* bytes = static_cast<const NxU8*>(desc.triangles);
    std::vector<NxU32> result(std::size_t(desc.numTriangles) * 3);
    for (NxU32 t = 0; t < desc.numTriangles; ++t) {
        const NxU8* triangle = bytes + std::size_t(t) * desc.triangleStrideBytes;
        for (int corner = 0; corner < 3; ++corner) {
            NxU32 index = 0;
            if (shortIndices) {
                NxU16 shortIndex;
                std::memcpy(&shortIndex, triangle + corner * 2, 2);
                index = shortIndex;
            } else {
                std::memcpy(&index, triangle + corner * 4, 4);
            }
            result[std::size_t(t) * 3 + corner] = index;
        }
        if (desc.flags & NX_MF_FLIPNORMALS) {
            // Swapping the second and third corners reverses the winding: (0,1,2) becomes (0,2,1).
            std::swap(result[std::size_t(t) * 3 + 1], result[std::size_t(t) * 3 + 2]);
        }
    }
    return result;
}

void write(NxStream& stream, const Header& header, const Mesh& mesh)
{
    NxU32 fields[7];
    headerFields(header, fields);
    for (const NxU32 field : fields) {
        stream.storeDword(field);
    }
    stream.storeDword(headerCheck(fields));

    // The buffer is sized from the header, so the header's counts must match the mesh's point and
    // index counts.
    std::vector<NxU8> body(bodySize(header));
    NxU8* out = body.data();
    for (const NxVec3& p : mesh.points) {
        const NxReal xyz[3] = {p.x, p.y, p.z};
        std::memcpy(out, xyz, sizeof(xyz));
        out += sizeof(xyz);
    }
    copyBytes(out, mesh.indices.data(), mesh.indices.size() * sizeof(NxU32));
    out += mesh.indices.size() * sizeof(NxU32);
    std::memcpy(out, &mesh.volume, sizeof(mesh.volume));
    stream.storeBuffer(body.data(), static_cast<NxU32>(body.size()));

    // The hash covers the whole body as written, and its low half is stored first.
    const NxU64 check = fnv(FNV_OFFSET, body.data(), body.size());
    stream.storeDword(static_cast<NxU32>(check));
    stream.storeDword(static_cast<NxU32>(check >> 32));
}

bool readHeader(NxStream& stream, Header& header)
{
    NxU32 fields[7];
    for (NxU32& field : fields) {
        field = stream.readDword();
    }
    const NxU32 check = stream.readDword();
    // The magic, the version and the check are tested before any count is trusted.
    if (fields[0] != MAGIC || fields[1] != VERSION || check != headerCheck(fields)) {
        return false;
    }
    header.kind = fields[2];
    header.fingerprint = NxU64(fields[3]) | (NxU64(fields[4]) << 32);
    header.vertexCount = fields[5];
    header.triangleCount = fields[6];
    const bool knownKind = header.kind == CONVEX || header.kind == TRIANGLES;
    // A triangle mesh needs at least one triangle and a convex hull has none. Together with the
    // caps on vertex and triangle counts, this bounds what readMesh allocates.
    const bool trianglesFitKind =
        header.kind == TRIANGLES ? header.triangleCount > 0 : header.triangleCount == 0;
    return knownKind && trianglesFitKind && header.vertexCount > 0 && header.vertexCount <= MAX_VERTICES &&
           header.triangleCount <= MAX_TRIANGLES;
}

bool readMesh(NxStream& stream, const Header& header, Mesh& mesh)
{
    std::vector<NxU8> body(bodySize(header));
    stream.readBuffer(body.data(), static_cast<NxU32>(body.size()));
    const NxU32 checkLow = stream.readDword();
    const NxU32 checkHigh = stream.readDword();
    const NxU64 check = fnv(FNV_OFFSET, body.data(), body.size());
    // The halves are compared in the order write stored them.
    if (checkLow != static_cast<NxU32>(check) || checkHigh != static_cast<NxU32>(check >> 32)) {
        return false;
    }
    mesh.points = gatherPoints(body.data(), header.vertexCount, 12);
    const NxU8* indices = body.data() + std::size_t(header.vertexCount) * 12;
    mesh.indices.resize(std::size_t(header.triangleCount) * 3);
    copyBytes(mesh.indices.data(), indices, mesh.indices.size() * sizeof(NxU32));
    std::memcpy(&mesh.volume, indices + mesh.indices.size() * sizeof(NxU32), sizeof(mesh.volume));
    // A matching hash only shows the bytes are intact; isSound still rejects indices past the
    // points and non-finite values.
    return isSound(mesh);
}

namespace {

NxU64 fingerprint(NxU32 kind, NxU32 flags, const std::vector<NxVec3>& points,
                  const std::vector<NxU32>& indices)
{
    // The kind, flags and point count go in before the coordinates, so the same points cooked as a
    // hull or with other flags get a different fingerprint. A convex hull passes no indices, and
    // that final fnv call leaves the hash unchanged.
    NxU64 hash = fnvDword(fnvDword(FNV_OFFSET, kind), flags);
    hash = fnvDword(hash, static_cast<NxU32>(points.size()));
    for (const NxVec3& p : points) {
        const NxReal xyz[3] = {p.x, p.y, p.z};
        hash = fnv(hash, xyz, sizeof(xyz));
    }
    return fnv(hash, indices.data(), indices.size() * sizeof(NxU32));
}

} // namespace
} // namespace cookedmesh

NxU64 NxMeshFingerprint(const NxConvexMeshDesc& desc)
{
    // An invalid descriptor gives 0 and gathers nothing.
    if (!desc.isValid()) {
        return 0;
    }
    const std::vector<NxVec3> points =
        cookedmesh::gatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    return cookedmesh::fingerprint(cookedmesh::CONVEX, desc.flags, points, {});
}

NxU64 NxMeshFingerprint(const NxTriangleMeshDesc& desc)
{
    if (!desc.isValid()) {
        return 0;
    }
    const std::vector<NxVec3> points =
        cookedmesh::gatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    return cookedmesh::fingerprint(cookedmesh::TRIANGLES, desc.flags, points,
                                   cookedmesh::gatherIndices(desc));
}

bool NxReadCookedMeshFingerprint(NxStream& stream, NxU64& fingerprint)
{
    cookedmesh::Header header;
    // Only the header is consumed; the body is left unread on the stream.
    if (!cookedmesh::readHeader(stream, header)) {
        return false;
    }
    fingerprint = header.fingerprint;
    return true;
}
