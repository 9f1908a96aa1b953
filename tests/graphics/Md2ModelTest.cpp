/*
 * Tests ReadMD2Model on MD2 files built from an Md2Spec and written to a scratch folder. The
 * reader must keep the header and raw lumps, and must derive positions, texture coordinates,
 * indices and normals from the second frame. A broken file must return 0, name the file on
 * standard error and leave the arrays null, even after a good read into the same model. Modell is
 * then checked as a view over the read model, through its calcBorder box and its raw vertex and
 * triangle accessors. Each fixture keeps one Md2Model across its reads, so a test that reads twice
 * sees the old data replaced.
 */
#include "graphics/models/Md2Model.h"
#include "foundation/math/Vector3D.h"
#include "graphics/models/Modell.h"
#include "graphics/models/ReadMD2Model.h"
#include "tests/support/Md2TestFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

using testfiles::Md2Spec;

namespace {

class Md2Reading : public ::testing::Test {
protected:
    // Reads the file made from m into model and returns the reader's result and its standard error.
    int read(const std::vector<unsigned char>& bytes, std::string* err = nullptr)
    {
        // Every read writes the same file name, so a later read replaces the earlier bytes; path
        // is kept because the expected error messages contain it.
        path = scratch.write("model.md2", bytes);
        ::testing::internal::CaptureStderr();
        const int result = ReadMD2Model(path.c_str(), &model);
        const std::string captured = ::testing::internal::GetCapturedStderr();
        if (err != nullptr) {
            *err = captured;
        }
        return result;
    }
    int read(const Md2Spec& m) { return read(testfiles::md2Bytes(m)); }

    // Compares each axis within 1e-6, which is tight enough for normals built from small
    // whole-number coordinates; what labels the failing vector.
    void expectVector(const Vector3D& v, float x, float y, float z, const std::string& what)
    {
        EXPECT_NEAR(v.x, x, 1e-6f) << what;
        EXPECT_NEAR(v.y, y, 1e-6f) << what;
        EXPECT_NEAR(v.z, z, 1e-6f) << what;
    }

    ScratchFolder scratch;
    std::string path;
    // The model lives as long as the test, so a second read goes into the same object as the
    // first.
    Md2Model model;
};

} // namespace

TEST_F(Md2Reading, KeepsTheHeaderAndRawLumps)
{
    // The square has four corners plus a fifth vertex that no triangle uses, hence a vertex count
    // of 5.
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);

    EXPECT_EQ(model.header.num_vertices, 5);
    EXPECT_EQ(model.header.num_tris, 2);
    EXPECT_EQ(model.header.num_frames, 2);
    EXPECT_STREQ(model.skins[0], "models/square.png");
    EXPECT_EQ(model.st[2].t, 8);
    EXPECT_EQ(model.tris[1].st[0], 4);
    EXPECT_EQ(model.glcmds[1], -1);
    EXPECT_STREQ(model.frames[1].name, "frame1");
    EXPECT_FLOAT_EQ(model.frames[0].translate[2], 50.0f);
    EXPECT_EQ(model.frames[1].verts[2].v[1], 10);
    EXPECT_TRUE(model.name.empty()) << "the caller names the model";
}

TEST_F(Md2Reading, IdentityFrameOneGivesPositionsEqualToThePackedBytes)
{
    // Frame 1 of the square has scale one and no translation, so each position equals its packed
    // bytes; frame 0 has a z translation of 50, so a reader using frame 0 would fail here.
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    const float expected[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(model.vertices[k][a], expected[k][a]) << "vertex " << k << ", axis " << a;
        }
    }
}

