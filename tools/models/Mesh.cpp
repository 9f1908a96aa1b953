/*
 * Builds a triangle mesh out of convex primitives. Each builder works out its corner lists and
 * passes them to addPolygon, which gives every polygon its own vertices, maps texture coordinates
 * from the face's own axes and fans the polygon into triangles. Cylinder sides instead share two
 * rings of vertices that are added directly. After the triangles of one primitive are in place,
 * orientOutward corrects their winding against that primitive's centre. Vertices and triangles are
 * only ever appended, and every triangle index points into verts.
 */
#include "tools/models/Mesh.h"

#include "tools/common/Noise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr float PI = 3.14159265f;

Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 add(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 scale(Vec3 a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}

Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 unit(Vec3 a)
{
    const float len = std::sqrt(dot(a, a));
    // A zero-length vector, such as the normal of a polygon with no area, is returned unchanged
    // rather than divided by zero.
    return len > 0.0f ? scale(a, 1.0f / len) : a;
}

// Newell's normal of a polygon: robust for any convex corner order.
Vec3 polygonNormal(const std::vector<Vec3>& c)
{
    // Vec3 starts at zero. For example, corners (0,0,0), (1,0,0), (1,1,0), (0,1,0) give a z sum of
    // 0+0+2+0 = 2 and x and y sums of 0, so the normal is (0,0,1): counter-clockwise seen from +z.
    Vec3 n;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec3 a = c[i], b = c[(i + 1) % c.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return unit(n);
}

// Texture axes of a face: u runs to the right as one looks at the face, v downward.
void faceAxes(Vec3 n, Vec3* u, Vec3* v)
{
    // A floor or roof normal is nearly parallel to up, so crossing the two would give almost
    // nothing; such faces use x as u instead. For the normal (0,1,0), u is (1,0,0) and v is
    // (0,0,1). For the normal (0,0,1), u is (1,0,0) and v is (0,-1,0).
    if (std::fabs(n.y) > 0.9f) {
        *u = {1.0f, 0.0f, 0.0f};
    } else {
        *u = unit(cross({0.0f, 1.0f, 0.0f}, n));
    }
    *v = cross(*u, n);
}

// Maps a face's extent along one texture axis into the region's span.
struct AxisMap {
    float origin, factor, start;
    float at(float x) const { return start + (x - origin) * factor; }
};

// The face's extent is stretched over the region's width, but perUnit caps that factor, so a small
// face fills only part of the region from r0. For example, region 0 to 0.5 with perUnit 0.25 and
// extent 1 gives a factor of 0.25, so s spans 0 to 0.25. The 1e-6 floor keeps a zero extent from
// dividing by zero.
AxisMap fitAxis(float lo, float hi, float r0, float r1, float perUnit)
{
    const float extent = std::max(hi - lo, 1e-6f);
    float factor = (r1 - r0) / extent;
    if (perUnit > 0.0f) {
        factor = std::min(factor, perUnit);
    }
    return {lo, factor, r0};
}

} // namespace

int Mesh::addVertex(Vec3 p, float s, float t)
{
    verts.push_back({p, s, t});
    return static_cast<int>(verts.size()) - 1;
}

void Mesh::addPolygon(const std::vector<Vec3>& corners, const SkinRegion& region)
{
    Vec3 u, v;
    faceAxes(polygonNormal(corners), &u, &v);
    float ulo = 1e9f, uhi = -1e9f, vlo = 1e9f, vhi = -1e9f;
    for (const Vec3& c : corners) {
        ulo = std::min(ulo, dot(c, u));
        uhi = std::max(uhi, dot(c, u));
        vlo = std::min(vlo, dot(c, v));
        vhi = std::max(vhi, dot(c, v));
    }
    const AxisMap ms = fitAxis(ulo, uhi, region.s0, region.s1, region.perUnit);
    const AxisMap mt = fitAxis(vlo, vhi, region.t0, region.t1, region.perUnit);
    // The fan (first, i, i+1) turns n corners into n-2 triangles, and it is correct only for
    // convex polygons.
    const int first = static_cast<int>(verts.size());
    for (const Vec3& c : corners) {
        addVertex(c, ms.at(dot(c, u)), mt.at(dot(c, v)));
    }
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        tris.push_back({{first, first + static_cast<int>(i), first + static_cast<int>(i) + 1}});
    }
}

