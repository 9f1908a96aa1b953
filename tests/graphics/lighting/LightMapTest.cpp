/*
 * Tests LightMap: how light falls off with distance, the work records built for quads and
 * triangles, and the 32 x 32 images it renders for triangles and for whole models. HandModel
 * builds a small Md2Model in memory, so an object's light map can be compared with a triangle
 * rendered directly at the same world corners. Object maps return pixel buffers the caller must
 * free, while the LightMap keeps its own working image. The last test checks that preparing a
 * whole terrain at once gives the same atlas maps as preparing quads one at a time.
 */
#include "graphics/lighting/LightMap.h"
#include "graphics/models/Md2Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// The light position the expected values assume; texels are measured from here.
const float LIGHT_POS[3] = {-75.0f, -50.0f, 75.0f};

// A distance from the light and the grey level expected there.
struct DistanceCase {
    float distance;
    int expected;
};

void PrintTo(const DistanceCase& c, std::ostream* out)
{
    *out << "distance " << c.distance << " gives " << c.expected;
}

class LightMapLightValue : public testing::TestWithParam<DistanceCase> {};

int lightAt(const LightMap& lightMap, const float* p)
{
    // The texel starts as 1, 2, 3, so the checks below fail unless lightValue writes the same
    // level into all three channels.
    unsigned char texel[3] = {1, 2, 3};
    lightMap.lightValue(p, texel);
    EXPECT_EQ(texel[0], texel[1]);
    EXPECT_EQ(texel[0], texel[2]);
    return texel[0];
}

// The light of the triangle's own rule at texel (i, j) of a size x size map.
int expectedTriangleTexel(const LightMap& lightMap, const float (*c)[3], int size, int i, int j)
{
    // Samples sit at the lower corner of each texel: j / size, not (j + 0.5) / size, so texel (0,
    // 0) is corner c0 itself.
    const float s = static_cast<float>(j) / static_cast<float>(size);
    const float t = static_cast<float>(i) / static_cast<float>(size);
    float p[3];
    for (int axis = 0; axis < 3; ++axis) {
        // The point is c0 + s(c1 − c2) + t(c1 − c0), with u running from c2 towards c1 and v from
        // c0 towards c1.
        p[axis] = c[0][axis] + s * (c[1][axis] - c[2][axis]) + t * (c[1][axis] - c[0][axis]);
    }
    return lightAt(lightMap, p);
}

} // namespace

TEST_P(LightMapLightValue, FallsOffWithTheSquaredDistanceBeyondOneHundred)
{
    const LightMap lightMap;
    const DistanceCase c = GetParam();
    // The same distance along each axis, on both sides of the light.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            float p[3] = {LIGHT_POS[0], LIGHT_POS[1], LIGHT_POS[2]};
            // Moving along one axis only keeps the distance exactly c.distance.
            p[axis] += side * c.distance;
            EXPECT_EQ(lightAt(lightMap, p), c.expected) << "axis " << axis << " side " << side;
        }
    }
}

// The expected values fit 255 x 100² / d² rounded down and capped at 255. For example, d = 200
// gives 63.75, which becomes 63, and d = √20000 gives 127.5, which becomes 127. Up to 100 the
// level stays at 255.
INSTANTIATE_TEST_SUITE_P(Distances, LightMapLightValue,
                         testing::Values(DistanceCase{0.0f, 255}, DistanceCase{1.0f, 255},
                                         DistanceCase{50.0f, 255}, DistanceCase{100.0f, 255},
                                         DistanceCase{std::sqrt(20000.0f), 127}, DistanceCase{200.0f, 63},
                                         DistanceCase{1000.0f, 2}, DistanceCase{100000.0f, 0}));

