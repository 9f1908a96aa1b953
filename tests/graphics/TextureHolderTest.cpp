/*
 * Tests three things: how texture names are turned into keys, how sizes are rounded up to a power
 * of two, and how TextureHolder registers picture files. Each file test writes a small picture
 * into a scratch folder, registers it by its full path and then looks it up by other names. The
 * parameterised tests run once for each of seven file kinds. Together they expect that
 * registration decodes pixels into a DevIL image without making a GL texture, and that a file that
 * fails to decode leaves an empty entry and one line on standard error.
 */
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
using testfiles::RgbaPixels;

// One parameter of the base-name rule: an input path and the key it should give.
struct BaseNameCase {
    const char* name;
    const char* key;
};

// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping raw
// bytes.
void PrintTo(const BaseNameCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" keyed \"" << c.key << '"';
}

class BaseNameRule : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(BaseNameRule, KeepsTheTextAfterTheLastSeparatorBackslashFirst)
{
    EXPECT_EQ(baseName(GetParam().name), GetParam().key) << "for " << GetParam().name;
}

// The backslash is searched for before the slash. So "a\\b/c.png" gives "b/c.png", keeping the
// slash, while "a/b\\c.png" gives "c.png". A trailing separator, as in "dir/", gives an empty key.
INSTANTIATE_TEST_SUITE_P(BaseName, BaseNameRule,
                         ::testing::Values(BaseNameCase{"data/textures/up.png", "up.png"},
                                           BaseNameCase{"data\\textures\\up.png", "up.png"},
                                           BaseNameCase{"up.png", "up.png"},
                                           BaseNameCase{"a\\b/c.png", "b/c.png"},
                                           BaseNameCase{"a/b\\c.png", "c.png"}, BaseNameCase{"dir/", ""},
                                           BaseNameCase{"", ""}));

TEST(TextureGenerator, PowerOf2SizeIsTheSmallestPowerNotBelowN)
{
    // Pairs of n and the expected size. Zero and negative n both give 1, 257 rounds up to 512, and
    // 1 << 30 is already a power, so it is kept.
    const int cases[][2] = {
        {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {256, 256}, {257, 512}, {640, 1024}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextureGenerator::getPowerOf2Size(c[0]), c[1]) << "for n = " << c[0];
    }
}

// One kind of picture file: its extension and how a picture is written in it.
struct PictureKind {
    // Appended after a dot to make the file names the tests register and look up.
    const char* extension;
    // Turns a picture into the bytes of a file of this kind.
    picturewriter::Bytes (*write)(const RgbaPixels&);
};

void PrintTo(const PictureKind& kind, std::ostream* out)
{
    *out << kind.extension;
}

// Runs each test once per picture kind, with a fresh scratch folder and holder.
class TextureHolderFiles : public ::testing::TestWithParam<PictureKind> {
protected:
    // For example, stem "red" and the png kind give "red.png".
    std::string fileName(const std::string& stem) const { return stem + "." + GetParam().extension; }
    std::string writePicture(const std::string& relative, const RgbaPixels& picture) const
    {
        // Writes the encoded picture under the scratch folder and returns its full path, which is
        // what gets registered.
        return scratch.write(relative, GetParam().write(picture));
    }

    ScratchFolder scratch;
    TextureHolder holder;
};

// Pictures of one colour of the given size.
RgbaPixels plain(int width, int height, Rgb colour)
{
    // Alpha is 255 for every pixel, so pngTwin of such a picture is an RGB file.
    RgbaPixels picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        picture.rgba.insert(picture.rgba.end(), {colour.r, colour.g, colour.b, 255});
    }
    return picture;
}

// The entry is stored under the base name. A lookup by the full path, by the bare name or by a
// backslash path with other folders therefore reaches the same record.
TEST_P(TextureHolderFiles, SlashBackslashAndBareNamesReachTheSameEntry)
{
    const std::string name = fileName("red");
    const std::string path = writePicture(name, plain(2, 2, Rgb{255, 0, 0}));
    holder.setTextureByString(path);

    DevilImageDefinition* byPath = holder.getTextureByString(path);
    EXPECT_EQ(holder.getTextureByString(name), byPath);
    EXPECT_EQ(holder.getTextureByString("C:\\game\\textures\\" + name), byPath);
    EXPECT_EQ(byPath->getIlImageWidth(), 2);
    EXPECT_NE(byPath->getIlImageData(), nullptr);
    // A GL name of 0 beside a non-zero DevIL name shows that registration only decoded the file.
    EXPECT_EQ(byPath->getGlTextureID(), 0u) << "registration must not upload";
    EXPECT_NE(byPath->getIlTextureID(), 0u);
}

