/*
 * Draws overlay text in window pixels with GLUT bitmap fonts. Each draw call wraps a render
 * routine in inPixelFrame, which turns lighting off, pushes a top-left, y-down pixel projection
 * and an identity modelview, renders, and pops both again. The render routines differ in layout:
 * one relies on GLUT advancing the raster position, one places every glyph itself with extra
 * spacing, and one stacks glyphs downward.
 */
#include "graphics/Font.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The window size given to init, or the viewport's while none was given.
void pixelSize(int width, int height, GLfloat& w, GLfloat& h)
{
    if (width > 0 && height > 0) {
        w = static_cast<GLfloat>(width);
        h = static_cast<GLfloat>(height);
        return;
    }
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A non-positive viewport dimension becomes 1, so gluOrtho2D never gets an empty range.
    w = static_cast<GLfloat>(viewport[2] > 0 ? viewport[2] : 1);
    h = static_cast<GLfloat>(viewport[3] > 0 ? viewport[3] : 1);
}

// One line of text lower: the 9-by-15 font's cell is 15 pixels high, though GLUT reports 16 for it.
float lineHeight(void* font)
{
    const int NINE_BY_FIFTEEN_LINE = 15;
    return static_cast<float>(font == GLUT_BITMAP_9_BY_15 ? NINE_BY_FIFTEEN_LINE : glutBitmapHeight(font));
}

// GLUT has glyphs for control codes too (a line feed draws a symbol); a text never shows them.
bool drawsGlyph(int character)
{
    // Callers pass the byte as unsigned, so bytes above 127 reach this test as 128 to 255 and are
    // drawn.
    return character >= ' ' && character != 127;
}

} // namespace

void Font::init(int w, int h)
{
    width = w;
    height = h;
}

void Font::setOrthographicProjection() const
{
    GLfloat w = 0.0f;
    GLfloat h = 0.0f;
    pixelSize(width, height, w, h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, w, 0.0, h);
    // y down from the top edge.
    glScalef(1.0f, -1.0f, 1.0f);
    // With the flip this maps y to h - y: with h = 600, y = 10 lands 590 pixels above the bottom
    // edge, that is 10 below the top.
    glTranslatef(0.0f, -h, 0.0f);
    glMatrixMode(GL_MODELVIEW);
}

void Font::resetPerspectiveProjection() const
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

template <typename Render> void Font::inPixelFrame(Render render) const
{
    glDisable(GL_LIGHTING);
    setOrthographicProjection();
    // The modelview is pushed and reset too, so the caller's transforms neither move the text nor
    // get lost.
    glPushMatrix();
    glLoadIdentity();
    render();
    glPopMatrix();
    resetPerspectiveProjection();
    glEnable(GL_LIGHTING);
}

void Font::drawHorizontal(float x, float y, float z, const float* rgb, void* font, const char* text) const
{
    inPixelFrame([&] { renderBitmapString(x, y, z, rgb, font, text); });
}

void Font::drawVertical(float x, float y, const float* rgb, int spacing, void* font, const char* text) const
{
    inPixelFrame([&] { renderVerticalBitmapString(x, y, rgb, spacing, font, text); });
}

void Font::drawSpaced(float x, float y, const float* rgb, int spacing, void* font, const char* text) const
{
    inPixelFrame([&] { renderSpacedBitmapString(x, y, rgb, spacing, font, text); });
}

void Font::renderBitmapString(float x, float y, float z, const float* rgb, void* font, const char* text) const
{
    // The colour must be set before glRasterPos, which latches the current colour into the raster
    // colour.
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glRasterPos3f(x, y, z);
    float lineY = y;
    for (const char* c = text; *c != '\0'; ++c) {
        const int character = static_cast<unsigned char>(*c);
        if (character == '\n') {
            lineY += lineHeight(font);
            glRasterPos3f(x, lineY, z);
        } else if (drawsGlyph(character)) {
            // glutBitmapCharacter moves the raster position right by the glyph's width, so
            // consecutive characters line up without explicit placement.
            glutBitmapCharacter(font, character);
        }
    }
}

void Font::renderSpacedBitmapString(float x, float y, const float* rgb, int spacing, void* font,
                                    const char* text) const
{
    int pen = static_cast<int>(x);
    float lineY = y;
    for (const char* c = text; *c != '\0'; ++c) {
        const int character = static_cast<unsigned char>(*c);
        if (character == '\n') {
            // A line feed returns the pen to x and moves one font line down; it then fails
            // drawsGlyph below and draws nothing.
            pen = static_cast<int>(x);
            lineY += lineHeight(font);
        }
        if (!drawsGlyph(character)) {
            continue;
        }
        glColor3f(rgb[0], rgb[1], rgb[2]);
        glRasterPos2f(static_cast<float>(pen), lineY);
        glutBitmapCharacter(font, character);
        // The pen advances by the glyph width plus spacing: with 9-pixel glyphs and spacing 2,
        // characters start at x, x + 11 and x + 22.
        pen += glutBitmapWidth(font, character) + spacing;
    }
}

void Font::renderVerticalBitmapString(float x, float y, const float* rgb, int spacing, void* font,
                                      const char* text) const
{
    for (int i = 0; text[i] != '\0'; ++i) {
        if (!drawsGlyph(static_cast<unsigned char>(text[i]))) {
            continue;
        }
        glColor3f(rgb[0], rgb[1], rgb[2]);
        // The offset uses the character's index, so a skipped control character still leaves an
        // empty slot: with spacing 15, "A\nB" puts B at y + 30.
        glRasterPos2f(x, y + static_cast<float>(spacing * i));
        glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
    }
}
