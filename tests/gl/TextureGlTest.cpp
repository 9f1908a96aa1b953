/*
 * Checks, in a live GL context, how TextureGenerator uploads a DevilImageDefinition record and how
 * TextureHolder keeps uploads by name. The TextureGl fixture builds RGB records over a pixel
 * buffer it owns. It also resets the class-wide wrap and mip-map settings after each test, because
 * those statics outlive a test and would otherwise reach the next one. Generator tests set the
 * statics, call generate, and read parameters back from the texture it leaves bound. Holder tests
 * register files written into a scratch folder and then request names, expecting the upload to
 * happen at the first request.
 */
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureHolder.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/graphics/TestImages.h"
#include "tests/support/ScratchFolder.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

using gltest::getTexLevelParameter;
using gltest::getTexParameter;
using testfiles::Rgb;

namespace {

// Restores the class-wide upload settings that a test changes.
class TextureGl : public gltest::GlTest {
protected:
    void TearDown() override
    {
        // Repeat wrap and no mip-map generation are the values the tests treat as the starting
        // point, so each test starts from them whatever ran before.
        TextureGenerator::setTexWrapMode(GL_REPEAT);
        TextureGenerator::setMipmapGeneration(false);
        gltest::GlTest::TearDown();
    }

    // A decoded-looking RGB image over pixels this fixture keeps alive: one colour per row, top row
    // first, the last colour repeated down to the full height.
    DevilImageDefinition rgbImage(int width, int height, const std::vector<Rgb>& rows)
    {
        // The buffer is reused on every call, and insert may reallocate it, so a record returned
        // earlier is valid only until rgbImage is called again; each test builds and uploads one
        // record at a time.
        pixels.clear();
        for (int y = 0; y < height; ++y) {
            // Rows past the end of the list take its last colour: one colour and height 3 give
            // indices 0, 0, 0, while four colours and height 4 give 0 to 3.
            const Rgb& row = rows[std::min<std::size_t>(static_cast<std::size_t>(y), rows.size() - 1)];
            for (int x = 0; x < width; ++x) {
                pixels.insert(pixels.end(), {row.r, row.g, row.b});
            }
        }
        DevilImageDefinition image;
        image.setIlImageWidth(width);
        image.setIlImageHeight(height);
        image.setIlImageColorDepth(3);
        image.setIlImageFormat(GL_RGB);
        // The record only points at the fixture's pixels. After generate, the tests delete[]
        // whatever pointer the record then holds, which the stretch test shows is a scaled copy
        // made by the upload.
        image.setIlImageData(pixels.data());
        return image;
    }

    // Spans -1 to 1 on both axes with texture coordinates 0 to 1, which fills the viewport when
    // the projection and model-view matrices are identity.
    static void drawFullWindowQuad()
    {
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(-1.0f, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(1.0f, -1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
    }

    // Backing store for the record rgbImage returns; it lives as long as the fixture.
    std::vector<unsigned char> pixels;
    TextureGenerator generator;
};

// One combination of the two class-wide settings, with the minification and magnification filter
// the upload is expected to choose for it.
struct UploadCase {
    GLenum wrap;
    bool mipmaps;
    GLint filter;
};

} // namespace

TEST_F(TextureGl, UploadTakesWrapFiltersAndMipmapsFromTheClassWideSettings)
{
    // In this table the filter follows the wrap mode: repeat goes with LINEAR and clamp-to-edge
    // with NEAREST, whatever the mip-map setting.
    const UploadCase cases[] = {{GL_REPEAT, false, GL_LINEAR},
                                {GL_REPEAT, true, GL_LINEAR},
                                {GL_CLAMP_TO_EDGE, false, GL_NEAREST},
                                {GL_CLAMP_TO_EDGE, true, GL_NEAREST}};
    for (const UploadCase& c : cases) {
        // Printed in hex, so a failing case names its enum, for example GL_REPEAT as 0x2901.
        SCOPED_TRACE(::testing::Message() << "wrap 0x" << std::hex << c.wrap << ", mip-maps " << c.mipmaps);
        TextureGenerator::setTexWrapMode(c.wrap);
        TextureGenerator::setMipmapGeneration(c.mipmaps);
        DevilImageDefinition image = rgbImage(3, 3, {{255, 0, 0}});
        const unsigned int tex = generator.generate(&image);
        // Read after generate, this pointer is the scaled copy the upload left in the record, not
        // the fixture's buffer.
        delete[] image.getIlImageData();

        ASSERT_NE(tex, 0u);
        EXPECT_EQ(gltest::getInteger(GL_TEXTURE_BINDING_2D), GLint(tex)) << "stays bound";
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), c.filter);
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MAG_FILTER), c.filter);
        EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GLint(c.wrap));
        EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_T), GLint(c.wrap));
        // The 3 x 3 image lands at width 4, the next power of two.
        EXPECT_EQ(getTexLevelParameter(0, GL_TEXTURE_WIDTH), 4);
        // With mip-maps, level 1 is 2 wide (4, then 2, then 1); without them, level 1 does not
        // exist and reads 0.
        EXPECT_EQ(getTexLevelParameter(1, GL_TEXTURE_WIDTH), c.mipmaps ? 2 : 0);
        // Without mip-maps, MAX_LEVEL stays at GL's initial 1000; with them, the upload is
        // expected to set it to 5.
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MAX_LEVEL), c.mipmaps ? 5 : 1000);
    }
}

