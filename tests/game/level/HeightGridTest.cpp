// The terrain's height grid as the level start reads it from the height map.
#include "game/level/Level.h"
#include "tests/game/GameTestSupport.h"
#include "tests/graphics/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A size x size map whose pixel n (in row order) has the value n in its first byte, as RGB or as grey,
// which the image loader widens to RGBA.
std::string mapBytes(bool grey, int size = 4, unsigned char (*value)(int) = nullptr)
{
    std::vector<unsigned char> samples;
    for (int n = 0; n < size * size; ++n) {
        const unsigned char v = value != nullptr ? value(n) : static_cast<unsigned char>(n);
        samples.push_back(v);
        if (!grey) {
            samples.insert(samples.end(), {200, 100});
        }
    }
    const std::vector<unsigned char> bytes =
        testfiles::pngFile(size, size, grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB, samples);
    return std::string(bytes.begin(), bytes.end());
}

class HeightGridTest : public gametest::ScratchGameTest {
protected:
    // Registers the map and reads the grid, returning the console lines.
    std::string readGrid(const std::string& file, const std::string& bytes)
    {
        gametest::writeFile(root / "data/textures" / file, bytes);
        game->getTextureHolder()->setTextureByString("data/textures/" + file);
        level.setGC(game.get());
        level.setHeightMap(file);
        testing::internal::CaptureStdout();
        level.calculateSurfaceMesh();
        return testing::internal::GetCapturedStdout();
    }

    // A 20 x 20 terrain centred on the origin over the 20 x 20 RGB map of the samples.
    void readTerrain20(const std::string& file, const std::vector<unsigned char>& samples)
    {
        const std::vector<unsigned char> bytes = testfiles::pngFile(20, 20, PNG_FORMAT_RGB, samples);
        level.setX1(-10.0f);
        level.setX2(10.0f);
        level.setZ1(-10.0f);
        level.setZ2(10.0f);
        readGrid(file, std::string(bytes.begin(), bytes.end()));
    }

    Level level;
};

