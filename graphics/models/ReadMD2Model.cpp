/*
 * Loads an MD2 file whole into memory and checks its header, lump bounds and triangle indices
 * before allocating anything. It then copies the lumps and frames into the model and derives the
 * frame-1 pose and its normals. ReadMD2Model returns 1 on success and 0 otherwise. An unreadable
 * file leaves the model as it was; any later rejection leaves it with no arrays.
 */
#include "graphics/models/ReadMD2Model.h"

#include "foundation/math/Calculations.h"
#include "foundation/math/Vector3D.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

const int MD2_IDENT = 0x32504449; // "IDP2"
const int MD2_VERSION = 8;
const int HEADER_FIELD_COUNT = 17;
// This is 68 bytes, 17 four-byte fields; the file must be at least this long before readHeader
// runs.
const std::int64_t HEADER_BYTES = HEADER_FIELD_COUNT * 4;
const std::int64_t SKIN_BYTES = 64;
const std::int64_t TEX_COORD_BYTES = 4;
const std::int64_t TRIANGLE_BYTES = 12;
const std::int64_t COMMAND_BYTES = 4;
const std::int64_t FRAME_HEAD_BYTES = 40;
const std::int64_t PACKED_VERTEX_BYTES = 4;
// The pose comes from the second frame.
const int POSE_FRAME = 1;

// The vertex-array drawing hands the normals to GL as packed float triples.
static_assert(sizeof(Vector3D) == 3 * sizeof(float), "Vector3D must be three packed floats");

// Little-endian reads from the file's bytes; every caller has checked the range first.
class Md2Bytes {
public:
    explicit Md2Bytes(std::vector<unsigned char> data) : data(std::move(data)) {}

    std::int64_t size() const { return static_cast<std::int64_t>(data.size()); }
    const unsigned char* at(std::int64_t offset) const { return data.data() + offset; }