TEST_F(TextureGl, UploadStretchesToASquarePowerOfTwoAndReportsIt)
{
    // 640 x 480 is expected to come back as 1024 x 1024, the power of two at or above the longer
    // side, used for both sides.
    DevilImageDefinition image = rgbImage(640, 480, {{0, 255, 0}});
    // Kept so the test can show that generate replaced the record's data pointer.
    const unsigned char* decoded = image.getIlImageData();
    generator.generate(&image);

    EXPECT_EQ(image.getIlImageWidth(), 1024);
    EXPECT_EQ(image.getIlImageHeight(), 1024);
    EXPECT_EQ(image.getIlImageColorDepth(), 3);
    EXPECT_EQ(image.getIlImageFormat(), GL_RGB);
    EXPECT_NE(image.getIlImageData(), decoded) << "the record shows the scaled copy";
    EXPECT_EQ(getTexLevelParameter(0, GL_TEXTURE_WIDTH), 1024);
    EXPECT_EQ(getTexLevelParameter(0, GL_TEXTURE_HEIGHT), 1024);
    // Only the scaled copy is freed here; the decoded pixels belong to the fixture's vector.
    delete[] image.getIlImageData();
}

TEST_F(TextureGl, RgbRowsThatAreNotFourByteMultiplesScaleWithoutSkew)
{
    // Three pixels of three bytes make 9-byte rows, which 4-byte row alignment would shift. Four rows
    // stay four rows, so each row of the square keeps its one colour.
    const std::vector<Rgb> rows = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    DevilImageDefinition image = rgbImage(3, 4, rows);
    generator.generate(&image);
    // Reads the 4 x 4 level 0 of the bound texture at three bytes per texel, as the indexing below
    // assumes; for example, row 2 texel 1 starts at byte (2 * 4 + 1) * 3 = 27.
    const std::vector<unsigned char> texels = gltest::boundTexels(4);
    delete[] image.getIlImageData();

    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) {
            const unsigned char* texel = &texels[static_cast<std::size_t>(row * 4 + x) * 3];
            const Rgb& expected = rows[static_cast<std::size_t>(row)];
            EXPECT_TRUE(texel[0] == expected.r && texel[1] == expected.g && texel[2] == expected.b)
                << "row " << row << ", texel " << x << ": " << int(texel[0]) << " " << int(texel[1]) << " "
                << int(texel[2]);
        }
    }
}

TEST_F(TextureGl, RecordWithoutPixelsUploadsNothing)
{
    // A default-constructed record carries no pixel data, so generate must return 0 and keep the
    // earlier binding.
    DevilImageDefinition empty;
    const GLint before = gltest::getInteger(GL_TEXTURE_BINDING_2D);
    EXPECT_EQ(generator.generate(&empty), 0u);
    EXPECT_EQ(gltest::getInteger(GL_TEXTURE_BINDING_2D), before);
}