TEST(LightMap, QuadRecordSpansFromTheFirstCorner)
{
    LightMap lightMap;
    // For these corners u points along x and v along z, each 5 long. The third basis row is u × v
    // = (0, −1, 0).
    float corners[4][3] = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 0}};
    const surface4* quad = lightMap.new_surface4(corners);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->corner[2][0], 5.0f);
    EXPECT_FLOAT_EQ(quad->uLength, 5.0f);
    EXPECT_FLOAT_EQ(quad->vLength, 5.0f);
    const float expected[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_NEAR(quad->basis[row][col], expected[row][col], 1e-6f) << row << ", " << col;
        }
    }
    // The same pointer comes back, so each call overwrites the previous record; copy its fields
    // before the next call.
    EXPECT_EQ(lightMap.new_surface4(corners), quad) << "one work record, reused for every quad";
}

TEST(LightMap, DegenerateQuadKeepsFiniteAxes)
{
    LightMap lightMap;
    // Every edge has zero length; the basis must still hold no NaN or infinity.
    float corners[4][3] = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    const surface4* quad = lightMap.new_surface4(corners);
    for (const auto& row : quad->basis) {
        for (float value : row) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
    EXPECT_EQ(quad->uLength, 0.0f);
}

TEST(LightMap, TriangleRecordRunsUFromC2ToC1AndVFromC0ToC1)
{
    LightMap lightMap;
    // From c2 to c1 is (−4, 0, 0) and from c0 to c1 is (0, 3, 0). So u = (−1, 0, 0), v = (0, 1, 0)
    // and the third row is u × v = (0, 0, −1).
    float corners[3][3] = {{0, 0, 0}, {0, 3, 0}, {4, 3, 0}};
    const surface3* triangle = lightMap.new_surface3(corners);
    EXPECT_FLOAT_EQ(triangle->uLength, 4.0f);
    EXPECT_FLOAT_EQ(triangle->vLength, 3.0f);
    EXPECT_FLOAT_EQ(triangle->basis[0][0], -1.0f);
    EXPECT_FLOAT_EQ(triangle->basis[1][1], 1.0f);
    EXPECT_FLOAT_EQ(triangle->basis[2][2], -1.0f);
}

TEST(LightMap, ModelImageSamplesTheTrianglePlaneAtTexelLowerCorners)
{
    LightMap lightMap;
    // Far enough from the light that neighbouring texels differ.
    float corners[3][3] = {{100, 0, 100}, {100, 0, 400}, {-200, 0, 400}};
    short texcoords[3][2] = {};
    // No model is given, so the triangle is rendered straight from these corners.
    lightMap.RenderLMOnModel(nullptr, corners, texcoords);
    const DevilImageDefinition& image = lightMap.getModelImage();
    EXPECT_EQ(image.getIlImageWidth(), 32);
    EXPECT_EQ(image.getIlImageHeight(), 32);
    const unsigned char* texels = image.getIlImageData();
    ASSERT_NE(texels, nullptr);
    // Row 0, column 31 is a different point of the plane, so its light differs from texel (0, 0).
    EXPECT_NE(texels[0], texels[3 * 31]);
    for (int i : {0, 1, 16, 31}) {
        for (int j : {0, 1, 16, 31}) {
            // Each row is 32 x 3 = 96 bytes, so row i, column j starts at byte 96i + 3j.
            EXPECT_EQ(texels[96 * i + 3 * j], expectedTriangleTexel(lightMap, corners, 32, i, j))
                << "texel " << i << ", " << j;
        }
    }
}

TEST(LightMap, GeneratedTextureIsAZeroedRgbImageWithoutGlName)
{
    LightMap lightMap;
    const DevilImageDefinition image = lightMap.generateTexture(4, 2);
    EXPECT_EQ(image.getIlImageWidth(), 4);
    EXPECT_EQ(image.getIlImageHeight(), 2);
    EXPECT_EQ(image.getIlImageColorDepth(), 3);
    EXPECT_EQ(image.getIlImageFormat(), GL_RGB);
    EXPECT_EQ(image.getGlTextureID(), 0u);
    // The unique_ptr takes the pixels, showing the returned buffer is the caller's to free with
    // delete[].
    std::unique_ptr<unsigned char[]> pixels(image.getIlImageData());
    for (int i = 0; i < 4 * 2 * 3; ++i) {
        EXPECT_EQ(pixels[i], 0) << "byte " << i;
    }
}

TEST(LightMap, ModelWithoutTrianglesGivesABlack32By32Image)
{
    LightMap lightMap;
    float pos[3] = {-75, -50, 75};
    // A null model has no triangles, so nothing is lit and the image stays at zero.
    const DevilImageDefinition image = lightMap.calcModelLightMapTexture(nullptr, "crate", pos, 0, 1);
    std::unique_ptr<unsigned char[]> pixels(image.getIlImageData());
    EXPECT_EQ(image.getIlImageWidth(), 32);
    EXPECT_EQ(image.getIlImageHeight(), 32);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[32 * 32 * 3 - 1], 0);
}

