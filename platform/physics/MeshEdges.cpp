#include "platform/physics/MeshEdges.h"

#include "foundation/BackgroundTask.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <atomic>

namespace {

// Each band builds a tree of its own over its triangles and their neighbours: below this many
// triangles a band costs more than it saves.
const std::size_t MIN_TRIANGLES_PER_BAND = 1024;
const std::size_t MAX_BANDS = 4;
// Bullet takes vertices nearer than 1e-4 for one; a band takes in every triangle this near its box.
const btScalar BAND_REACH = 1e-3f;
// Bullet's walk asks the mesh's tree, for every triangle, for each triangle whose box meets its own: a
// terrain's triangle meets about twenty, itself and its neighbours, but where triangles pile up on one
// spot each meets all the others, and the walk would take minutes. A walk (of the whole mesh, or of a
// band with its neighbours) that meets more than this many boxes per triangle on average is given up at
// that point, and the mesh is left without its map. The budget is the mesh's, shared by its bands, and
// a band spends it only on its own triangles' questions, so that the mesh keeps or loses its map
// however it is cut.
const std::size_t MAX_MEETINGS_PER_TRIANGLE = 64;

using BandAngles = std::vector<std::pair<int, btTriangleInfo>>;

struct Box {
    btVector3 low;
    btVector3 high;
    bool overlaps(const Box& other) const
    {
        return low.x() <= other.high.x() && other.low.x() <= high.x() && low.y() <= other.high.y() &&
               other.low.y() <= high.y() && low.z() <= other.high.z() && other.low.z() <= high.z();
    }
};

btVector3 corner(const NxTriangleMesh& mesh, NxU32 triangle, int k)
{
    const NxVec3& p = mesh.getPoints()[mesh.getIndices()[3 * triangle + k]];
    return btVector3(p.x, p.y, p.z);
}

// The triangles Bullet's walk can use: one of no area (corners on one point or on one line, by Bullet's
// own test) neither gets nor gives an angle, so leaving it out changes nothing but the work.
std::vector<NxU32> trianglesWithArea(const NxTriangleMesh& mesh, btScalar threshold)
{
    std::vector<NxU32> kept;
    for (NxU32 t = 0; t < mesh.getTriangleCount(); ++t) {
        const btVector3 a = corner(mesh, t, 0);
        if ((corner(mesh, t, 1) - a).cross(corner(mesh, t, 2) - a).length2() >= threshold) {
            kept.push_back(t);
        }
    }
    return kept;
}

std::vector<Box> triangleBoxes(const NxTriangleMesh& mesh, const std::vector<NxU32>& triangles)
{
    std::vector<Box> boxes(triangles.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box box = {corner(mesh, triangles[i], 0), corner(mesh, triangles[i], 0)};
        for (int k = 1; k < 3; ++k) {
            box.low.setMin(corner(mesh, triangles[i], k));
            box.high.setMax(corner(mesh, triangles[i], k));
        }
        boxes[i] = box;
    }
    return boxes;
}

// Counts the triangles a question to the tree meets, passing each on.
class MeetingCounter : public btTriangleCallback {
public:
    explicit MeetingCounter(btTriangleCallback& target) : to(target) {}
    void processTriangle(btVector3* triangle, int part, int index) override
    {
        ++met;
        to.processTriangle(triangle, part, index);
    }
    std::ptrdiff_t met = 0;

private:
    btTriangleCallback& to;
};

// The mesh's budget of meetings, which every band draws on.
struct MeetingBudget {
    explicit MeetingBudget(std::ptrdiff_t meetings) : left(meetings) {}
    std::atomic<std::ptrdiff_t> left;
    std::atomic<bool> spent{false};
};

// The shape Bullet's walk asks, once for each triangle in index order: its tree answers the questions of
// the band's own triangles, which come first, while the mesh's budget lasts. Once the budget is spent,
// here or in another band, the walk's later questions go unanswered. The neighbours' questions go
// unanswered too: they would map the neighbours, whose angles their own band gives.
class BudgetedMeshShape : public btBvhTriangleMeshShape {
public:
    BudgetedMeshShape(btStridingMeshInterface* array, std::size_t ownTriangles, MeetingBudget& meshBudget)
        : btBvhTriangleMeshShape(array, true), unasked(ownTriangles), budget(meshBudget)
    {
    }
    void processAllTriangles(btTriangleCallback* callback, const btVector3& low,
                             const btVector3& high) const override
    {
        if (unasked == 0 || budget.spent.load(std::memory_order_relaxed)) {
            return;
        }
        --unasked;
        MeetingCounter counter(*callback);
        btBvhTriangleMeshShape::processAllTriangles(&counter, low, high);
        if (budget.left.fetch_sub(counter.met, std::memory_order_relaxed) < counter.met) {
            budget.spent = true;
        }
    }

private:
    mutable std::size_t unasked;
    MeetingBudget& budget;
};

// Bullet's own walk over the given triangles of the mesh, of which the first own are mapped; triangle i
// of the list is key i of the map.
void mapTriangles(const NxTriangleMesh& mesh, std::vector<NxU32>& indices, std::size_t own,
                  MeetingBudget& budget, btTriangleInfoMap& map)
{
    const std::vector<NxVec3>& points = mesh.getPoints();
    if (indices.empty() || points.empty()) {
        return;
    }
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3),
                                     reinterpret_cast<int*>(indices.data()), 3 * sizeof(NxU32),
                                     static_cast<int>(points.size()), const_cast<btScalar*>(&points[0].x),
                                     static_cast<int>(sizeof(NxVec3)));
    BudgetedMeshShape shape(&array, own, budget);
    btGenerateInternalEdgeInfo(&shape, &map);
}