void Mesh::addBox(Vec3 lo, Vec3 hi, const SkinRegion& region)
{
    // The order of the profile corners does not matter here, because addExtrusionX flips any
    // inward face afterwards.
    const std::vector<Vec2> profile = {{lo.z, lo.y}, {lo.z, hi.y}, {hi.z, hi.y}, {hi.z, lo.y}};
    addExtrusionX(profile, lo.x, hi.x, region);
}

void Mesh::addExtrusionX(const std::vector<Vec2>& profile, float x0, float x1, const SkinRegion& region)
{
    const size_t firstTriangle = tris.size();
    std::vector<Vec3> right, left;
    for (const Vec2& p : profile) {
        // A profile point (a, b) becomes z = a and y = b. The left cap takes the points in reverse
        // so that the two caps face opposite ways.
        right.push_back({x1, p.b, p.a});
    }
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) {
        left.push_back({x0, it->b, it->a});
    }
    addPolygon(right, region);
    addPolygon(left, region);
    const size_t n = right.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 a = right[i], b = right[(i + 1) % n];
        // Each side quad joins an edge of the right cap to the same edge moved to x0.
        addPolygon({a, {x0, a.y, a.z}, {x0, b.y, b.z}, b}, region);
    }
    orientOutward(firstTriangle);
}

void Mesh::addTaperedY(const std::vector<Vec2>& outline, float y0, float y1, float topScale,
                       const SkinRegion& region)
{
    Vec2 centre;
    for (const Vec2& p : outline) {
        // The centre is the plain mean of the outline points, not the area centroid, so uneven
        // spacing of the points shifts it.
        centre.a += p.a / static_cast<float>(outline.size());
        centre.b += p.b / static_cast<float>(outline.size());
    }
    const size_t firstTriangle = tris.size();
    std::vector<Vec3> bottom, top;
    for (const Vec2& p : outline) {
        bottom.push_back({p.a, y0, p.b});
        top.push_back({centre.a + (p.a - centre.a) * topScale, y1, centre.b + (p.b - centre.b) * topScale});
    }
    addPolygon(top, region);
    addPolygon(bottom, region);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        addPolygon({bottom[j], bottom[i], top[i], top[j]}, region);
    }
    orientOutward(firstTriangle);
}

void Mesh::addCylinder(Vec3 a, Vec3 b, float ra, float rb, int segments, const SkinRegion& side,
                       const SkinRegion& caps)
{
    const Vec3 axis = unit(sub(b, a));
    // The helper must not be parallel to the axis, or the cross product would vanish, so a
    // near-vertical axis uses x instead.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 e1 = unit(cross(helper, axis));
    const Vec3 e2 = cross(axis, e1);
    const size_t firstTriangle = tris.size();
    auto ring = [&](Vec3 c, float r, int i) {
        const float ang = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        return add(c, add(scale(e1, r * std::cos(ang)), scale(e2, r * std::sin(ang))));
    };
    const int first = static_cast<int>(verts.size());
    // The loop adds segments+1 pairs of vertices. The last pair lands where the first one does but
    // carries s = side.s1, so the texture wraps once around without a seam vertex. Ring a takes t1
    // and ring b takes t0.
    for (int i = 0; i <= segments; ++i) {
        const float s = side.s0 + (side.s1 - side.s0) * static_cast<float>(i) / static_cast<float>(segments);
        addVertex(ring(a, ra, i), s, side.t1);
        addVertex(ring(b, rb, i), s, side.t0);
    }
    for (int i = 0; i < segments; ++i) {
        const int lo0 = first + 2 * i, hi0 = lo0 + 1, lo1 = lo0 + 2, hi1 = lo0 + 3;
        tris.push_back({{lo0, lo1, hi1}});
        // When rb is 0, ring b collapses to the point b, so this second triangle and cap B would
        // have no area and are left out.
        if (rb > 0.0f) {
            tris.push_back({{lo0, hi1, hi0}});
        }
    }
    std::vector<Vec3> capA, capB;
    for (int i = 0; i < segments; ++i) {
        // Cap A walks the ring backwards. Index segments lies at angle 2π, the same spot as index
        // 0.
        capA.push_back(ring(a, ra, segments - i));
        capB.push_back(ring(b, rb, i));
    }
    addPolygon(capA, caps);
    if (rb > 0.0f) {
        addPolygon(capB, caps);
    }
    orientOutward(firstTriangle);
}