TEST(LightMap, LightsAreKeptUnderTheirArrivalNumber)
{
    LightMap lightMap;
    LightData first;
    first.lightnumber = 3;
    LightData second;
    second.lightnumber = 5;
    lightMap.setLight(first);
    lightMap.setLight(second);
    // The lights are held in the order setLight received them, not indexed by their lightnumber.
    ASSERT_EQ(lightMap.getLights().size(), 2u);
    EXPECT_EQ(lightMap.getLights().at(0).lightnumber, 3);
    EXPECT_EQ(lightMap.getLights().at(1).lightnumber, 5);
}

namespace {

// A model of the given triangles over its own vertex list, as the reader leaves it for frame 1.
class HandModel : public Md2Model {
public:
    HandModel(std::initializer_list<std::array<float, 3>> points,
              std::initializer_list<std::array<unsigned short, 3>> triangles)
    {
        // A 256 x 128 skin lets the object test show that the map stays 32 x 32 whatever the skin
        // size.
        header.skinwidth = 256;
        header.skinheight = 128;
        header.num_vertices = static_cast<int>(points.size());
        header.num_tris = static_cast<int>(triangles.size());
        // Vertices are allocated with new[], one row of three floats per point.
        vertices = new float[points.size()][3];
        int k = 0;
        for (const auto& p : points) {
            std::copy(p.begin(), p.end(), vertices[k++]);
        }
        tris = new Md2Triangle[triangles.size()];
        int i = 0;
        for (const auto& t : triangles) {
            // The second set of indices is all zero, so every vertex uses texture coordinate 0.
            tris[i++] = Md2Triangle{{t[0], t[1], t[2]}, {0, 0, 0}};
        }
    }
};

std::vector<unsigned char> pixelsOf(const DevilImageDefinition& image)
{
    const unsigned char* pixels = image.getIlImageData();
    // Assumes three bytes a pixel, as every image in these tests has.
    const std::size_t bytes =
        static_cast<std::size_t>(image.getIlImageWidth()) * image.getIlImageHeight() * 3;
    return std::vector<unsigned char>(pixels, pixels + bytes);
}

// The pixels of an image handed to the caller, who owns them.
std::vector<unsigned char> takePixels(const DevilImageDefinition& image)
{
    // Frees the pixels once copied; call this at most once for each image, since a second call
    // frees them again.
    const std::unique_ptr<unsigned char[]> owned(image.getIlImageData());
    return pixelsOf(image);
}

// The object image a triangle at these world corners gives.
std::vector<unsigned char> imageOfWorldTriangle(float corners[3][3])
{
    LightMap lightMap;
    short texcoords[3][2] = {};
    // A fresh LightMap for each call, so nothing is carried over from another test.
    lightMap.RenderLMOnModel(nullptr, corners, texcoords);
    return pixelsOf(lightMap.getModelImage());
}

} // namespace

