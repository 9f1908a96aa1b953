#include "platform/physics/MeshEdges.h"

#include "foundation/BackgroundTask.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <future>
#include <thread>

namespace {

// Each band builds a tree of its own over its triangles and their neighbours: below this many
// triangles a band costs more than it saves.
const NxU32 MIN_TRIANGLES_PER_BAND = 1024;
const NxU32 MAX_BANDS = 4;
// Bullet takes vertices nearer than 1e-4 for one; a band takes in every triangle this near its box.
const btScalar BAND_REACH = 1e-3f;

struct Box {
    btVector3 low;
    btVector3 high;
    bool overlaps(const Box& other) const
    {
        return low.x() <= other.high.x() && other.low.x() <= high.x() && low.y() <= other.high.y() &&
               other.low.y() <= high.y() && low.z() <= other.high.z() && other.low.z() <= high.z();
    }
};

std::vector<Box> triangleBoxes(const NxTriangleMesh& mesh)
{
    const std::vector<NxVec3>& points = mesh.getPoints();
    const std::vector<NxU32>& indices = mesh.getIndices();
    std::vector<Box> boxes(mesh.getTriangleCount());
    for (std::size_t t = 0; t < boxes.size(); ++t) {
        const NxVec3& first = points[indices[3 * t]];
        Box box = {btVector3(first.x, first.y, first.z), btVector3(first.x, first.y, first.z)};
        for (int k = 1; k < 3; ++k) {
            const NxVec3& p = points[indices[3 * t + k]];
            box.low.setMin(btVector3(p.x, p.y, p.z));
            box.high.setMax(btVector3(p.x, p.y, p.z));
        }
        boxes[t] = box;
    }
    return boxes;
}

// Bullet's own walk over the given triangles of the mesh; triangle i of the list is key i of the map.
void mapTriangles(const NxTriangleMesh& mesh, std::vector<NxU32>& indices, btTriangleInfoMap& map)
{
    const std::vector<NxVec3>& points = mesh.getPoints();
    if (indices.empty() || points.empty()) {
        return;
    }
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3),
                                     reinterpret_cast<int*>(indices.data()), 3 * sizeof(NxU32),
                                     static_cast<int>(points.size()), const_cast<btScalar*>(&points[0].x),
                                     static_cast<int>(sizeof(NxVec3)));
    btBvhTriangleMeshShape shape(&array, true);
    btGenerateInternalEdgeInfo(&shape, &map);
}

// The triangles [first, last) with every triangle that may share a vertex with them; their angles need
// nothing else.
std::vector<std::pair<int, btTriangleInfo>> mapBand(const NxTriangleMesh& mesh, const std::vector<Box>& boxes,
                                                    NxU32 first, NxU32 last)
{
    Box band = boxes[first];
    for (NxU32 t = first; t < last; ++t) {
        band.low.setMin(boxes[t].low);
        band.high.setMax(boxes[t].high);
    }
    band.low -= btVector3(BAND_REACH, BAND_REACH, BAND_REACH);
    band.high += btVector3(BAND_REACH, BAND_REACH, BAND_REACH);
    const std::vector<NxU32>& all = mesh.getIndices();
    std::vector<NxU32> indices(all.begin() + 3 * first, all.begin() + 3 * last);
    for (NxU32 t = 0; t < boxes.size(); ++t) {
        if ((t < first || t >= last) && boxes[t].overlaps(band)) {
            indices.insert(indices.end(), all.begin() + 3 * t, all.begin() + 3 * t + 3);
        }
    }
    btTriangleInfoMap map;
    mapTriangles(mesh, indices, map);
    std::vector<std::pair<int, btTriangleInfo>> infos;
    for (NxU32 t = first; t < last; ++t) {
        const btTriangleInfo* info = map.find(btHashInt(static_cast<int>(t - first)));
        if (info != nullptr) {
            infos.emplace_back(static_cast<int>(t), *info);
        }
    }
    return infos;
}

void mapInBands(const NxTriangleMesh& mesh, NxU32 bands, btTriangleInfoMap& map)
{
    const NxU32 count = mesh.getTriangleCount();
    if (bands <= 1 || count == 0) {
        std::vector<NxU32> indices = mesh.getIndices();
        mapTriangles(mesh, indices, map);
        return;
    }
    const std::vector<Box> boxes = triangleBoxes(mesh);
    std::vector<std::future<std::vector<std::pair<int, btTriangleInfo>>>> others;
    for (NxU32 b = 1; b < bands; ++b) {
        others.push_back(
            startBackgroundTask([&mesh, &boxes, first = count * b / bands, last = count * (b + 1) / bands] {
                return mapBand(mesh, boxes, first, last);
            }));
    }
    std::vector<std::pair<int, btTriangleInfo>> infos = mapBand(mesh, boxes, 0, count / bands);
    for (auto& other : others) {
        const std::vector<std::pair<int, btTriangleInfo>> more = other.get();
        infos.insert(infos.end(), more.begin(), more.end());
    }
    for (const auto& [triangle, info] : infos) {
        map.insert(btHashInt(triangle), info);
    }
}

} // namespace

void mapMeshEdges(const NxTriangleMesh& mesh, btTriangleInfoMap& map)
{
    const NxU32 cores = std::max(1u, std::thread::hardware_concurrency());
    const NxU32 bands = std::min({MAX_BANDS, cores, mesh.getTriangleCount() / MIN_TRIANGLES_PER_BAND});
    mapInBands(mesh, bands, map);
}

std::vector<TriangleEdgeAngles> meshEdgeAngles(const NxTriangleMesh& mesh, int bands)
{
    btTriangleInfoMap map;
    mapInBands(mesh, static_cast<NxU32>(std::max(bands, 1)), map);
    std::vector<TriangleEdgeAngles> angles;
    for (NxU32 t = 0; t < mesh.getTriangleCount(); ++t) {
        const btTriangleInfo* info = map.find(btHashInt(static_cast<int>(t)));
        if (info != nullptr) {
            angles.push_back(
                {t, info->m_flags, info->m_edgeV0V1Angle, info->m_edgeV1V2Angle, info->m_edgeV2V0Angle});
        }
    }
    return angles;
}
