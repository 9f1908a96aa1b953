#include "graphics/textures/TextureHolder.h"
#include "graphics/textures/BaseName.h"
#include "graphics/textures/TextureGenerator.h"
#include "tests/graphics/TestImages.h"
#include "tests/support/ScratchFolder.h"

#include <GL/gl.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>

using testfiles::Rgb;

struct BaseNameCase {
    const char* name;
    const char* key;
};

void PrintTo(const BaseNameCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" keyed \"" << c.key << '"';
}

class BaseNameRule : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(BaseNameRule, KeepsTheTextAfterTheLastSeparatorBackslashFirst)
{
    EXPECT_EQ(baseName(GetParam().name), GetParam().key) << "for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(BaseName, BaseNameRule,
                         ::testing::Values(BaseNameCase{"data/textures/up.png", "up.png"},
                                           BaseNameCase{"data\\textures\\up.png", "up.png"},
                                           BaseNameCase{"up.png", "up.png"},
                                           BaseNameCase{"a\\b/c.png", "b/c.png"},
                                           BaseNameCase{"a/b\\c.png", "c.png"}, BaseNameCase{"dir/", ""},
                                           BaseNameCase{"", ""}));

TEST(TextureGenerator, PowerOf2SizeIsTheSmallestPowerNotBelowN)
{
    const int cases[][2] = {
        {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {256, 256}, {257, 512}, {640, 1024}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextureGenerator::getPowerOf2Size(c[0]), c[1]) << "for n = " << c[0];
    }
}

class TextureHolderFiles : public ::testing::Test {
protected:
    ScratchFolder scratch;
    TextureHolder holder;
};

TEST_F(TextureHolderFiles, SlashBackslashAndBareNamesReachTheSameEntry)
{
    const std::string path = scratch.write("red.png", testfiles::png(2, 2, Rgb{255, 0, 0}));
    holder.setTextureByString(path);

    DevilImageDefinition* byPath = holder.getTextureByString(path);
    EXPECT_EQ(holder.getTextureByString("red.png"), byPath);
    EXPECT_EQ(holder.getTextureByString("C:\\game\\textures\\red.png"), byPath);
    EXPECT_EQ(byPath->getIlImageWidth(), 2);
    EXPECT_NE(byPath->getIlImageData(), nullptr);
    EXPECT_EQ(byPath->getGlTextureID(), 0u) << "registration must not upload";
    EXPECT_NE(byPath->getIlTextureID(), 0u);
}

TEST_F(TextureHolderFiles, RgbStaysRgbWhileGreyAndPaletteImagesBecomeRgba)
{
    struct Case {
        const char* file;
        std::vector<unsigned char> bytes;
        int depth;
        int format;
    };
    const Case cases[] = {{"rgb.png", testfiles::png(3, 2, Rgb{10, 20, 30}), 3, GL_RGB},
                          {"grey.png", testfiles::greyPng(3, 2, 77), 4, GL_RGBA},
                          {"palette.png", testfiles::palettePng(4, 2, Rgb{200, 100, 50}), 4, GL_RGBA}};
    for (const Case& c : cases) {
        holder.setTextureByString(scratch.write(c.file, c.bytes));
        const DevilImageDefinition* image = holder.getTextureByString(c.file);
        EXPECT_EQ(image->getIlImageColorDepth(), c.depth) << c.file;
        EXPECT_EQ(image->getIlImageFormat(), c.format) << c.file;
        ilBindImage(image->getIlTextureID());
        EXPECT_EQ(ilGetInteger(IL_IMAGE_SIZE_OF_DATA),
                  image->getIlImageWidth() * image->getIlImageHeight() * c.depth)
            << c.file << ": the DevIL image must hold exactly width x height x depth bytes";
    }
    const unsigned char* palettePixel = holder.getTextureByString("palette.png")->getIlImageData();
    ASSERT_NE(palettePixel, nullptr);
    EXPECT_EQ(palettePixel[0], 200);
    EXPECT_EQ(palettePixel[1], 100);
    EXPECT_EQ(palettePixel[2], 50);
}

TEST_F(TextureHolderFiles, SecondRegistrationOfAKeyReplacesTheImage)
{
    holder.setTextureByString(scratch.write("tex.png", testfiles::png(2, 2, Rgb{1, 2, 3})));
    const std::string second = scratch.write("other/tex.png", testfiles::png(4, 1, Rgb{9, 9, 9}));
    holder.setTextureByString(second);
    EXPECT_EQ(holder.getTextureByString("tex.png")->getIlImageWidth(), 4);
}

TEST_F(TextureHolderFiles, UndecodableFileIsNotRegisteredAndIsNamedOnStandardError)
{
    const std::string path = scratch.write("broken.png", std::string("not an img"));
    ::testing::internal::CaptureStderr();
    holder.setTextureByString(path);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find(path), std::string::npos) << "stderr was: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, stderr was: " << err;
    const DevilImageDefinition* image = holder.getTextureByString("broken.png");
    EXPECT_EQ(image->getIlImageData(), nullptr);
    EXPECT_EQ(image->getIlTextureID(), 0u);
}

TEST(TextureHolder, UnknownNameReadsAsAnEmptyImageAndYieldsNoGlName)
{
    TextureHolder holder;
    const DevilImageDefinition* image = holder.getTextureByString("never.png");
    EXPECT_EQ(image->getIlImageWidth(), 0);
    EXPECT_EQ(image->getIlImageHeight(), 0);
    EXPECT_EQ(image->getIlImageData(), nullptr);
    EXPECT_EQ(image->getIlTextureID(), 0u);
    // No GL context here: an empty entry must not reach GL at all.
    EXPECT_EQ(holder.getTextureIDByString("never.png"), 0u);
}

TEST(TextureHolder, InMemoryNamesKeepTheirSeparators)
{
    TextureHolder holder;
    unsigned char pixel[3] = {1, 2, 3};
    DevilImageDefinition image;
    image.setIlImageWidth(1);
    image.setIlImageHeight(1);
    image.setIlImageData(pixel);
    holder.setInMemoryGeneratedTexture(image, "dir/treelight");
    holder.setInMemoryGeneratedTexture(image, "rocklight");

    EXPECT_EQ(holder.getTextureByString("rocklight")->getIlImageData(), pixel);
    EXPECT_EQ(holder.getTextureByString("dir/treelight")->getIlImageData(), nullptr)
        << "a name with a separator is looked up by its base name";
    EXPECT_EQ(holder.getTextureByString("treelight")->getIlImageData(), nullptr);
}

TEST(TextureHolder, SetTextureStoresOnlyTheGlNameUnderTheBaseName)
{
    TextureHolder holder;
    holder.setTexture("some/dir/given.png", 42);
    EXPECT_EQ(holder.getTextureIDByString("given.png"), 42u);
    EXPECT_EQ(holder.getTextureByString("given.png")->getIlImageData(), nullptr);
}

TEST(TextureHolder, FreeingAnUnknownNameDoesNothing)
{
    TextureHolder holder;
    holder.setTexture("kept.png", 7);
    holder.freeTextureByString("missing.png");
    EXPECT_EQ(holder.getTextureIDByString("kept.png"), 7u);
}