TEST(LightMap, ObjectMapLightsTheModelWhereTheObjectIsDrawn)
{
    const HandModel model({{1, 2, 3}, {4, 2, 3}, {1, 2, 7}}, {{0, 1, 2}});
    LightMap lightMap;
    float pos[3] = {10, 0, 20};
    // The third-to-last argument is the position, then the turn and the scale that the comment
    // below applies.
    const DevilImageDefinition image =
        lightMap.calcModelLightMapTexture(const_cast<HandModel*>(&model), "crate", pos, 90, 2);
    EXPECT_EQ(image.getIlImageWidth(), 32) << "whatever the skin size";
    EXPECT_EQ(image.getIlImageHeight(), 32);
    EXPECT_EQ(image.getIlImageFormat(), GL_RGB);
    EXPECT_EQ(image.getGlTextureID(), 0u);

    // Scaled by 2, turned -90 degrees about x ((x, y, z) -> (x, z, -y)), 90 degrees about y
    // ((x, y, z) -> (z, y, -x)), moved to pos.
    float world[3][3] = {{6, 6, 18}, {6, 6, 12}, {6, 14, 18}};
    EXPECT_EQ(takePixels(image), imageOfWorldTriangle(world));
}

TEST(LightMap, SameModelAtAnotherPlaceGetsItsOwnMap)
{
    HandModel model({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}, {{0, 1, 2}});
    LightMap lightMap;
    const float nearLight[3] = {-75, -50, 75};
    const float farAway[3] = {300, 0, -300};
    const std::vector<unsigned char> first =
        takePixels(lightMap.calcModelLightMapTexture(&model, "a", nearLight, 0, 1));
    const std::vector<unsigned char> second =
        takePixels(lightMap.calcModelLightMapTexture(&model, "b", farAway, 0, 1));
    // Placed at the light itself, the first texel gets full light.
    EXPECT_EQ(first[0], 255);
    EXPECT_NE(first, second);
}

// The caller owns each object map's pixels; the light map keeps its own working image.
TEST(LightMap, EachObjectMapOwnsPixelsThatALaterMapLeavesAlone)
{
    HandModel model({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}, {{0, 1, 2}});
    LightMap lightMap;
    const float nearLight[3] = {-75, -50, 75};
    const float farAway[3] = {300, 0, -300};
    const DevilImageDefinition first = lightMap.calcModelLightMapTexture(&model, "a", nearLight, 0, 1);
    const std::vector<unsigned char> firstBefore = pixelsOf(first);
    const DevilImageDefinition second = lightMap.calcModelLightMapTexture(&model, "b", farAway, 0, 1);
    // Each object map gets its own buffer, separate from the working image the LightMap keeps.
    EXPECT_NE(first.getIlImageData(), second.getIlImageData());
    EXPECT_NE(second.getIlImageData(), lightMap.getModelImage().getIlImageData());
    EXPECT_EQ(pixelsOf(lightMap.getModelImage()), pixelsOf(second));
    // The first map's bytes must be the same after the second map was made.
    EXPECT_EQ(takePixels(first), firstBefore);
    takePixels(second);
}

TEST(LightMap, ObjectMapHoldsTheLastTrianglesPlane)
{
    HandModel model({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {500, 0, 0}, {540, 0, 0}, {500, 40, 0}},
                    {{0, 1, 2}, {3, 4, 5}});
    HandModel lastOnly({{500, 0, 0}, {540, 0, 0}, {500, 40, 0}}, {{0, 1, 2}});
    LightMap lightMap;
    float pos[3] = {0, 0, 0};
    // Each triangle overwrites the working image in turn, so the image left by the second triangle
    // equals the lone triangle's.
    EXPECT_EQ(takePixels(lightMap.calcModelLightMapTexture(&model, "", pos, 30, 1.5f)),
              takePixels(lightMap.calcModelLightMapTexture(&lastOnly, "", pos, 30, 1.5f)));
}

