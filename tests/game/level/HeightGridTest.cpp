// The terrain's height grid as the level start reads it from the height map.
#include "game/level/Level.h"
#include "tests/game/GameTestSupport.h"
#include "tests/graphics/TestImages.h"

#include <gtest/gtest.h>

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