TEST_F(TextureGl, OnlyMipmappedUploadsDrawTexturedUnderMipmapFilters)
{
    for (const bool mipmaps : {true, false}) {
        TextureGenerator::setMipmapGeneration(mipmaps);
        DevilImageDefinition image = rgbImage(8, 8, {{255, 0, 0}});
        generator.generate(&image);
        delete[] image.getIlImageData();
        // Quality 0 with mode 2 sets LINEAR_MIPMAP_LINEAR (see the filter-switch table). That
        // filter needs complete mip levels, or GL treats the texture as incomplete.
        TextureGenerator::applyFilterSwitch(0, 2);

        // A 2 x 2 pixel quad minifies the 8 x 8 texture, so its mip-maps are sampled.
        glViewport(0, 0, 2, 2);
        // The blue vertex colour shows only when texturing falls back for an incomplete texture;
        // otherwise GL_REPLACE puts the texel colour in its place.
        glColor3f(0.0f, 0.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        drawFullWindowQuad();
        glDisable(GL_TEXTURE_2D);

        const gltest::Rgba red{255, 0, 0, 255};
        const gltest::Rgba untextured{0, 0, 255, 255};
        // Without mip-maps the minifying filter leaves the texture incomplete, so pixel (0, 0)
        // keeps the untextured blue.
        EXPECT_EQ(gltest::readPixel(0, 0), mipmaps ? red : untextured) << "mip-maps " << mipmaps;
    }
}

// One setting of the filter switch, with the filters it is expected to leave on the bound texture.
struct FilterSwitchCase {
    int textureQuality;
    int mipMappingQuality;
    GLint minFilter;
    GLint magFilter;
};

TEST_F(TextureGl, FilterSwitchSetsFiltersOfTheBoundTexture)
{
    // Magnification starts at NEAREST, so a mode that leaves it unchanged is told from one that sets it.
    const FilterSwitchCase cases[] = {{1, 0, GL_NEAREST, GL_NEAREST},
                                      {0, 0, GL_LINEAR, GL_LINEAR},
                                      {5, 0, GL_NEAREST, GL_NEAREST},
                                      {0, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
                                      {1, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
                                      {0, 2, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST},
                                      {1, 7, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST}};
    // A bare texture name with no image; only its parameters are read, so nothing needs uploading.
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    for (const FilterSwitchCase& c : cases) {
        // Both filters are reset each round, so every case is judged on its own rather than on
        // what the previous case left.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The table expects the following. In mode 0, quality 0 sets LINEAR on both filters, and
        // qualities 1 and 5 set NEAREST. Any non-zero mode sets only minification: mode 1 gives
        // NEAREST_MIPMAP_NEAREST, and modes 2 and 7 give LINEAR_MIPMAP_LINEAR, whatever the
        // quality.
        TextureGenerator::applyFilterSwitch(c.textureQuality, c.mipMappingQuality);
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), c.minFilter)
            << "quality " << c.textureQuality << ", mode " << c.mipMappingQuality;
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MAG_FILTER), c.magFilter)
            << "quality " << c.textureQuality << ", mode " << c.mipMappingQuality;
    }
    glDeleteTextures(1, &tex);
}

// Adds a scratch folder for image files and a holder, and inherits the resets of the class-wide
// settings.
class TextureHolderGl : public TextureGl {
protected:
    ScratchFolder scratch;
    TextureHolder holder;
};

TEST_F(TextureHolderGl, FirstRequestUploadsOnceAndLaterRequestsReuseTheName)
{
    // The entry is registered by the written file's path but found by its bare file name, and it
    // has no GL name before the first request.
    holder.setTextureByString(scratch.write("wall.png", testfiles::png(640, 480, Rgb{9, 8, 7})));
    const DevilImageDefinition* image = holder.getTextureByString("wall.png");
    ASSERT_EQ(image->getGlTextureID(), 0u);

    // A request carrying the data/textures/ prefix is expected to find the same entry as the bare
    // name.
    const unsigned int first = holder.getTextureIDByString("data/textures/wall.png");
    // Read between the two requests, because a second upload would swap in a new scaled copy.
    const unsigned char* scaled = image->getIlImageData();
    const unsigned int second = holder.getTextureIDByString("wall.png");

    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(image->getGlTextureID(), first);
    EXPECT_EQ(image->getIlImageData(), scaled) << "a second request must not upload again";
    EXPECT_EQ(image->getIlImageWidth(), 1024);
    EXPECT_EQ(image->getIlImageHeight(), 1024);
}