TEST(LightMap, TriangleWithAVertexOutsideTheModelIsSkipped)
{
    // Index 9 is beyond the three vertices, so that triangle is dropped and the map matches the
    // model without it.
    HandModel model({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}, {{0, 1, 2}, {0, 1, 9}});
    HandModel firstOnly({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}, {{0, 1, 2}});
    LightMap lightMap;
    float pos[3] = {0, 0, 0};
    EXPECT_EQ(takePixels(lightMap.calcModelLightMapTexture(&model, "", pos, 0, 1)),
              takePixels(lightMap.calcModelLightMapTexture(&firstOnly, "", pos, 0, 1)));
}

// The maps of a whole terrain made at once, on several cores, are the maps made quad by quad: every
// texel in the atlas, the quads' entries, the work record left behind, and the index the next quad gets.
TEST(LightMap, TerrainMapsMadeAtOnceEqualThoseMadeQuadByQuad)
{
    // Enough quads for several workers, with slopes and a degenerate one among them.
    const int count = 700;
    std::vector<std::array<std::array<float, 3>, 4>> quads(count);
    for (int i = 0; i < count; ++i) {
        // Forty quads a row, 5 units wide. For example, quad 41 has x = −95, z = −45 and height
        // (41 x 7) % 11 = 1.
        const float x = static_cast<float>(i % 40) * 5.0f - 100.0f;
        const float z = static_cast<float>(i / 40) * 5.0f - 50.0f;
        const float h = static_cast<float>((i * 7) % 11);
        quads[i] = {{{x, h, z}, {x + 5.0f, h * 0.5f, z}, {x + 5.0f, 3.0f, z + 5.0f}, {x, h, z + 5.0f}}};
    }
    // Quad 350 is collapsed to one point, testing the degenerate case inside the batch.
    quads[count / 2] = {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
    const auto cornersOf = [&](int i) -> float(*)[3] {
        // Each quad's four corners are handed over as rows of three floats.
        return reinterpret_cast<float(*)[3]>(quads[i].data());
    };

    LightMap oneByOne;
    LightMap atOnce;
    for (int i = 0; i < count; ++i) {
        oneByOne.prepareLightMap4(cornersOf(i));
    }
    atOnce.prepareLightMaps4(count, cornersOf);

    ASSERT_EQ(atOnce.getLightMapCount(), oneByOne.getLightMapCount());
    ASSERT_EQ(atOnce.getAtlas().getPageCount(), oneByOne.getAtlas().getPageCount());
    // Each map in the atlas is 16 x 16 RGB, so 768 bytes.
    unsigned char expected[16 * 16 * 3], actual[16 * 16 * 3];
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(atOnce.getAtlas().holds(i)) << "quad " << i;
        oneByOne.getAtlas().copyMap(i, expected);
        atOnce.getAtlas().copyMap(i, actual);
        ASSERT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(actual))) << "quad " << i;
        // Preparing a map only fills the atlas; no GL texture exists for it yet.
        EXPECT_EQ(atOnce.getLightMapID(i), 0u) << "quad " << i << " has no texture of its own yet";
    }

    // The next quad continues after the last one, and both work records describe that next quad alike.
    float next[4][3] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
    oneByOne.prepareLightMap4(next);
    atOnce.prepareLightMap4(next);
    // After 700 batched quads the next quad takes index 700, just as it would after 700 single
    // calls.
    ASSERT_EQ(atOnce.getLightMapCount(), count + 1);
    oneByOne.getAtlas().copyMap(count, expected);
    atOnce.getAtlas().copyMap(count, actual);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(actual)));
}

TEST(LightMap, NoQuadsAtOnceMakeNoMaps)
{
    LightMap map;
    // With a count of zero the callback is not needed, and nothing is added to the map count or
    // the atlas pages.
    map.prepareLightMaps4(0, [](int) -> const float(*)[3] { return nullptr; });
    EXPECT_EQ(map.getLightMapCount(), 0);
    EXPECT_EQ(map.getAtlas().getPageCount(), 0);
}