TEST_F(Md2Reading, PositionsAreFrameOneBytesTimesScalePlusTranslate)
{
    Md2Spec m = testfiles::twoTriangleSquare();
    m.frames[1].scale[0] = 0.5f;
    m.frames[1].scale[1] = 2.0f;
    m.frames[1].translate[0] = 1.0f;
    m.frames[1].translate[2] = -3.0f;
    // Worked for vertex 2, packed (10, 10, 0): x = 10 × 0.5 + 1 = 6, y = 10 × 2 = 20, z = 0 ×
    // scale − 3 = −3, so scale and translate are applied per axis.
    ASSERT_EQ(read(m), 1);
    EXPECT_FLOAT_EQ(model.vertices[2][0], 10 * 0.5f + 1.0f);
    EXPECT_FLOAT_EQ(model.vertices[2][1], 10 * 2.0f);
    EXPECT_FLOAT_EQ(model.vertices[2][2], -3.0f);
}

TEST_F(Md2Reading, TexCoordsAreDividedBySkinSizeAndTheLaterCornerWins)
{
    // Texture coordinates are s over skin width and t over skin height, and the expected values
    // imply a 4 × 8 skin, so vertex 2's record (4, 8) gives (1, 1).
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    // Vertex 0 is corner 0 of triangle 0 (st 0) and of triangle 1 (st 4 = (2, 4)).
    EXPECT_FLOAT_EQ(model.texcoords[0][0], 2.0f / 4.0f);
    EXPECT_FLOAT_EQ(model.texcoords[0][1], 4.0f / 8.0f);
    EXPECT_FLOAT_EQ(model.texcoords[2][0], 1.0f);
    EXPECT_FLOAT_EQ(model.texcoords[2][1], 1.0f);
    EXPECT_FLOAT_EQ(model.texcoords[3][1], 1.0f) << "t is not flipped";
}

TEST_F(Md2Reading, IndicesListEachTrianglesVerticesInFileOrder)
{
    // Each triangle adds its three vertex indices in order, so triangles (0, 1, 2) and (0, 2, 3)
    // give six entries with no sharing or reordering.
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    const int expected[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(model.indices[i], expected[i]) << "index " << i;
    }
}

TEST_F(Md2Reading, NormalsOfCoplanarTrianglesAgreeAndAnUnusedVertexGetsZero)
{
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    // Counter-clockwise seen from +z gives the normal (0, 0, -1).
    expectVector(model.faceNormals[0], 0, 0, -1, "face 0");
    expectVector(model.faceNormals[1], 0, 0, -1, "face 1");
    for (int k = 0; k < 4; ++k) {
        expectVector(model.vertexNormals[k], 0, 0, -1, "vertex " + std::to_string(k));
    }
    // Vertex 4 lies in no triangle, so nothing is added to it and it stays the zero vector.
    expectVector(model.vertexNormals[4], 0, 0, 0, "unused vertex");
}

TEST_F(Md2Reading, VertexNormalAveragesTheFacesAroundIt)
{
    // Two triangles at right angles sharing the edge of vertices 0 and 1.
    Md2Spec m = testfiles::twoTriangleSquare();
    // Vertex 3 moves to (0, 0, 10) and triangle 1 becomes (0, 3, 1), which lies in the plane y =
    // 0, so its normal is (0, −1, 0) while triangle 0 keeps (0, 0, −1).
    m.frames[1].verts[3] = {{0, 0, 10}, 0};
    m.tris[1] = {{0, 3, 1}, {0, 0, 0}};
    ASSERT_EQ(read(m), 1);
    expectVector(model.faceNormals[1], 0, -1, 0, "face 1");
    // Vertices 0 and 1 lie in both faces: (0, 0, −1) + (0, −1, 0) = (0, −1, −1), of length √2, so
    // each nonzero component becomes −1/√2.
    const float d = 1.0f / std::sqrt(2.0f);
    expectVector(model.vertexNormals[0], 0, -d, -d, "shared vertex 0");
    expectVector(model.vertexNormals[2], 0, 0, -1, "vertex only in face 0");
    expectVector(model.vertexNormals[3], 0, -1, 0, "vertex only in face 1");
}

