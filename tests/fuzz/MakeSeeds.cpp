// Makes the seeds that data/ holds no file for: the cooked meshes of both kinds of every shipped model,
// and a size file for each, into OUTPUT_FOLDER/cooked_mesh and OUTPUT_FOLDER/size_table; and a small
// picture in every layout of each kind the game reads besides PNG and JPEG, with thin and long ones, into
// OUTPUT_FOLDER/tga, bmp, pcx, pnm, gif and tiff.
// Usage: fuzz_make_seeds DATA_FOLDER OUTPUT_FOLDER.
#include "foundation/config/ConfigReader.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/ReadMD2Model.h"
#include "tests/fuzz/Md2Cooking.h"
#include "tools/common/PictureWriter.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

template <typename Byte> void writeBytes(const fs::path& path, const std::vector<Byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 12 x 8 pixels of 48 colours with an alpha ramp: runs along its rows, and few enough for a palette.
picturewriter::RgbaPixels seedPicture(bool grey)
{
    picturewriter::RgbaPixels picture{12, 8, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t r = std::uint8_t(x / 2 * 40);
            const std::uint8_t g = grey ? r : std::uint8_t(y * 32);
            const std::uint8_t b = grey ? r : std::uint8_t(255 - y * 30);
            picture.rgba.insert(picture.rgba.end(), {r, g, b, std::uint8_t(255 - x * 20)});
        }
    }
    return picture;
}

// A thin or long picture: its texture is a square of its longer side, so it costs as a square one.
picturewriter::RgbaPixels thinPicture(int width, int height)
{
    picturewriter::RgbaPixels picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const std::uint8_t shade = std::uint8_t(i / 64);
        picture.rgba.insert(picture.rgba.end(), {shade, std::uint8_t(255 - shade), 128, 255});
    }
    return picture;
}

// Each kind once in each of the thin and long sizes, refused (16384) or accepted (8192) by its texture.
void addThinSeeds(std::vector<std::pair<std::string, picturewriter::Bytes>>& seeds)
{
    using namespace picturewriter;
    const std::pair<int, int> SIZES[] = {{16384, 1}, {1, 16384}, {8192, 2}};
    for (const auto& [width, height] : SIZES) {
        const RgbaPixels picture = thinPicture(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        seeds.emplace_back("tga/thin_" + size + ".tga", tga(picture, TgaLayout::Rgb24, true, false));
        seeds.emplace_back("bmp/thin_" + size + ".bmp", bmp(picture, BmpLayout::Bgr24));
        seeds.emplace_back("pcx/thin_" + size + ".pcx", pcx(picture, PcxLayout::Rgb24));
        seeds.emplace_back("pnm/thin_" + size + ".ppm", pnm(picture, PnmLayout::Ppm));
        seeds.emplace_back("gif/thin_" + size + ".gif", gif({picture}));
        seeds.emplace_back("tiff/thin_" + size + ".tif", tiff(picture, TiffLayout::Rgb, false));
    }
}

void writePictureSeeds(const fs::path& out)
{
    using namespace picturewriter;
    const RgbaPixels colour = seedPicture(false);
    const RgbaPixels grey = seedPicture(true);
    std::vector<std::pair<std::string, Bytes>> seeds = {
        {"tga/grey.tga", tga(grey, TgaLayout::Grey8, false, false)},
        {"tga/grey_rle_top.tga", tga(grey, TgaLayout::Grey8, true, true)},
        {"tga/mapped.tga", tga(colour, TgaLayout::Mapped8, false, true)},
        {"tga/mapped_rle.tga", tga(colour, TgaLayout::Mapped8, true, false)},
        {"tga/rgb16.tga", tga(colour, TgaLayout::Rgb16, false, false)},
        {"tga/rgb16_rle_top.tga", tga(colour, TgaLayout::Rgb16, true, true)},
        {"tga/rgb24.tga", tga(colour, TgaLayout::Rgb24, false, false)},
        {"tga/rgb24_rle_top.tga", tga(colour, TgaLayout::Rgb24, true, true)},
        {"tga/rgba32_top.tga", tga(colour, TgaLayout::Rgba32, false, true)},
        {"tga/rgba32_rle.tga", tga(colour, TgaLayout::Rgba32, true, false)},
        {"bmp/mapped8.bmp", bmp(colour, BmpLayout::Mapped8)},
        {"bmp/mapped8_rle.bmp", bmp(colour, BmpLayout::Mapped8RunLength)},
        {"bmp/bgr24.bmp", bmp(colour, BmpLayout::Bgr24)},
        {"bmp/bgra32.bmp", bmp(colour, BmpLayout::Bgra32)},
        {"pcx/mapped8.pcx", pcx(colour, PcxLayout::Mapped8)},
        {"pcx/rgb24.pcx", pcx(colour, PcxLayout::Rgb24)},
        {"pnm/colour.ppm", pnm(colour, PnmLayout::Ppm)},
        {"pnm/grey.pgm", pnm(grey, PnmLayout::Pgm)},
        {"pnm/colour_text.ppm", pnm(colour, PnmLayout::PpmText)},
        {"pnm/grey_text.pgm", pnm(grey, PnmLayout::PgmText)},
        {"gif/one.gif", gif({colour})},
        {"gif/two_frames.gif", gif({colour, grey})},
        {"tiff/rgb_le.tif", tiff(colour, TiffLayout::Rgb, false)},
        {"tiff/rgba_be.tif", tiff(colour, TiffLayout::Rgba, true)},
        {"tiff/grey_le.tif", tiff(grey, TiffLayout::Grey, false)},
        {"tiff/mapped_be.tif", tiff(colour, TiffLayout::Mapped, true)},
    };
    addThinSeeds(seeds);
    for (const char* folder : {"tga", "bmp", "pcx", "pnm", "gif", "tiff"}) {
        fs::remove_all(out / folder);
        fs::create_directories(out / folder);
    }
    for (const auto& seed : seeds) {
        writeBytes(out / seed.first, seed.second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 2;
    }
    const fs::path models = fs::absolute(fs::path(argv[1]) / "model");
    const fs::path out = fs::absolute(argv[2]);
    writePictureSeeds(out);
    for (const char* folder : {"cooked_mesh", "size_table"}) {
        fs::remove_all(out / folder);
        fs::create_directories(out / folder);
    }
    // The size writer takes paths below the working directory only.
    fs::current_path(out);
    for (const fs::directory_entry& entry : fs::directory_iterator(models)) {
        if (entry.path().extension() != ".md2") {
            continue;
        }
        Md2Model model;
        if (ReadMD2Model(entry.path().c_str(), &model) == 0) {
            return 1;
        }
        const std::string name = entry.path().stem().string();
        writeBytes(fs::path("cooked_mesh") / (name + ".convex"), fuzz::cookedConvex(model));
        writeBytes(fs::path("cooked_mesh") / (name + ".triangles"), fuzz::cookedTriangles(model));
        PhysXActor sizes;
        sizes.setSizes(model.header.skinwidth * 0.01, model.header.num_vertices * 0.1, 1.5);
        sizes.setSizesreal(2.25, -0.5, 1e-3);
        ConfigReader().SetPhysXActor(sizes, "size_table/" + name + ".ini");
    }
    return 0;
}