TEST_F(TextureHolderGl, SettingsAtTheFirstRequestDecideTheTexture)
{
    holder.setTextureByString(scratch.write("up.png", testfiles::png(2, 2, Rgb{1, 1, 1})));
    TextureHolder other;
    // Two holders over the same file, so each makes its own upload, one under each wrap setting.
    other.setTextureByString(scratch.path("up.png"));

    TextureGenerator::setTexWrapMode(GL_CLAMP_TO_EDGE);
    const unsigned int clamped = holder.getTextureIDByString("up.png");
    TextureGenerator::setTexWrapMode(GL_REPEAT);
    const unsigned int repeated = other.getTextureIDByString("up.png");

    glBindTexture(GL_TEXTURE_2D, clamped);
    // The wrap mode at the first request also decided the filter, as in the generator table:
    // clamp-to-edge with NEAREST, repeat with LINEAR.
    EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, repeated);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);

    // A later request returns the cached name without uploading again or reapplying the current
    // settings.
    EXPECT_EQ(holder.getTextureIDByString("up.png"), clamped);
    glBindTexture(GL_TEXTURE_2D, clamped);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE) << "later settings do not touch it";
}

TEST_F(TextureHolderGl, UnknownNameYieldsZeroAndBindsNothing)
{
    const GLint before = gltest::getInteger(GL_TEXTURE_BINDING_2D);
    // A name never registered yields 0, and the current binding is left as it was.
    EXPECT_EQ(holder.getTextureIDByString("never-registered.png"), 0u);
    EXPECT_EQ(gltest::getInteger(GL_TEXTURE_BINDING_2D), before);
}

TEST_F(TextureHolderGl, FreeingDeletesTheGlTextureAndTheEntry)
{
    holder.setTextureByString(scratch.write("gone.png", testfiles::png(2, 2, Rgb{5, 5, 5})));
    const unsigned int tex = holder.getTextureIDByString("gone.png");
    ASSERT_EQ(glIsTexture(tex), GL_TRUE);

    holder.freeTextureByString("gone.png");
    EXPECT_EQ(glIsTexture(tex), GL_FALSE);
    // After freeing, the lookup still returns a record, but one without pixel data.
    EXPECT_EQ(holder.getTextureByString("gone.png")->getIlImageData(), nullptr);
}

TEST_F(TextureHolderGl, GenerateBlackUploadsA256SquareOfZeroBytes)
{
    // The texture is 256 x 256 and every texel byte is zero. It is handed back by name only; the
    // lookup of "black" returns a record with GL name 0.
    const unsigned int tex = holder.generateBlack();
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(getTexLevelParameter(0, GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(getTexLevelParameter(0, GL_TEXTURE_HEIGHT), 256);
    const std::vector<unsigned char> texels = gltest::boundTexels(256);
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), static_cast<long>(texels.size()));
    EXPECT_EQ(holder.getTextureByString("black")->getGlTextureID(), 0u) << "not stored";
}

TEST_F(TextureHolderGl, WithAContextTheRenderersLargestTextureBoundsTheSides)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    // A row wider than 8192 is refused anyway: its square texture would pass the upload bound.
    for (const int width : {std::min(largest, 8192), largest + 1}) {
        // One row of one colour, run-length encoded: a few hundred bytes however wide.
        const testfiles::RgbaPixels row{width, 1, std::vector<unsigned char>(std::size_t(width) * 4, 128)};
        const std::string name = "row" + std::to_string(width) + ".tga";
        ::testing::internal::CaptureStderr();
        // Stderr is captured around registration because the refusal of an oversized side is
        // reported there, naming the renderer's bound.
        holder.setTextureByString(
            scratch.write(name, picturewriter::tga(row, picturewriter::TgaLayout::Rgb24, true, false)));
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The first width fits and the second is one over the bound; with a bound of 16384, for
        // example, the widths are 8192 and 16385.
        const bool fits = width <= largest;
        // A refused file leaves its entry with no pixel data.
        EXPECT_EQ(holder.getTextureByString(name)->getIlImageData() != nullptr, fits) << name << ": " << err;
        EXPECT_EQ(err.find("more than " + std::to_string(largest) + " on a side") != std::string::npos, !fits)
            << name << ": " << err;
    }
}