TEST_F(Md2Reading, VertexInMoreThanEightyTrianglesKeepsThemAll)
{
    // 80 degenerate triangles on vertex 0 come first; only the 81st has an area.
    Md2Spec m = testfiles::twoTriangleSquare();
    // The 80 degenerate triangles repeat vertex 0 and have no area, so they add nothing. If the
    // reader kept only 80 triangles per vertex, vertex 0 would have no real face and a zero
    // normal.
    m.tris.assign(80, Md2Triangle{{0, 0, 0}, {0, 0, 0}});
    m.tris.push_back({{0, 1, 2}, {0, 1, 2}});
    ASSERT_EQ(read(m), 1);
    expectVector(model.vertexNormals[0], 0, 0, -1, "vertex 0");
}

TEST_F(Md2Reading, ReadingAgainReplacesThePreviousModel)
{
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    Md2Spec one = testfiles::twoTriangleSquare();
    // The second file keeps only triangle (0, 1, 2), so index 2 is 2 and the count drops to 1,
    // which shows the first read's header and arrays were replaced.
    one.tris.resize(1);
    ASSERT_EQ(read(one), 1);
    EXPECT_EQ(model.header.num_tris, 1);
    EXPECT_EQ(model.indices[2], 2);
}

TEST_F(Md2Reading, UnopenableFileIsNamedOnStandardError)
{
    // The path is only named, never written, so opening fails; the message must match exactly,
    // quotes and exclamation mark included.
    const std::string missing = scratch.path("missing.md2");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadMD2Model(missing.c_str(), &model), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: couldn't open \"" + missing + "\"!\n");
}

TEST_F(Md2Reading, WrongIdentOrVersionIsRejected)
{
    // Each case overwrites one header field of a good file: the ident case with a different
    // identifier value, the version case with 7.
    const struct {
        testfiles::Md2HeaderField field;
        std::uint32_t value;
    } cases[] = {{testfiles::Ident, 0x33504449}, {testfiles::Version, 7}};
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = testfiles::md2Bytes(testfiles::twoTriangleSquare());
        testfiles::setHeaderInt(bytes, c.field, c.value);
        std::string err;
        EXPECT_EQ(read(bytes, &err), 0) << "field at " << c.field;
        EXPECT_EQ(err, "Error: bad version or identifier in \"" + path + "\"\n");
        // Nothing may be allocated when the check fails, yet the header is already copied: after
        // the ident case it holds the written value, after the version case the writer's own
        // ident.
        EXPECT_EQ(model.tris, nullptr) << "nothing allocated";
        EXPECT_EQ(model.header.ident, c.field == testfiles::Ident ? 0x33504449 : 0x32504449)
            << "the header is copied before the check";
    }
}

// One broken-file case: its label, a header field to overwrite with value, and how many leading
// bytes of the file to keep.
struct BrokenMd2Case {
    const char* what;
    testfiles::Md2HeaderField field; // OfsEnd with value 0 means: no header change
    std::uint32_t value;
    int keepBytes; // -1 keeps the whole file
};

// Lets googletest print the case's label for a failing parameter instead of a dump of its bytes.
void PrintTo(const BrokenMd2Case& c, std::ostream* out)
{
    *out << c.what;
}

class BrokenMd2 : public Md2Reading, public ::testing::WithParamInterface<BrokenMd2Case> {};

// With the layout given at the instantiation, 67 bytes stops one short of the 68-byte header and
// 250 falls inside the second frame (236 to 295). A single frame fails because positions come from
// frame 1. 0xFFFFFFFF and 0xFFFFFFF0 read as −1 and −16. Two 12-byte triangles from offset 300
// would end at 324, past 308. Two vertices or three st records are fewer than the triangles index.
TEST_P(BrokenMd2, IsRejectedWithAMessageNamingTheFile)
{
    const BrokenMd2Case& c = GetParam();
    std::vector<unsigned char> bytes = testfiles::md2Bytes(testfiles::twoTriangleSquare());
    // The header field is written before the cut, so a case may do either or both; every cutting
    // case uses OfsEnd with value 0 and leaves the header alone.
    if (c.field != testfiles::OfsEnd) {
        testfiles::setHeaderInt(bytes, c.field, c.value);
    }
    if (c.keepBytes >= 0) {
        bytes.resize(static_cast<std::size_t>(c.keepBytes));
    }
    std::string err;
    EXPECT_EQ(read(bytes, &err), 0);
    // Only the path is checked, so each kind of damage may word its message in its own way.
    EXPECT_NE(err.find(path), std::string::npos) << "stderr was: " << err;
    EXPECT_EQ(model.frames, nullptr);
    EXPECT_EQ(model.vertices, nullptr);
}

