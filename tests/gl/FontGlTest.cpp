/*
 * Draws text with Font into the test window and reads the pixels back. Positions are pixels from
 * the top left, with y as the baseline. A line feed restarts at the text's x one font line lower.
 * Spaced and vertical text add their spacing, and control characters draw nothing. litBox and
 * framePixels let one drawing be compared with another built from separate calls.
 */
#include "foundation/math/COLOR.h"
#include "graphics/Font.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct LitBox {
    int count = 0;
    // With these start values an empty frame keeps count 0 and bounds that fit no pixel; tests
    // assert count > 0 before reading the bounds.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// Bounding box of the lit pixels, in GL window coordinates (y up from the bottom).
LitBox litBox()
{
    LitBox box;
    const std::vector<gltest::Rgba> pixels =
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    for (int y = 0; y < gltest::WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < gltest::WINDOW_WIDTH; ++x) {
            // Rows come bottom row first, so y is the GL window row counted up from the bottom.
            const gltest::Rgba& c = pixels[static_cast<std::size_t>(y * gltest::WINDOW_WIDTH + x)];
            // A pixel counts as lit when any colour channel is non-zero; alpha is not looked at.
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
        // Sizes the font's pixel frame to the window; TextBeforeInitUsesTheViewport shows an
        // uninitialised font falls back to the viewport.
        font.init(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    }
    void TearDown() override
    {
        // drawHorizontal leaves lighting on, as the frame test checks; turning it off keeps the
        // next test from starting with it.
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
    // A baseline 20 pixels down is GL row WINDOW_HEIGHT - 20, and "H" has no descender, so its
    // lowest lit row is the baseline.
    EXPECT_EQ(box.minY, gltest::WINDOW_HEIGHT - 20) << "baseline 20 pixels below the top edge";
    EXPECT_GE(box.minX, 10);
    // Two 9-pixel cells from x = 10 end before x = 28.
    EXPECT_LT(box.maxX, 10 + 2 * 9);
    EXPECT_EQ(gltest::readPixel(box.minX, box.minY).b, 0) << "drawn in the given colour";
}

TEST_F(FontGl, BaselineAtYZeroIsTheTopEdgeAndAtHeightTheBottomEdge)
{
    // Only the descender of "g" hangs below the baseline.
    font.drawHorizontal(10.0f, 0.0f, 0.0f, yellow, nineByFifteen, "g");
    const LitBox top = litBox();
    ASSERT_GT(top.count, 0);
    // With the baseline on the top row only the descender stays in the window, so it reaches the
    // top row and spans fewer than 6 rows.
    EXPECT_EQ(top.maxY, gltest::WINDOW_HEIGHT - 1);
    EXPECT_GT(top.minY, gltest::WINDOW_HEIGHT - 6);

    gltest::resetGlState();
    font.drawHorizontal(10.0f, float(gltest::WINDOW_HEIGHT), 0.0f, yellow, nineByFifteen, "H");
    const LitBox bottom = litBox();
    ASSERT_GT(bottom.count, 0);
    // y equal to the window height puts the baseline on GL row 0, the bottom row.
    EXPECT_EQ(bottom.minY, 0);
}

TEST_F(FontGl, FrameLeavesMatricesAsFoundWithModelviewCurrentAndLightingOn)
{
    // Projection is made current on purpose, so the check below shows the draw ends in modelview
    // whatever mode it found.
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
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    gltest::resetGlState();
    // 10.7 is truncated to 10, and spacing 0 adds nothing, so both frames must match pixel for
    // pixel.
    font.drawSpaced(10.7f, 50.0f, yellow, 0, nineByFifteen, "HI");
    const std::vector<gltest::Rgba> spaced =
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    EXPECT_TRUE(plain == spaced) << "spacing 0 from x = 10.7 draws like plain text from x = 10";

    gltest::resetGlState();
    font.drawSpaced(10.0f, 50.0f, yellow, 30, nineByFifteen, "HH");
    const LitBox wide = litBox();
    // The second H starts 9 + 30 pixels after the first, at x = 49, so the lit span is at least 39
    // wide.
    EXPECT_GE(wide.maxX - wide.minX, 9 + 30) << "the second character moved by width + spacing";
}

TEST_F(FontGl, VerticalTextPutsEachCharacterSpacingPixelsBelowTheLast)
{
    font.drawVertical(10.0f, 30.0f, yellow, 40, nineByFifteen, "HH");
    const LitBox box = litBox();
    ASSERT_GT(box.count, 0);
    // The second baseline is 30 + 40 = 70 pixels down, GL row WINDOW_HEIGHT - 70, the lowest lit
    // row for "H".
    EXPECT_EQ(box.minY, gltest::WINDOW_HEIGHT - 70) << "second baseline at 30 + 40";
    // Every character starts at x = 10, so all fit in one 9-pixel column.
    EXPECT_LT(box.maxX, 10 + 9);
}

TEST_F(FontGl, TextBeforeInitUsesTheViewport)
{
    font.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "HH");
    const std::vector<gltest::Rgba> initialised =
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    gltest::resetGlState();
    Font fresh;
    fresh.drawHorizontal(10.0f, 20.0f, 0.0f, yellow, nineByFifteen, "HH");
    const std::vector<gltest::Rgba> viewport =
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    EXPECT_TRUE(initialised == viewport);
    EXPECT_GT(gltest::countLitPixels(), 0);
}

namespace {

// The window's pixels after drawing each (y, text) piece in turn from a cleared frame.
std::vector<gltest::Rgba> framePixels(const Font& font, void* glutFont, float x,
                                      std::initializer_list<std::pair<float, const char*>> pieces,
                                      bool spaced = false)
{
    // Each call starts from a cleared window, so the returned pixels hold only this call's pieces.
    gltest::resetGlState();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    for (const auto& [y, text] : pieces) {
        if (spaced) {
            font.drawSpaced(x, y, white, 2, glutFont, text);
        } else {
            font.drawHorizontal(x, y, 0.0f, white, glutFont, text);
        }
    }
    return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
}

} // namespace

TEST_F(FontGl, LineFeedStartsTheNextLineAtTheTextsXOneFontLineLower)
{
    const std::vector<gltest::Rgba> apart = framePixels(
        font, nineByFifteen, 40.0f, {{60.0f, "MISSION COMPLETE!"}, {60.0f + 2 * 15, "(exit with escape)"}});
    const std::vector<gltest::Rgba> together =
        framePixels(font, nineByFifteen, 40.0f, {{60.0f, "MISSION COMPLETE!\n\n(exit with escape)"}});
    const LitBox box = litBox();
    EXPECT_TRUE(together == apart) << "the two lines 30 pixels apart, both from x = 40, and no glyph between";
    // At or below row WINDOW_HEIGHT - 90, since glyphs of the second line may reach below its
    // baseline.
    EXPECT_LE(box.minY, gltest::WINDOW_HEIGHT - 90) << "the second line's baseline is 90 pixels down";
    EXPECT_GT(box.maxY, gltest::WINDOW_HEIGHT - 60) << "the first line stands on its baseline 60 pixels down";

    void* const helvetica = GLUT_BITMAP_HELVETICA_12;
    // The line step for this font is its own bitmap height, not the 15 of the 9 x 15 font.
    const float line = float(glutBitmapHeight(helvetica));
    EXPECT_TRUE(framePixels(font, helvetica, 10.0f, {{40.0f, "Ab\nCd"}}) ==
                framePixels(font, helvetica, 10.0f, {{40.0f, "Ab"}, {40.0f + line, "Cd"}}))
        << "other fonts step down by their own height";
}

TEST_F(FontGl, SpacedTextBreaksLinesAtTheTruncatedX)
{
    // The second line sits at 50 + 15 = 65 and starts from the same truncated x as the first.
    EXPECT_TRUE(framePixels(font, nineByFifteen, 10.7f, {{50.0f, "HI\nIH"}}, true) ==
                framePixels(font, nineByFifteen, 10.7f, {{50.0f, "HI"}, {65.0f, "IH"}}, true));
}

TEST_F(FontGl, ControlCharactersDrawNoGlyph)
{
    const struct {
        const char* withControls;
        const char* visible;
    } cases[] = {{"H\tH", "HH"}, {"\x01H\x7f", "H"}, {"H\r", "H"}, {"\x1b", ""}};
    for (const auto& c : cases) {
        EXPECT_TRUE(framePixels(font, nineByFifteen, 10.0f, {{50.0f, c.withControls}}) ==
                    framePixels(font, nineByFifteen, 10.0f, {{50.0f, c.visible}}))
            << "\"" << c.visible << "\" with control characters";
    }
    // Neither the line feed nor the tab lights a pixel in a vertical run.
    font.drawVertical(10.0f, 30.0f, yellow, 20, nineByFifteen, "\n\t");
    EXPECT_EQ(gltest::countLitPixels(), 0) << "nor one under the other";
}
