// A triangle mesh in game coordinates (x right, y up, z forward: the way a model faces at heading 0),
// built from a few solid primitives. Triangles run counter-clockwise seen from outside; the MD2 writer
// turns them to the clockwise order the game draws as front faces. Every vertex carries its own
// texture coordinate, so flat faces keep their own vertices and hard edges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Vec2 {
    float a = 0.0f, b = 0.0f;
};

// A region of the skin as fractions of its size, and how densely faces are mapped into it: texels per
// unit as a fraction of the skin per unit (0 stretches every face over the whole region).
struct SkinRegion {
    float s0, t0, s1, t1;
    float perUnit = 0.0f;
};

class Mesh {
public:
    struct Vertex {
        Vec3 p;
        float s, t;
    };
    struct Triangle {
        int v[3];
    };

    const std::vector<Vertex>& vertices() const { return verts; }
    const std::vector<Triangle>& triangles() const { return tris; }

    // A flat convex polygon, corners counter-clockwise seen from outside.
    void addPolygon(const std::vector<Vec3>& corners, const SkinRegion& region);
    void addBox(Vec3 lo, Vec3 hi, const SkinRegion& region);
    // A convex profile in the (z, y) plane, extruded from x0 to x1.
    void addExtrusionX(const std::vector<Vec2>& profile, float x0, float x1, const SkinRegion& region);
    // A convex outline in the (x, z) plane raised from y0 to y1 and shrunk toward its centre by topScale
    // at the top.
    void addTaperedY(const std::vector<Vec2>& outline, float y0, float y1, float topScale,
                     const SkinRegion& region);
    // A round solid from a to b with radii ra and rb (rb 0 makes a cone), smooth sides, flat caps.
    void addCylinder(Vec3 a, Vec3 b, float ra, float rb, int segments, const SkinRegion& side,
                     const SkinRegion& caps);
    // A lumpy, faceted ball: a subdivided octahedron with radii r, pushed in and out by noise; corners
    // below floorY are raised to it, so the ball can rest on a flat base.
    void addBlob(Vec3 centre, Vec3 r, int subdivisions, float roughness, float floorY, std::uint32_t seed,
                 const SkinRegion& region);

private:
    int addVertex(Vec3 p, float s, float t);
    void orientOutward(size_t firstTriangle);

    std::vector<Vertex> verts;
    std::vector<Triangle> tris;
};