    std::uint32_t u32(std::int64_t offset) const
    {
        const unsigned char* p = at(offset);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    int i32(std::int64_t offset) const { return static_cast<int>(u32(offset)); }
    unsigned short u16(std::int64_t offset) const
    {
        return static_cast<unsigned short>(at(offset)[0] | at(offset)[1] << 8);
    }
    float f32(std::int64_t offset) const
    {
        const std::uint32_t bits = u32(offset);
        float value;
        // The bit pattern is copied, not converted, so the four bytes are taken as the host's
        // float without an aliasing cast.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // True when count elements of elementBytes each, from offset, lie inside the file.
    bool holds(std::int64_t offset, std::int64_t count, std::int64_t elementBytes) const
    {
        // The test divides the remaining bytes rather than multiplying count by elementBytes,
        // which keeps it free of overflow. With 100 bytes, offset 36 and 64-byte skins, 64 / 64 =
        // 1 allows one skin and rejects two. An empty lump passes whatever its offset.
        return count == 0 || (offset >= 0 && offset <= size() && count <= (size() - offset) / elementBytes);
    }

private:
    std::vector<unsigned char> data;
};

bool readFile(const char* path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // An empty file reads as zero bytes and is rejected later by the header-size test.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Md2Header readHeader(const Md2Bytes& file)
{
    int fields[HEADER_FIELD_COUNT];
    for (int i = 0; i < HEADER_FIELD_COUNT; ++i) {
        fields[i] = file.i32(4 * i);
    }
    Md2Header header;
    // The 17 ints are copied over the header in file order, which relies on Md2Header being
    // exactly those 17 int fields.
    std::memcpy(&header, fields, sizeof header);
    return header;
}

std::int64_t frameBytes(const Md2Header& h)
{
    // The arithmetic is int64, so a large vertex count cannot overflow: 100 vertices give 40 + 400
    // = 440 bytes per frame.
    return FRAME_HEAD_BYTES + PACKED_VERTEX_BYTES * h.num_vertices;
}

// Why the header's counts and offsets do not fit the file, or null when they do.
const char* checkLumps(const Md2Header& h, const Md2Bytes& file)
{
    const int counts[] = {h.num_skins, h.num_vertices, h.num_st, h.num_tris, h.num_glcmds, h.num_frames};
    for (const int count : counts) {
        // Negative counts are refused first, since the counts later size arrays and loops.
        if (count < 0) {
            return "negative count";
        }
    }
    // The pose is read from frame 1, so at least two frames are needed.
    if (h.num_frames <= POSE_FRAME) {
        return "fewer than two frames";
    }
    if (h.num_tris > 0 && (h.skinwidth <= 0 || h.skinheight <= 0)) {
        return "skin size not positive";
    }
    const struct {
        std::int64_t offset, count, elementBytes;
        const char* lump;
    } lumps[] = {{h.ofs_skins, h.num_skins, SKIN_BYTES, "skins past the end of the file"},
                 {h.ofs_st, h.num_st, TEX_COORD_BYTES, "texture coordinates past the end of the file"},
                 {h.ofs_tris, h.num_tris, TRIANGLE_BYTES, "triangles past the end of the file"},
                 {h.ofs_glcmds, h.num_glcmds, COMMAND_BYTES, "GL commands past the end of the file"},
                 {h.ofs_frames, h.num_frames, frameBytes(h), "frames past the end of the file"}};
    // The first lump that does not fit names the error, checked in the order skins, coordinates,
    // triangles, commands, frames.
    for (const auto& lump : lumps) {
        if (!file.holds(lump.offset, lump.count, lump.elementBytes)) {
            return lump.lump;
        }
    }
    return nullptr;
}

bool trianglesInRange(const Md2Header& h, const Md2Bytes& file)
{
    for (std::int64_t i = 0; i < h.num_tris; ++i) {
        const std::int64_t tri = h.ofs_tris + i * TRIANGLE_BYTES;
        for (int j = 0; j < 3; ++j) {
            // Each triangle's vertex indices sit at bytes 0 to 5 and its texture indices at bytes
            // 6 to 11. Any index at or past its count fails the file, so later code indexes the
            // arrays unchecked; with no vertices, any triangle fails.
            if (file.u16(tri + 2 * j) >= h.num_vertices || file.u16(tri + 6 + 2 * j) >= h.num_st) {
                return false;
            }
        }
    }
    return true;
}

void readLumps(const Md2Bytes& file, Md2Model* model)
{
    const Md2Header& h = model->header;
    model->skins = new Md2Skin[h.num_skins];
    for (int i = 0; i < h.num_skins; ++i) {
        std::memcpy(model->skins[i], file.at(h.ofs_skins + i * SKIN_BYTES), SKIN_BYTES);
        // The last byte is forced to zero so every skin path ends inside its entry.
        model->skins[i][SKIN_BYTES - 1] = '\0';
    }
    model->st = new Md2TexCoord[h.num_st];
    for (int i = 0; i < h.num_st; ++i) {
        const std::int64_t at = h.ofs_st + i * TEX_COORD_BYTES;
        model->st[i] = {static_cast<short>(file.u16(at)), static_cast<short>(file.u16(at + 2))};
    }
    model->tris = new Md2Triangle[h.num_tris];
    for (int i = 0; i < h.num_tris; ++i) {
        const std::int64_t at = h.ofs_tris + i * TRIANGLE_BYTES;
        for (int j = 0; j < 3; ++j) {
            model->tris[i].vertex[j] = file.u16(at + 2 * j);
            model->tris[i].st[j] = file.u16(at + 6 + 2 * j);
        }
    }
    model->glcmds = new int[h.num_glcmds];
    for (int i = 0; i < h.num_glcmds; ++i) {
        model->glcmds[i] = file.i32(h.ofs_glcmds + i * COMMAND_BYTES);
    }
}

void readFrames(const Md2Bytes& file, Md2Model* model)
{
    const Md2Header& h = model->header;
    model->frames = new Md2Frame[h.num_frames]();
    for (int f = 0; f < h.num_frames; ++f) {
        Md2Frame& frame = model->frames[f];
        const std::int64_t at = h.ofs_frames + f * frameBytes(h);
        for (int a = 0; a < 3; ++a) {
            frame.scale[a] = file.f32(at + 4 * a);
            frame.translate[a] = file.f32(at + 12 + 4 * a);
        }
        std::memcpy(frame.name, file.at(at + 24), sizeof frame.name);
        frame.name[sizeof frame.name - 1] = '\0';
        frame.verts = new Md2Vertex[h.num_vertices];
        // The packed vertices are copied as raw 4-byte records, matching Md2Vertex's three
        // position bytes and normal index.
        std::memcpy(frame.verts, file.at(at + FRAME_HEAD_BYTES), PACKED_VERTEX_BYTES * h.num_vertices);
    }
}

// Positions, texture coordinates, indices and face normals of the pose frame, triangle by triangle.
void derivePose(Md2Model* model)
{
    const Md2Header& h = model->header;
    const Md2Frame& frame = model->frames[POSE_FRAME];
    // Value-initialised, so a vertex that no triangle uses stays at the origin.
    model->vertices = new float[h.num_vertices][3]();
    model->texcoords = new float[h.num_vertices][2]();
    model->indices = new int[3 * static_cast<std::size_t>(h.num_tris)];
    model->faceNormals = new Vector3D[h.num_tris];
    for (int i = 0; i < h.num_tris; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int k = model->tris[i].vertex[j];
            const Md2TexCoord& tc = model->st[model->tris[i].st[j]];
            model->texcoords[k][0] = static_cast<float>(tc.s) / static_cast<float>(h.skinwidth);
            model->texcoords[k][1] = static_cast<float>(tc.t) / static_cast<float>(h.skinheight);
            for (int a = 0; a < 3; ++a) {
                // A packed byte of 10 with scale 0.5 and translate -2 gives 10 × 0.5 - 2 = 3.
                model->vertices[k][a] = frame.verts[k].v[a] * frame.scale[a] + frame.translate[a];
            }
            model->indices[3 * i + j] = k;
        }
        float normal[3];
        const Md2Triangle& t = model->tris[i];
        Calculations::CalculateNormal(normal, model->vertices[t.vertex[0]], model->vertices[t.vertex[1]],
                                      model->vertices[t.vertex[2]]);
        model->faceNormals[i] = Vector3D(normal[0], normal[1], normal[2]);
    }
}

// Each vertex's normal is the normalised sum of the face normals of every corner that uses it.
void deriveVertexNormals(Md2Model* model)
{
    const Md2Header& h = model->header;
    model->vertexNormals = new Vector3D[h.num_vertices];
    for (int i = 0; i < h.num_tris; ++i) {
        const Vector3D& face = model->faceNormals[i];
        for (const unsigned short k : model->tris[i].vertex) {
            // Faces are summed unweighted: a vertex shared by four faces gets their plain sum
            // before normalising.
            model->vertexNormals[k] += face;
        }
    }
    for (int k = 0; k < h.num_vertices; ++k) {
        Calculations::Normalize(model->vertexNormals[k]);
    }
}

int reject(const char* path, const char* reason)
{
    // Shared report for the checks made after the header is read.
    std::fprintf(stderr, "Error: corrupt MD2 file \"%s\": %s\n", path, reason);
    std::fflush(stderr);
    return 0;
}

} // namespace

int ReadMD2Model(const char* path, Md2Model* model)
{
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "Error: couldn't open \"%s\"!\n", path);
        std::fflush(stderr);
        return 0;
    }
    const Md2Bytes file(std::move(bytes));
    // Old arrays are freed only once the file has been read, so an unreadable path leaves the
    // previous model intact.
    model->clear();
    if (file.size() < HEADER_BYTES) {
        return reject(path, "shorter than its header");
    }
    model->header = readHeader(file);
    // A file whose identifier or version differs is refused before any count is looked at.
    if (model->header.ident != MD2_IDENT || model->header.version != MD2_VERSION) {
        std::fprintf(stderr, "Error: bad version or identifier in \"%s\"\n", path);
        std::fflush(stderr);
        return 0;
    }
    if (const char* misfit = checkLumps(model->header, file)) {
        return reject(path, misfit);
    }
    if (!trianglesInRange(model->header, file)) {
        return reject(path, "triangle index out of range");
    }
    // Allocation starts only here, after every count, offset and index has passed.
    readLumps(file, model);
    readFrames(file, model);
    // derivePose needs the triangles, texture coordinates and frames read above, and
    // deriveVertexNormals needs its face normals.
    derivePose(model);
    deriveVertexNormals(model);
    return 1;
}
