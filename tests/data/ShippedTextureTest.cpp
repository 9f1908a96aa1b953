// The shipped pictures, decoded with the game's image loader: every file decodes; the six sky faces,
// laid on the cube as the sky drawing lays them, meet at the cube's edges; the top face looks the same
// however it is turned or mirrored; sprites and menu items have the backgrounds their blending needs.
#include "game/level/SkyCube.h"
#include "graphics/textures/ImageLoader.h"
#include "tests/data/DataFolder.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct Vec {
    double x, y, z;
};

// World points of a sky face at texture coordinates (0, 0), (1, 0) and (0, 1) on a cube of edge 2, from
// the corners and texture coordinates the game lays the face on.
struct SkyFace {
    const char* file;
    Vec origin, sEnd, tEnd;
};

Vec unitPoint(const float* corner)
{
    return {corner[0] / skycube::HALF, corner[1] / skycube::HALF, corner[2] / skycube::HALF};
}

std::vector<SkyFace> skyFaces()
{
    std::vector<SkyFace> faces;
    for (const skycube::Face& face : skycube::FACES) {
        faces.push_back({face.texture, unitPoint(skycube::cornerAt(face, 0, 0)),
                         unitPoint(skycube::cornerAt(face, 1, 0)), unitPoint(skycube::cornerAt(face, 0, 1))});
    }
    return faces;
}

class Picture {
public:
    explicit Picture(const std::string& file) : image(loader.loadImage("data/textures/" + file)) {}
    ~Picture() { loader.closeImage(&image); }

    int width() const { return image.getIlImageWidth(); }
    int height() const { return image.getIlImageHeight(); }
    int depth() const { return image.getIlImageColorDepth(); }
    const unsigned char* texel(int x, int y) const
    {
        return image.getIlImageData() + (static_cast<size_t>(y) * width() + x) * depth();
    }
    // The texel shown at texture coordinate (s, t); t = 0 is the first row the loader delivers.
    const unsigned char* at(double s, double t) const
    {
        const int x = std::clamp(static_cast<int>(s * width()), 0, width() - 1);
        const int y = std::clamp(static_cast<int>(t * height()), 0, height() - 1);
        return texel(x, y);
    }

private:
    ImageLoader loader;
    DevilImageDefinition image;
};

int difference(const unsigned char* a, const unsigned char* b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

Vec lerp(const SkyFace& f, double s, double t)
{
    return {f.origin.x + s * (f.sEnd.x - f.origin.x) + t * (f.tEnd.x - f.origin.x),
            f.origin.y + s * (f.sEnd.y - f.origin.y) + t * (f.tEnd.y - f.origin.y),
            f.origin.z + s * (f.sEnd.z - f.origin.z) + t * (f.tEnd.z - f.origin.z)};
}

// Texture coordinates of a point of the face's plane.
void coordinates(const SkyFace& f, Vec p, double* s, double* t)
{
    const Vec ds{f.sEnd.x - f.origin.x, f.sEnd.y - f.origin.y, f.sEnd.z - f.origin.z};
    const Vec dt{f.tEnd.x - f.origin.x, f.tEnd.y - f.origin.y, f.tEnd.z - f.origin.z};
    const Vec d{p.x - f.origin.x, p.y - f.origin.y, p.z - f.origin.z};
    *s = (d.x * ds.x + d.y * ds.y + d.z * ds.z) / 4.0;
    *t = (d.x * dt.x + d.y * dt.y + d.z * dt.z) / 4.0;
}

bool onFace(const SkyFace& f, Vec p)
{
    double s, t;
    coordinates(f, p, &s, &t);
    const Vec back = lerp(f, s, t);
    const double off = std::fabs(back.x - p.x) + std::fabs(back.y - p.y) + std::fabs(back.z - p.z);
    return off < 1e-9 && s > -1e-9 && s < 1.0 + 1e-9 && t > -1e-9 && t < 1.0 + 1e-9;
}

TEST(ShippedTextures, EveryFileDecodesAsRgbOrRgba)
{
    DataFolder root;
    const std::vector<std::string> files = DataFolder::list("textures", "*.*");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        Picture picture(file);
        EXPECT_GT(picture.width(), 0) << file;
        EXPECT_GT(picture.height(), 0) << file;
        EXPECT_TRUE(picture.depth() == 3 || picture.depth() == 4) << file;
    }
}