void appendTriangle(const NxTriangleMesh& mesh, NxU32 triangle, std::vector<NxU32>& indices)
{
    const std::vector<NxU32>& all = mesh.getIndices();
    indices.insert(indices.end(), all.begin() + 3 * triangle, all.begin() + 3 * triangle + 3);
}

// The mesh's triangles of the list [first, last) with every triangle that may share a vertex with them;
// their angles need nothing else.
BandAngles mapBand(const NxTriangleMesh& mesh, const std::vector<NxU32>& triangles,
                   const std::vector<Box>& boxes, std::size_t first, std::size_t last, MeetingBudget& budget)
{
    Box band = boxes[first];
    for (std::size_t i = first; i < last; ++i) {
        band.low.setMin(boxes[i].low);
        band.high.setMax(boxes[i].high);
    }
    band.low -= btVector3(BAND_REACH, BAND_REACH, BAND_REACH);
    band.high += btVector3(BAND_REACH, BAND_REACH, BAND_REACH);
    std::vector<NxU32> indices;
    for (std::size_t i = first; i < last; ++i) {
        appendTriangle(mesh, triangles[i], indices);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if ((i < first || i >= last) && boxes[i].overlaps(band)) {
            appendTriangle(mesh, triangles[i], indices);
        }
    }
    btTriangleInfoMap map;
    mapTriangles(mesh, indices, last - first, budget, map);
    BandAngles angles;
    for (std::size_t i = first; i < last; ++i) {
        const btTriangleInfo* info = map.find(btHashInt(static_cast<int>(i - first)));
        if (info != nullptr) {
            angles.emplace_back(static_cast<int>(triangles[i]), *info);
        }
    }
    return angles;
}

// The given triangles of the mesh mapped in the given number of bands; false when the walk went beyond
// its budget, the map then left empty.
bool mapInBands(const NxTriangleMesh& mesh, const std::vector<NxU32>& triangles, std::size_t bands,
                btTriangleInfoMap& map)
{
    const std::size_t count = triangles.size();
    MeetingBudget budget(static_cast<std::ptrdiff_t>(MAX_MEETINGS_PER_TRIANGLE * count));
    const std::size_t pieces = std::max<std::size_t>(1, std::min<std::size_t>(bands, count));
    const std::vector<Box> boxes = triangleBoxes(mesh, triangles);
    std::vector<std::future<BandAngles>> others;
    for (std::size_t b = 1; b < pieces; ++b) {
        others.push_back(startBackgroundTask([&, b] {
            return mapBand(mesh, triangles, boxes, count * b / pieces, count * (b + 1) / pieces, budget);
        }));
    }
    BandAngles angles = count > 0 ? mapBand(mesh, triangles, boxes, 0, count / pieces, budget) : BandAngles();
    for (auto& other : others) {
        const BandAngles more = other.get();
        angles.insert(angles.end(), more.begin(), more.end());
    }
    if (budget.spent.load()) {
        return false;
    }
    for (const auto& [triangle, info] : angles) {
        map.insert(btHashInt(triangle), info);
    }
    return true;
}

} // namespace

bool mapMeshEdges(const NxTriangleMesh& mesh, btTriangleInfoMap& map)
{
    // The bands are cut by the mesh alone, not by the machine's cores, so that every machine walks the
    // same pieces; a machine of fewer cores only takes longer.
    const std::vector<NxU32> triangles = trianglesWithArea(mesh, map.m_equalVertexThreshold);
    return mapInBands(mesh, triangles, std::min(MAX_BANDS, triangles.size() / MIN_TRIANGLES_PER_BAND), map);
}

MeshEdgeAngles meshEdgeAngles(const NxTriangleMesh& mesh, int bands)
{
    btTriangleInfoMap map;
    MeshEdgeAngles angles;
    angles.mapped = mapInBands(mesh, trianglesWithArea(mesh, map.m_equalVertexThreshold),
                               static_cast<std::size_t>(std::max(bands, 1)), map);
    for (NxU32 t = 0; t < mesh.getTriangleCount(); ++t) {
        const btTriangleInfo* info = map.find(btHashInt(static_cast<int>(t)));
        if (info != nullptr) {
            angles.triangles.push_back(
                {t, info->m_flags, info->m_edgeV0V1Angle, info->m_edgeV1V2Angle, info->m_edgeV2V0Angle});
        }
    }
    return angles;
}
