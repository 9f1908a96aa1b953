#include "foundation/math/COLOR.h"
#include "graphics/Font.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

namespace {

struct LitBox {
    int count = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// Bounding box of the lit pixels, in GL window coordinates (y up from the bottom).
LitBox litBox()
{
    LitBox box;
    const std::vector<gltest::Rgba> pixels =
        gltest::readPixels(0, 0, gltest::WindowWidth, gltest::WindowHeight);
    for (int y = 0; y < gltest::WindowHeight; ++y) {
        for (int x = 0; x < gltest::WindowWidth; ++x) {
            const gltest::Rgba& c = pixels[static_cast<std::size_t>(y * gltest::WindowWidth + x)];
            if ((c.r | c.g | c.b) != 0) {
                ++box.count;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    }
    return box;
}

class FontGl : public gltest::GlTest {
protected:
    void SetUp() override
    {
        gltest::GlTest::SetUp();
        font.init(gltest::WindowWidth, gltest::WindowHeight);
    }
    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        gltest::GlTest::TearDown();
    }

    Font font;
    // The overlays' font; their colours are the game's named ones, such as yellow.
    void* const nineByFifteen = GLUT_BITMAP_9_BY_15;
};

} // namespace

TEST_F(FontGl, TextSitsOnItsBaselineInPixelsFromTheTopLeft)
{
    font.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "HH");
    const LitBox box = litBox();
    ASSERT_GT(box.count, 0);
    EXPECT_EQ(box.minY, gltest::WindowHeight - 20) << "baseline 20 pixels below the top edge";
    EXPECT_GE(box.minX, 10);
    EXPECT_LT(box.maxX, 10 + 2 * 9);
    EXPECT_EQ(gltest::readPixel(box.minX, box.minY).b, 0) << "drawn in the given colour";
}

TEST_F(FontGl, BaselineAtYZeroIsTheTopEdgeAndAtHeightTheBottomEdge)
{
    // Only the descender of "g" hangs below the baseline.
    font.drawHorizontal(10.0f, 0.0f, 0.0f, yellow, nineByFifteen, "g");
    const LitBox top = litBox();
    ASSERT_GT(top.count, 0);
    EXPECT_EQ(top.maxY, gltest::WindowHeight - 1);
    EXPECT_GT(top.minY, gltest::WindowHeight - 6);

    gltest::resetGlState();
    font.drawHorizontal(10.0f, float(gltest::WindowHeight), 0.0f, yellow, nineByFifteen, "H");
    const LitBox bottom = litBox();
    ASSERT_GT(bottom.count, 0);
    EXPECT_EQ(bottom.minY, 0);
}

TEST_F(FontGl, FrameLeavesMatricesAsFoundWithModelviewCurrentAndLightingOn)
{
    glMatrixMode(GL_PROJECTION);
    const GLint projectionDepth = gltest::getInteger(GL_PROJECTION_STACK_DEPTH);
    const GLint modelviewDepth = gltest::getInteger(GL_MODELVIEW_STACK_DEPTH);
    font.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "");

    EXPECT_EQ(gltest::countLitPixels(), 0) << "an empty text draws nothing";
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
    EXPECT_EQ(gltest::getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(gltest::getInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(gltest::getInteger(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
}

TEST_F(FontGl, SpacedTextStartsAtTheTruncatedPixelAndAddsTheSpacing)
{
    font.drawHorizontal(10.0f, 50.0f, 0.0f, yellow, nineByFifteen, "HI");
    const std::vector<gltest::Rgba> plain =
        gltest::readPixels(0, 0, gltest::WindowWidth, gltest::WindowHeight);
    gltest::resetGlState();
    font.drawSpaced(10.7f, 50.0f, yellow, 0, nineByFifteen, "HI");
    const std::vector<gltest::Rgba> spaced =
        gltest::readPixels(0, 0, gltest::WindowWidth, gltest::WindowHeight);
    EXPECT_TRUE(plain == spaced) << "spacing 0 from x = 10.7 draws like plain text from x = 10";

    gltest::resetGlState();
    font.drawSpaced(10.0f, 50.0f, yellow, 30, nineByFifteen, "HH");
    const LitBox wide = litBox();
    EXPECT_GE(wide.maxX - wide.minX, 9 + 30) << "the second character moved by width + spacing";
}

TEST_F(FontGl, VerticalTextPutsEachCharacterSpacingPixelsBelowTheLast)
{
    font.drawVertical(10.0f, 30.0f, yellow, 40, nineByFifteen, "HH");
    const LitBox box = litBox();
    ASSERT_GT(box.count, 0);
    EXPECT_EQ(box.minY, gltest::WindowHeight - 70) << "second baseline at 30 + 40";
    EXPECT_LT(box.maxX, 10 + 9);
}

TEST_F(FontGl, TextBeforeInitUsesTheViewport)
{
    font.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "HH");
    const std::vector<gltest::Rgba> initialised =
        gltest::readPixels(0, 0, gltest::WindowWidth, gltest::WindowHeight);
    gltest::resetGlState();
    Font fresh;
    fresh.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "HH");
    const std::vector<gltest::Rgba> viewport =
        gltest::readPixels(0, 0, gltest::WindowWidth, gltest::WindowHeight);
    EXPECT_TRUE(initialised == viewport);
    EXPECT_GT(gltest::countLitPixels(), 0);
}