TEST_F(HeightGridTest, FourByFourMapGivesTheFiveByFiveGridAtEveryDepth)
{
    const std::vector<int> expected = {0,  1,  2,  3,  3,  4,  5,  6,  6,  7,  8,  9, 9,
                                       10, 11, 12, 12, 13, 14, 15, 12, 12, 13, 14, 15};
    struct Case {
        const char* file;
        bool grey;
        const char* console;
    };
    const Case cases[] = {
        {"rgb.png", false, "Data Color Depth: 3\nImage format: 6407\nImage width: 4\nImage height: 4\n"},
        {"grey.png", true, "Data Color Depth: 4\nImage format: 6408\nImage width: 4\nImage height: 4\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readGrid(c.file, mapBytes(c.grey)), c.console) << c.file;
        EXPECT_EQ(level.getHeights(), expected) << c.file;
        EXPECT_EQ(level.getMeshTriCount(), 14) << c.file;
    }
}

TEST_F(HeightGridTest, HeightIsTheGridValueOverThirty)
{
    readGrid("extremes.png", mapBytes(false, 4, [](int n) -> unsigned char { return n == 0 ? 0 : 255; }));
    level.setX2(4.0f);
    level.setZ2(4.0f);
    EXPECT_FLOAT_EQ(level.heightAt(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(level.heightAt(1, 0), 8.5f);
}

// A level larger than its map: corners beyond the grid take the nearest entry, never memory past it.
TEST_F(HeightGridTest, CornerOutsideTheGridTakesTheNearestEntry)
{
    readGrid("rgb.png", mapBytes(false));
    level.setX2(200.0f);
    level.setZ2(200.0f);
    const struct {
        int a, b;
        int value;
    } cases[] = {{0, 0, 0}, {100, 0, 3}, {0, 100, 12}, {200, 200, 15}, {2, 200, 13}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(level.heightAt(c.a, c.b), c.value / 30.0f) << c.a << ", " << c.b;
    }
}

// A map whose pixel n (in row order) has the value n, w x h pixels as RGB.
std::string numberedMap(int w, int h)
{
    std::vector<unsigned char> samples;
    for (int n = 0; n < w * h; ++n) {
        samples.insert(samples.end(), {static_cast<unsigned char>(n), 200, 100});
    }
    const std::vector<unsigned char> bytes = testfiles::pngFile(w, h, PNG_FORMAT_RGB, samples);
    return std::string(bytes.begin(), bytes.end());
}

// The terrain reads one grid entry per unit, so a map of another size is scaled to the level's bounds
// (nearest pixel) and every corner's height comes from the part of the map under it.
TEST_F(HeightGridTest, MapOfAnotherSizeIsScaledToTheTerrainWithOneLine)
{
    struct Case {
        int w, h;
        float extent;
        // Expected heights (as pixel numbers) at grid offsets (0, 0), (2, 0), (extent, extent).
        int origin, second, farCorner;
    };
    const Case cases[] = {{4, 4, 8.0f, 0, 1, 15}, {7, 3, 10.0f, 0, 1, 20}, {16, 16, 4.0f, 0, 8, 204}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        level.setX1(-c.extent / 2);
        level.setX2(c.extent / 2);
        level.setZ1(0.0f);
        level.setZ2(c.extent);
        testing::internal::CaptureStderr();
        readGrid(name, numberedMap(c.w, c.h));
        const std::string line = testing::internal::GetCapturedStderr();
        const int side = static_cast<int>(c.extent);
        EXPECT_EQ(line, "Height map \"" + name + "\" of level \"\" is " + std::to_string(c.w) + " x " +
                            std::to_string(c.h) + " pixels, its terrain " + std::to_string(side) + " x " +
                            std::to_string(side) + " units: the map is scaled to the terrain\n");
        EXPECT_EQ(level.getHeights().size(), static_cast<std::size_t>((side + 1) * (side + 1))) << name;
        EXPECT_FLOAT_EQ(level.heightAt(0, 0), c.origin / 30.0f) << name;
        EXPECT_FLOAT_EQ(level.heightAt(2, 0), c.second / 30.0f) << name;
        EXPECT_FLOAT_EQ(level.heightAt(side, side), c.farCorner / 30.0f) << name;
    }
}

TEST_F(HeightGridTest, MapOfTheTerrainsSizeIsReadAsItIs)
{
    level.setX2(4.0f);
    level.setZ2(4.0f);
    testing::internal::CaptureStderr();
    readGrid("rgb.png", mapBytes(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(level.getHeights(), (std::vector<int>{0,  1,  2,  3,  3,  4,  5,  6,  6,  7,  8,  9, 9,
                                                    10, 11, 12, 12, 13, 14, 15, 12, 12, 13, 14, 15}));
}

// A 20 x 20 terrain, flat and low for z up to -5 (map rows 0 to 9), rising to 5 units high at z = 0 and
// flat beyond: the ground under a rectangle is the highest point of the surface under it, the part on
// the terrain of one that reaches beyond it.
TEST_F(HeightGridTest, GroundUnderARectangleIsTheHighestPointOfTheSurfaceUnderIt)
{
    std::vector<unsigned char> samples;
    for (int n = 0; n < 20 * 20; ++n) {
        samples.insert(samples.end(), {static_cast<unsigned char>(n / 20 < 10 ? 0 : 150), 0, 0});
    }
    readTerrain20("step.png", samples);
    const struct {
        float x, z, halfX, halfZ;
        float ground;
    } cases[] = {{0.0f, -8.0f, 1.0f, 1.0f, 0.0f},         {0.0f, 7.0f, 1.0f, 1.0f, 5.0f},
                 {0.0f, -1.0f, 1.0f, 1.0f, 5.0f},         {3.0f, -2.5f, 0.5f, 1.0f, 3.5f},
                 {0.0f, -6.0f, 4.0f, 0.9f, 0.0f},         {0.0f, -6.0f, 0.5f, 2.0f, 1.0f},
                 {0.0f, -8.0f, 1.0f, 8.0f, 5.0f},         {0.0f, -1e30f, 1.0f, 1.0f, 0.0f},
                 {1e30f, 1e30f, 1.0f, 1.0f, 5.0f},        {-1e30f, -8.0f, 1.0f, 1.0f, 0.0f},
                 {0.0f, -9.0f, 0.0f, 0.0f, 0.0f},         {std::nanf(""), 0.0f, 1.0f, 1.0f, 5.0f},
                 {0.0f, -8.0f, std::nanf(""), 1.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(level.groundHeightUnder(c.x, c.z, c.halfX, c.halfZ), c.ground)
            << c.x << ", " << c.z << " half sides " << c.halfX << ", " << c.halfZ;
    }
    EXPECT_FLOAT_EQ(Level().groundHeightUnder(0.0f, 0.0f, 5.0f, 5.0f), 0.0f) << "no grid, no ground above 0";
}

// Two opposite corners of one quad raised: a ridge runs along the diagonal that splits the quad, and the
// highest point under a rectangle across it lies where the rectangle's edge meets the diagonal.
TEST_F(HeightGridTest, GroundUnderARectangleFollowsTheTrianglesOfTheQuads)
{
    std::vector<unsigned char> samples(20 * 20 * 3, 0);
    // The pixels that give grid corners (5, 5) and (10, 10).
    samples[105 * 3] = 150;
    samples[209 * 3] = 150;
    readTerrain20("ridge.png", samples);
    ASSERT_FLOAT_EQ(level.heightAt(5, 5), 5.0f);
    ASSERT_FLOAT_EQ(level.heightAt(10, 10), 5.0f);
    ASSERT_FLOAT_EQ(level.heightAt(10, 5) + level.heightAt(5, 10), 0.0f);
    EXPECT_FLOAT_EQ(level.surfaceHeight(7.5, 7.5), 5.0f) << "on the ridge";
    EXPECT_FLOAT_EQ(level.surfaceHeight(7.5, 5.0), 2.5f) << "half way down to the low corner";
    EXPECT_FLOAT_EQ(level.surfaceHeight(5.0, 7.5), 2.5f);
    EXPECT_FLOAT_EQ(level.surfaceHeight(std::nan(""), -3.0), 0.0f) << "read at the terrain's corner";
    // Offsets 6 to 8 across and 7 to 7.5 along: every corner lies off the ridge.
    EXPECT_FLOAT_EQ(level.groundHeightUnder(-3.0f, -2.75f, 1.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(level.groundHeightUnder(-2.75f, -3.0f, 0.25f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(level.groundHeightUnder(-1.25f, -3.75f, 0.25f, 0.25f), 3.0f) << "beside the ridge";
}

TEST_F(HeightGridTest, UnregisteredMapGivesAFlatOneEntryGrid)
{
    level.setGC(game.get());
    level.setHeightMap("missing.png");
    testing::internal::CaptureStdout();
    level.calculateSurfaceMesh();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Data Color Depth: 0\nImage format: 0\nImage width: 0\nImage height: 0\n");
    EXPECT_EQ(level.getHeights(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(level.heightAt(50, 50), 0.0f);
}

} // namespace