void Mesh::addBlob(Vec3 centre, Vec3 r, int subdivisions, float roughness, float floorY, std::uint32_t seed,
                   const SkinRegion& region)
{
    // The octahedron starts with 6 points and 8 faces, and each level splits every face into 4, so
    // two levels give 128 faces.
    std::vector<Vec3> points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Triangle> faces = {{{0, 2, 4}}, {{4, 2, 1}}, {{1, 2, 5}}, {{5, 2, 0}},
                                   {{4, 3, 0}}, {{1, 3, 4}}, {{5, 3, 1}}, {{0, 3, 5}}};
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<int, int>, int> middle;
        // The map is keyed by the sorted pair of indices, so two faces that share an edge reuse
        // one midpoint. Each new midpoint is pushed back out onto the unit sphere.
        auto mid = [&](int i, int j) {
            const auto key = std::make_pair(std::min(i, j), std::max(i, j));
            const auto found = middle.find(key);
            if (found != middle.end()) {
                return found->second;
            }
            points.push_back(unit(scale(add(points[i], points[j]), 0.5f)));
            middle[key] = static_cast<int>(points.size()) - 1;
            return middle[key];
        };
        std::vector<Triangle> finer;
        for (const Triangle& f : faces) {
            const int ab = mid(f.v[0], f.v[1]), bc = mid(f.v[1], f.v[2]), ca = mid(f.v[2], f.v[0]);
            finer.push_back({{f.v[0], ab, ca}});
            finer.push_back({{ab, f.v[1], bc}});
            finer.push_back({{ca, bc, f.v[2]}});
            finer.push_back({{ab, bc, ca}});
        }
        faces = finer;
    }
    const Noise noise(seed);
    std::vector<Vec3> corners;
    for (const Vec3& p : points) {
        const float n = noise.fractal3(p.x * 1.6f + 10.0f, p.y * 1.6f + 10.0f, p.z * 1.6f + 10.0f, 3);
        // An n of 0.5 leaves the radius as it is. For example, with roughness 0.2, an n of 0.75
        // gives k = 1.1.
        const float k = 1.0f + roughness * (n - 0.5f) * 2.0f;
        corners.push_back(
            {centre.x + p.x * r.x * k, std::max(floorY, centre.y + p.y * r.y * k), centre.z + p.z * r.z * k});
    }
    // Faceted: every face keeps its own corners and its own patch of the skin, so the skin neither
    // stretches around the ball nor shows a seam.
    const size_t firstTriangle = tris.size();
    for (const Triangle& f : faces) {
        addPolygon({corners[f.v[0]], corners[f.v[1]], corners[f.v[2]]}, region);
    }
    orientOutward(firstTriangle);
}

void Mesh::orientOutward(size_t firstTriangle)
{
    // Every primitive is convex, so a face points outward when it points away from the centre of the
    // primitive's corners. Flipping the ones that do not keeps the builders free of winding rules.
    Vec3 centre;
    // The centre averages triangle corners once per use, so shared vertices count more than once.
    // max(count, 1) keeps a primitive with no triangles from dividing by zero.
    int count = 0;
    for (size_t i = firstTriangle; i < tris.size(); ++i) {
        for (int v : tris[i].v) {
            centre = add(centre, verts[v].p);
            ++count;
        }
    }
    centre = scale(centre, 1.0f / static_cast<float>(std::max(count, 1)));
    for (size_t i = firstTriangle; i < tris.size(); ++i) {
        Triangle& t = tris[i];
        const Vec3 a = verts[t.v[0]].p, b = verts[t.v[1]].p, c = verts[t.v[2]].p;
        const Vec3 n = cross(sub(b, a), sub(c, a));
        const Vec3 mid = scale(add(add(a, b), c), 1.0f / 3.0f);
        // A normal from cross(b-a, c-a) that points away from the centre means the corners run
        // counter-clockwise seen from outside. Otherwise, swapping two corners reverses the
        // triangle.
        if (dot(n, sub(mid, centre)) < 0.0f) {
            std::swap(t.v[1], t.v[2]);
        }
    }
}
