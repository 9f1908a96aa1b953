// Shared by the GL tests: the one test window, and reading pixels and GL state back.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gltest {

// Size of the window the test program opens before the first test.
const int WINDOW_WIDTH = 256;
const int WINDOW_HEIGHT = 256;

struct Rgba {
    unsigned char r, g, b, a;
};

inline bool operator==(const Rgba& a, const Rgba& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// One pixel of the back buffer; y counts from the bottom, as in GL.
inline Rgba readPixel(int x, int y)
{
    Rgba c{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    return c;
}

// A w x h block of the back buffer as RGBA rows, bottom row first.
inline std::vector<Rgba> readPixels(int x, int y, int w, int h)
{
    std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// How far two pictures of the same size are apart: the pixels that differ and the largest step of a
// channel.
struct PixelDifference {
    int differing = 0;
    int largestStep = 0;
};

inline PixelDifference differenceOf(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
{
    PixelDifference difference;
    const auto step = [](unsigned char x, unsigned char y) { return x > y ? x - y : y - x; };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int largest = std::max(std::max(step(a[i].r, b[i].r), step(a[i].g, b[i].g)),
                                     std::max(step(a[i].b, b[i].b), step(a[i].a, b[i].a)));
        difference.differing += largest > 0 ? 1 : 0;
        difference.largestStep = std::max(difference.largestStep, largest);
    }
    return difference;
}

// Pixels of the whole window whose red, green or blue is not 0.
inline int countLitPixels()
{
    int lit = 0;
    for (const Rgba& c : readPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT)) {
        lit += (c.r | c.g | c.b) != 0 ? 1 : 0;
    }
    return lit;
}

// Level 0 of the size x size texture bound on the active unit, RGB rows bottom first.
inline std::vector<unsigned char> boundTexels(int size)
{
    std::vector<unsigned char> texels(static_cast<std::size_t>(size) * size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

inline GLint getInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline bool isEnabled(GLenum capability)
{
    return glIsEnabled(capability) == GL_TRUE;
}

inline GLint getTexParameter(GLenum name, GLenum target = GL_TEXTURE_2D)
{
    GLint value = 0;
    glGetTexParameteriv(target, name, &value);
    return value;
}

inline GLint getTexLevelParameter(GLint level, GLenum name, GLenum target = GL_TEXTURE_2D)
{
    GLint value = 0;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

// Drains GL's error flags and returns the first one (GL_NO_ERROR when there was none).
inline GLenum takeGlError()
{
    const GLenum first = glGetError();
    for (GLenum e = first; e != GL_NO_ERROR; e = glGetError()) {
    }
    return first;
}

// Puts the context into the state every test starts from: full-window viewport, identity matrices
// with the modelview current, a black cleared frame, default texturing on unit 0, no errors pending.
void resetGlState();
// Switches off what a game frame leaves on for the next one (wire frame, culling, lighting, the depth
// test, the shadow lookup's coordinates on unit 2), which the shared window must not keep for the
// next tests; the clear colour black again.
void resetAfterGameFrames();

// Fixture for tests that draw: starts from resetGlState and fails when a test leaves a GL error behind.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlState(); }
    void TearDown() override { EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending"; }
};

} // namespace gltest