// The square's file: header 68, skins 64 at 68, st 20 at 132, tris 24 at 152, frames 2 x 60 at 176,
// glcmds 12 at 296, 308 bytes in all.
INSTANTIATE_TEST_SUITE_P(
    Md2Reading, BrokenMd2,
    ::testing::Values(BrokenMd2Case{"empty", testfiles::OfsEnd, 0, 0},
                      BrokenMd2Case{"cut inside the header", testfiles::OfsEnd, 0, 67},
                      BrokenMd2Case{"cut inside the second frame", testfiles::OfsEnd, 0, 250},
                      BrokenMd2Case{"last command word cut", testfiles::OfsEnd, 0, 307},
                      BrokenMd2Case{"one frame", testfiles::NumFrames, 1, -1},
                      BrokenMd2Case{"no frames", testfiles::NumFrames, 0, -1},
                      BrokenMd2Case{"frames past the end", testfiles::NumFrames, 5, -1},
                      BrokenMd2Case{"negative triangle count", testfiles::NumTris, 0xFFFFFFFFu, -1},
                      BrokenMd2Case{"huge vertex count", testfiles::NumVertices, 0x7FFFFFFFu, -1},
                      BrokenMd2Case{"triangles offset past the end", testfiles::OfsTris, 300, -1},
                      BrokenMd2Case{"negative skins offset", testfiles::OfsSkins, 0xFFFFFFF0u, -1},
                      BrokenMd2Case{"st count past the end", testfiles::NumSt, 1000, -1},
                      BrokenMd2Case{"vertex index beyond the vertices", testfiles::NumVertices, 2, -1},
                      BrokenMd2Case{"st index beyond the st records", testfiles::NumSt, 3, -1},
                      BrokenMd2Case{"zero skin width", testfiles::SkinWidth, 0, -1}),
    [](const ::testing::TestParamInfo<BrokenMd2Case>& info) {
        // Builds the test name from the label's letters and digits, capitalising the first one and
        // each one after a space: "cut inside the header" becomes CutInsideTheHeader. p[-1] is
        // read only once a character has been kept, never before the label's start.
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += name.empty() || p[-1] == ' ' ? static_cast<char>(std::toupper(*p)) : *p;
            }
        }
        return name;
    });

TEST_F(Md2Reading, EveryTruncationOfAGoodFileIsRejected)
{
    // Every prefix from 0 bytes up to one short of 308 must fail, crossing each field and lump
    // boundary, and the whole file must still pass after all these failed reads.
    const std::vector<unsigned char> whole = testfiles::md2Bytes(testfiles::twoTriangleSquare());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        EXPECT_EQ(read(cut), 0) << "cut to " << length << " of " << whole.size() << " bytes";
    }
    EXPECT_EQ(read(whole), 1);
}

TEST_F(Md2Reading, RejectedFileAfterAGoodOneLeavesNoStaleArrays)
{
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    std::vector<unsigned char> bytes = testfiles::md2Bytes(testfiles::twoTriangleSquare());
    // A header claiming one frame fails after a good read; a Modell over the model must then
    // report no triangles and no vertices, not the first file's.
    testfiles::setHeaderInt(bytes, testfiles::NumFrames, 1);
    EXPECT_EQ(read(bytes), 0);
    EXPECT_EQ(model.tris, nullptr);
    Modell record(&model);
    EXPECT_EQ(record.getTrianglesCount(), 0);
    EXPECT_EQ(record.getAllVertices(), nullptr);
}