TEST_P(TextureHolderFiles, RecordHoldsThePixelsOfTheSamePictureAsPng)
{
    const RgbaPixels picture = testfiles::colourPicture();
    holder.setTextureByString(writePicture(fileName("known"), picture));
    // The PNG twin of the same pixels is the reference. Each kind is checked against how the
    // holder decodes PNG, not against the raw RGBA.
    holder.setTextureByString(scratch.write("twin.png", testfiles::pngTwin(picture)));
    const DevilImageDefinition* image = holder.getTextureByString(fileName("known"));
    const DevilImageDefinition* twin = holder.getTextureByString("twin.png");
    ASSERT_NE(image->getIlImageData(), nullptr);
    ASSERT_EQ(image->getIlImageWidth(), picture.width);
    ASSERT_EQ(image->getIlImageHeight(), picture.height);
    const int depth = image->getIlImageColorDepth();
    // The decoder may keep 3 or 4 bytes a pixel, but the GL format must match that depth.
    EXPECT_EQ(image->getIlImageFormat(), depth == 3 ? GL_RGB : GL_RGBA);
    ilBindImage(image->getIlTextureID());
    EXPECT_EQ(ilGetInteger(IL_IMAGE_SIZE_OF_DATA), picture.width * picture.height * depth)
        << "the DevIL image must hold exactly width x height x depth bytes";
    const std::size_t count = std::size_t(picture.width) * picture.height;
    // asRgba widens both sides to four bytes a pixel, so an RGB decode and an RGBA decode can be
    // compared.
    EXPECT_EQ(testfiles::asRgba(image->getIlImageData(), count, depth),
              testfiles::asRgba(twin->getIlImageData(), count, twin->getIlImageColorDepth()));
}

TEST_P(TextureHolderFiles, SecondRegistrationOfAKeyReplacesTheImage)
{
    holder.setTextureByString(writePicture(fileName("tex"), plain(2, 2, Rgb{1, 2, 3})));
    // Both paths end in the same base name, so they share one key; the later 4 x 1 picture
    // replaces the 2 x 2 one.
    holder.setTextureByString(writePicture("other/" + fileName("tex"), plain(4, 1, Rgb{9, 9, 9})));
    EXPECT_EQ(holder.getTextureByString(fileName("tex"))->getIlImageWidth(), 4);
}

TEST_P(TextureHolderFiles, CutFileIsNotRegisteredAndIsNamedOnOneLineOfStandardError)
{
    picturewriter::Bytes bytes = GetParam().write(testfiles::colourPicture());
    // Keeping a third of the bytes leaves a valid header with missing pixel data.
    bytes.resize(bytes.size() / 3);
    const std::string path = scratch.write(fileName("broken"), bytes);
    ::testing::internal::CaptureStderr();
    holder.setTextureByString(path);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find(path), std::string::npos) << "stderr was: " << err;
    // Counting newlines checks that the failure is reported on exactly one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, stderr was: " << err;
    // Even after a failure the lookup returns a record, but one without pixels or a DevIL name.
    const DevilImageDefinition* image = holder.getTextureByString(fileName("broken"));
    EXPECT_EQ(image->getIlImageData(), nullptr);
    EXPECT_EQ(image->getIlTextureID(), 0u);
}

TEST_P(TextureHolderFiles, TheKindComesFromTheBytesNotTheName)
{
    // The file is written in the parameter's kind but named as PNG, or given no extension.
    holder.setTextureByString(writePicture("misnamed.png", plain(3, 2, Rgb{40, 50, 60})));
    holder.setTextureByString(writePicture("noextension", plain(3, 2, Rgb{40, 50, 60})));
    for (const char* name : {"misnamed.png", "noextension"}) {
        const DevilImageDefinition* image = holder.getTextureByString(name);
        ASSERT_NE(image->getIlImageData(), nullptr) << name;
        EXPECT_EQ(image->getIlImageWidth(), 3) << name;
        // Byte 2 is the blue of the first pixel at depth 3 or 4, so 60 also shows that the
        // channels were not swapped.
        EXPECT_EQ(image->getIlImageData()[2], 60) << name;
    }
}

picturewriter::Bytes asPng(const RgbaPixels& picture)
{
    return testfiles::pngTwin(picture);
}

picturewriter::Bytes asTga(const RgbaPixels& picture)
{
    // Uncompressed 24-bit TGA; the two flags are passed through to the writer as given.
    return picturewriter::tga(picture, picturewriter::TgaLayout::Rgb24, true, false);
}