TEST(ShippedTextures, SkyFacesMeetAtTheCubesEdges)
{
    DataFolder root;
    std::map<std::string, std::unique_ptr<Picture>> pictures;
    const std::vector<SkyFace> faces = skyFaces();
    for (const SkyFace& f : faces) {
        pictures[f.file] = std::make_unique<Picture>(f.file);
        EXPECT_EQ(pictures[f.file]->width(), 512) << f.file;
        EXPECT_EQ(pictures[f.file]->height(), 512) << f.file;
    }
    int edges = 0;
    for (const SkyFace& a : faces) {
        for (const SkyFace& b : faces) {
            if (&a >= &b) {
                continue;
            }
            // Walk along a's border; where it also lies on b, both faces must show the same sky.
            int shared = 0, worst = 0;
            for (int i = 0; i < 4 * 512; ++i) {
                const double u = (i % 512 + 0.5) / 512.0;
                const double border[4][2] = {{u, 0.0}, {u, 1.0}, {0.0, u}, {1.0, u}};
                const Vec p = lerp(a, border[i / 512][0], border[i / 512][1]);
                if (!onFace(b, p)) {
                    continue;
                }
                double sb, tb;
                coordinates(b, p, &sb, &tb);
                worst =
                    std::max(worst, difference(pictures[a.file]->at(border[i / 512][0], border[i / 512][1]),
                                               pictures[b.file]->at(sb, tb)));
                ++shared;
            }
            if (shared > 0) {
                ++edges;
                EXPECT_LE(worst, 24) << a.file << " and " << b.file << " do not meet";
            }
        }
    }
    EXPECT_EQ(edges, 12) << "every edge of the cube";
}

TEST(ShippedTextures, TopSkyFaceLooksTheSameTurnedOrMirrored)
{
    DataFolder root;
    const Picture up("up.png");
    ASSERT_EQ(up.width(), up.height());
    const int n = up.width();
    int worst = 0;
    for (int y = 0; y < n; y += 7) {
        for (int x = 0; x < n; x += 5) {
            const unsigned char* c = up.texel(x, y);
            worst = std::max({worst, difference(c, up.texel(n - 1 - x, y)),
                              difference(c, up.texel(x, n - 1 - y)), difference(c, up.texel(y, x))});
        }
    }
    EXPECT_LE(worst, 2);
}

TEST(ShippedTextures, ParticleSpritesFadeToBlackAtTheirBorder)
{
    // The effects blend additively, so black is clear.
    DataFolder root;
    for (const char* file : {"Cloud.jpg", "Blow.jpg"}) {
        const Picture sprite(file);
        const int n = sprite.width() - 1;
        for (const auto& corner :
             {std::make_pair(0, 0), std::make_pair(n, 0), std::make_pair(0, n), std::make_pair(n, n)}) {
            const unsigned char* c = sprite.texel(corner.first, corner.second);
            EXPECT_LE(std::max({c[0], c[1], c[2]}), 8) << file;
        }
        const unsigned char* centre = sprite.texel(n / 2, n / 2);
        EXPECT_GE(std::max({centre[0], centre[1], centre[2]}), 200) << file;
    }
}

TEST(ShippedTextures, MenuItemsAreOpaquePlatesOnAClearGround)
{
    DataFolder root;
    for (const std::string& file : DataFolder::list("textures", "menu_*.png")) {
        const Picture item(file);
        ASSERT_EQ(item.depth(), 4) << file;
        EXPECT_EQ(item.texel(0, 0)[3], 0) << file;
        EXPECT_EQ(item.texel(item.width() - 1, item.height() - 1)[3], 0) << file;
        EXPECT_EQ(item.texel(item.width() / 2, item.height() / 2)[3], 255) << file;
    }
}

} // namespace

// The game decodes pictures itself now; DevIL's own reading of the shipped files is the reference that
// the rows and pixels must still match.
TEST(ShippedTextures, DecodeToTheSameRowsAndPixelsAsDevilsOwnReader)
{
    DataFolder root;
    for (const std::string& file : DataFolder::list("textures", "*.*")) {
        const Picture picture(file);
        ILuint id = 0;
        ilGenImages(1, &id);
        ilBindImage(id);
        ASSERT_TRUE(ilLoadImage(("data/textures/" + file).c_str())) << file;
        ilConvertImage(ilGetInteger(IL_IMAGE_FORMAT) == IL_RGB ? IL_RGB : IL_RGBA, IL_UNSIGNED_BYTE);
        EXPECT_EQ(picture.width(), ilGetInteger(IL_IMAGE_WIDTH)) << file;
        EXPECT_EQ(picture.height(), ilGetInteger(IL_IMAGE_HEIGHT)) << file;
        EXPECT_EQ(picture.depth(), ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL)) << file;
        const std::size_t size = std::size_t(picture.width()) * picture.height() * picture.depth();
        ASSERT_EQ(size, std::size_t(ilGetInteger(IL_IMAGE_SIZE_OF_DATA))) << file;
        EXPECT_TRUE(std::equal(picture.texel(0, 0), picture.texel(0, 0) + size, ilGetData())) << file;
        ilDeleteImages(1, &id);
    }
}