namespace {

// Reads a square and returns a Modell over it with its box already computed.
class ModellBorder : public Md2Reading {
protected:
    // A square whose frame-1 x bytes run from low to high.
    Modell readSquare(unsigned char low, unsigned char high, float scaleX = 1.0f)
    {
        Md2Spec m = testfiles::twoTriangleSquare();
        for (Md2Vertex& v : m.frames[1].verts) {
            // Each x byte of 0 becomes low and every other becomes high, so the corners span
            // low..high; translate x is set to 100, so a box that included translation would be
            // shifted.
            v.v[0] = v.v[0] == 0 ? low : high;
        }
        m.frames[1].scale[0] = scaleX;
        m.frames[1].translate[0] = 100.0f;
        // EXPECT_EQ rather than ASSERT_EQ, since the ASSERT macros can only return from functions
        // returning void.
        EXPECT_EQ(read(m), 1);
        Modell record(&model);
        record.calcBorder();
        return record;
    }
};

} // namespace

TEST_F(ModellBorder, BoxIsCentredOnlyWhenTheSmallestValueIsZero)
{
    // Rect slots 0 and 1 are x, 2 and 3 y, 4 and 5 z. Worked: 0..10 gives −5..5. 2..10 gives
    // −2..6, each end moved by half the extent (8 / 2 = 4) rather than by the midpoint 6. With
    // scale 0.5, 0..10 becomes 0..5 and then −2.5..2.5.
    const struct {
        unsigned char low, high;
        float scale, minX, maxX;
    } cases[] = {{0, 10, 1.0f, -5.0f, 5.0f}, {2, 10, 1.0f, -2.0f, 6.0f}, {0, 10, 0.5f, -2.5f, 2.5f}};
    for (const auto& c : cases) {
        const Modell record = readSquare(c.low, c.high, c.scale);
        EXPECT_FLOAT_EQ(record.getRect()[0], c.minX) << int(c.low) << ".." << int(c.high) << " x " << c.scale;
        EXPECT_FLOAT_EQ(record.getRect()[1], c.maxX) << int(c.low) << ".." << int(c.high) << " x " << c.scale;
    }
}

TEST_F(ModellBorder, UnusedVertexAndTranslationDoNotWidenTheBox)
{
    const Modell record = readSquare(0, 10);
    // y runs 0..10 over the square's corners; z is 0 for all of them (vertex 4 at 7 is not a corner).
    EXPECT_FLOAT_EQ(record.getRect()[2], -5.0f);
    EXPECT_FLOAT_EQ(record.getRect()[3], 5.0f);
    EXPECT_FLOAT_EQ(record.getRect()[4], 0.0f);
    EXPECT_FLOAT_EQ(record.getRect()[5], 0.0f);
}

TEST(Modell, DefaultRecordHasScaleOneAndNoModel)
{
    Modell record;
    // getRect gives writable storage, which lets the test plant a value before calcBorder.
    record.getRect()[0] = 3.0f;
    record.calcBorder();
    EXPECT_FLOAT_EQ(record.getScale(), 1.0f);
    EXPECT_EQ(record.getModel(), nullptr);
    EXPECT_FLOAT_EQ(record.getRect()[0], 3.0f) << "a record without a model keeps its box";
    EXPECT_EQ(record.getTrianglesCount(), 0);
    EXPECT_EQ(record.getAllTriangles(), nullptr);
}

TEST_F(Md2Reading, ModellGivesThePhysicsTheRawSecondFrame)
{
    ASSERT_EQ(read(testfiles::twoTriangleSquare()), 1);
    // Modell hands out the second frame's packed vertices and the model's own triangles, the same
    // pointers and not scaled positions, so vertex 4's packed z of 7 reads through unchanged.
    const Modell record(&model);
    EXPECT_EQ(record.getVerticesCount(), 5);
    EXPECT_EQ(record.getTrianglesCount(), 2);
    EXPECT_EQ(record.getAllVertices(), model.frames[1].verts);
    EXPECT_EQ(record.getAllTriangles(), model.tris);
    EXPECT_EQ(record.getAllVertices()[4].v[2], 7);
}