picturewriter::Bytes asBmp(const RgbaPixels& picture)
{
    return picturewriter::bmp(picture, picturewriter::BmpLayout::Bgr24);
}

picturewriter::Bytes asPcx(const RgbaPixels& picture)
{
    // PCX with 8-bit palette indices, so this kind also tests palette expansion.
    return picturewriter::pcx(picture, picturewriter::PcxLayout::Mapped8);
}

picturewriter::Bytes asPpm(const RgbaPixels& picture)
{
    return picturewriter::pnm(picture, picturewriter::PnmLayout::Ppm);
}

picturewriter::Bytes asGif(const RgbaPixels& picture)
{
    // A GIF of one frame.
    return picturewriter::gif({picture});
}

picturewriter::Bytes asTiff(const RgbaPixels& picture)
{
    return picturewriter::tiff(picture, picturewriter::TiffLayout::Rgb, false);
}

// The name generator adds the extension to each test name, for example ".../png", so a failure
// shows the kind.
INSTANTIATE_TEST_SUITE_P(Kinds, TextureHolderFiles,
                         ::testing::Values(PictureKind{"png", asPng}, PictureKind{"tga", asTga},
                                           PictureKind{"bmp", asBmp}, PictureKind{"pcx", asPcx},
                                           PictureKind{"ppm", asPpm}, PictureKind{"gif", asGif},
                                           PictureKind{"tif", asTiff}),
                         [](const ::testing::TestParamInfo<PictureKind>& info) {
                             // The extension alone keeps each generated name unique among the
                             // seven kinds.
                             return std::string(info.param.extension);
                         });

class PngFiles : public ::testing::Test {
protected:
    ScratchFolder scratch;
    TextureHolder holder;
};

// Grey and palette PNGs are expected to widen to four bytes a pixel, while a true-colour PNG stays
// at three.
TEST_F(PngFiles, RgbStaysRgbWhileGreyAndPaletteImagesBecomeRgba)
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
    // The palette file's samples are all index 0, so its first pixel must be the map colour 200,
    // 100, 50.
    const unsigned char* palettePixel = holder.getTextureByString("palette.png")->getIlImageData();
    ASSERT_NE(palettePixel, nullptr);
    EXPECT_EQ(palettePixel[0], 200);
    EXPECT_EQ(palettePixel[1], 100);
    EXPECT_EQ(palettePixel[2], 50);
}

TEST_F(PngFiles, UndecodableFileIsNotRegisteredAndIsNamedOnStandardError)
{
    // Ten bytes that match no picture signature, so decoding fails outright, not part way.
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
    // An unknown name still returns a record to dereference, with zero size and no data.
    const DevilImageDefinition* image = holder.getTextureByString("never.png");
    EXPECT_EQ(image->getIlImageWidth(), 0);
    EXPECT_EQ(image->getIlImageHeight(), 0);
    EXPECT_EQ(image->getIlImageData(), nullptr);
    EXPECT_EQ(image->getIlTextureID(), 0u);
    // No GL context here: an empty entry must not reach GL at all.
    EXPECT_EQ(holder.getTextureIDByString("never.png"), 0u);
}

// Lookups always reduce the name to its base name, but names given to setInMemoryGeneratedTexture
// are stored as written. So "dir/treelight" is stored but never found again.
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

    // Pointer equality shows the holder keeps the caller's pixel pointer.
    EXPECT_EQ(holder.getTextureByString("rocklight")->getIlImageData(), pixel);
    EXPECT_EQ(holder.getTextureByString("dir/treelight")->getIlImageData(), nullptr)
        << "a name with a separator is looked up by its base name";
    EXPECT_EQ(holder.getTextureByString("treelight")->getIlImageData(), nullptr);
}

TEST(TextureHolder, SetTextureStoresOnlyTheGlNameUnderTheBaseName)
{
    TextureHolder holder;
    // The GL name 42 is stored under the key "given.png", with no pixels.
    holder.setTexture("some/dir/given.png", 42);
    EXPECT_EQ(holder.getTextureIDByString("given.png"), 42u);
    EXPECT_EQ(holder.getTextureByString("given.png")->getIlImageData(), nullptr);
}

TEST(TextureHolder, FreeingAnUnknownNameDoesNothing)
{
    TextureHolder holder;
    holder.setTexture("kept.png", 7);
    // Freeing a key that was never stored must leave the other entries untouched.
    holder.freeTextureByString("missing.png");
    EXPECT_EQ(holder.getTextureIDByString("kept.png"), 7u);
}
