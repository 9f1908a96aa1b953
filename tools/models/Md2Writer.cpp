#include "tools/models/Md2Writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int FRAMES = 2;
constexpr int HEADER_BYTES = 68;
constexpr int SKIN_BYTES = 64;
constexpr int FRAME_HEADER_BYTES = 40;

class ByteSink {
public:
    void i32(std::int32_t v) { raw(&v, 4); }
    void i16(std::int16_t v) { raw(&v, 2); }
    void u16(std::uint16_t v) { raw(&v, 2); }
    void f32(float v) { raw(&v, 4); }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void text(const std::string& s, size_t width)
    {
        for (size_t i = 0; i < width; ++i) {
            u8(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        }
    }
    size_t size() const { return bytes.size(); }
    std::vector<std::uint8_t> bytes;

private:
    // The format is little-endian, as is every machine this game runs on.
    void raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// Model axes of a game-space point: the drawing's -90 degree turn about x maps (m0, m1, m2) to
// (m0, m2, -m1), so forward (+z) is -m1 and up (+y) is m2.
void modelAxes(Vec3 p, float m[3])
{
    m[0] = p.x;
    m[1] = -p.z;
    m[2] = p.y;
}

// The mesh without vertices that no triangle uses: the physics hull takes every vertex of the file,
// the drawing only those of triangles, so an unused one would make the hull larger than the model.
void compact(const Mesh& mesh, std::vector<Mesh::Vertex>* verts, std::vector<Mesh::Triangle>* tris)
{
    std::vector<int> index(mesh.vertices().size(), -1);
    for (Mesh::Triangle t : mesh.triangles()) {
        for (int& v : t.v) {
            if (index[v] < 0) {
                index[v] = static_cast<int>(verts->size());
                verts->push_back(mesh.vertices()[v]);
            }
            v = index[v];
        }
        tris->push_back(t);
    }
}

} // namespace

std::vector<std::uint8_t> Md2Writer::encode(const Mesh& mesh, const Skin& skin, Placement* placement,
                                            std::string* error, float unit)
{
    std::vector<Mesh::Vertex> verts;
    std::vector<Mesh::Triangle> tris;
    compact(mesh, &verts, &tris);
    float lo[3] = {1e9f, 1e9f, 1e9f};
    for (const auto& v : verts) {
        float m[3];
        modelAxes(v.p, m);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], m[a]);
        }
    }
    std::vector<std::uint8_t> packed;
    int top[3] = {0, 0, 0};
    for (const auto& v : verts) {
        float m[3];
        modelAxes(v.p, m);
        for (int a = 0; a < 3; ++a) {
            const long b = std::lround((m[a] - lo[a]) / unit);
            if (b > 255) {
                *error = "model is larger than 255 steps of its unit along an axis";
                return {};
            }
            top[a] = std::max(top[a], static_cast<int>(b));
            packed.push_back(static_cast<std::uint8_t>(b));
        }
    }
    const float translate[3] = {-unit * static_cast<float>(top[0]) / 2.0f,
                                -unit * static_cast<float>(top[1]) / 2.0f, 0.0f};
    // Game-space offset of the object's position within the mesh's own coordinates.
    placement->offset = {lo[0] + unit * static_cast<float>(top[0]) / 2.0f, lo[2],
                         -(lo[1] + unit * static_cast<float>(top[1]) / 2.0f)};

    const int numVerts = static_cast<int>(verts.size());
    const int numTris = static_cast<int>(tris.size());
    const int numGlCmds = numTris * 10 + 1;
    const int frameSize = FRAME_HEADER_BYTES + 4 * numVerts;
    const int ofsSkins = HEADER_BYTES;
    const int ofsSt = ofsSkins + SKIN_BYTES;
    const int ofsTris = ofsSt + 4 * numVerts;
    const int ofsFrames = ofsTris + 12 * numTris;
    const int ofsGlCmds = ofsFrames + FRAMES * frameSize;
    const int ofsEnd = ofsGlCmds + 4 * numGlCmds;

    ByteSink out;
    const std::int32_t header[17] = {0x32504449, 8,        skin.width, skin.height, frameSize, 1,
                                     numVerts,   numVerts, numTris,    numGlCmds,   FRAMES,    ofsSkins,
                                     ofsSt,      ofsTris,  ofsFrames,  ofsGlCmds,   ofsEnd};
    for (std::int32_t h : header) {
        out.i32(h);
    }
    out.text(skin.name, SKIN_BYTES);
    for (const auto& v : verts) {
        out.i16(static_cast<std::int16_t>(std::lround(v.s * static_cast<float>(skin.width))));
        out.i16(static_cast<std::int16_t>(std::lround(v.t * static_cast<float>(skin.height))));
    }
    // The game draws clockwise triangles as front faces; the mesh holds them counter-clockwise.
    for (const auto& t : tris) {
        const int order[3] = {t.v[0], t.v[2], t.v[1]};
        for (int k : order) {
            out.u16(static_cast<std::uint16_t>(k));
        }
        for (int k : order) {
            out.u16(static_cast<std::uint16_t>(k));
        }
    }
    for (int f = 0; f < FRAMES; ++f) {
        for (int a = 0; a < 3; ++a) {
            out.f32(unit);
        }
        for (float t : translate) {
            out.f32(t);
        }
        out.text(f == 0 ? "stand01" : "stand02", 16);
        for (int i = 0; i < numVerts; ++i) {
            for (int a = 0; a < 3; ++a) {
                out.u8(packed[static_cast<size_t>(i) * 3 + a]);
            }
            out.u8(0);
        }
    }
    // One three-corner strip per triangle, then the end mark.
    for (const auto& t : tris) {
        out.i32(3);
        const int order[3] = {t.v[0], t.v[2], t.v[1]};
        for (int k : order) {
            out.f32(verts[k].s);
            out.f32(verts[k].t);
            out.i32(k);
        }
    }
    out.i32(0);
    return out.bytes;
}
