// Shared by the game tests: a working folder with the data tree the game reads at start,
// tiny MD2 files written by the test, and a game built inside that directory. Header only, so the GL
// tests can use it too.
#pragma once

#include "game/GameClass.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A vehicle type "tank" with a turret 1 up and a muzzle 2 ahead of it, on the model "tank1.md2".
inline void writeConfigTree(const fs::path& root)
{
    writeFile(root / "data/config/fahrzeugconfig.ini",
              "fahrzeugname1=tank\nfahrzeugpath1=data/config/fahrzeuge/tank.ini\nEndConfigFile\n");
    writeFile(root / "data/config/fahrzeuge/tank.ini",
              "accel=10\nturningrate=90\nmaxspeedforward=10\nmaxspeedreturn=-4\n"
              "posturmx=0\nposturmy=1\nposturmz=0\nmuendungposx=0\nmuendungposy=0\nmuendungposz=2\n"
              "life=100\nmaxlife=100\nammunition=10\nmodel=tank1.md2\nEndConfigFile\n");
    writeFile(root / "data/config/weaponconfig.ini", "EndConfigFile\n");
    fs::create_directories(root / "data/model_cooked");
    fs::create_directories(root / "data/config/cookedmodel_config");
    fs::create_directories(root / "data/level");
    fs::create_directories(root / "data/model");
    fs::create_directories(root / "data/textures");
}

struct Md2Spec {
    int frames = 2;
    std::string skin = "models/skin.ppm";
    int skinSize = 2;
};

// A closed cube of side 2 units (frame scale 0.1, bytes 0 and 20), so it also makes a box-shaped
// physics hull; every frame carries the same vertices. Vertex i has x, y, z from bits 0, 1, 2.
inline std::string md2Bytes(const Md2Spec& spec = Md2Spec())
{
    constexpr int kVerts = 8;
    constexpr int kTris = 12;
    unsigned char verts[kVerts][3];
    for (int i = 0; i < kVerts; ++i) {
        verts[i][0] = (i & 1) ? 20 : 0;
        verts[i][1] = (i & 2) ? 20 : 0;
        verts[i][2] = (i & 4) ? 20 : 0;
    }
    const int faces[kTris][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::uint16_t tris[kTris][6];
    for (int t = 0; t < kTris; ++t) {
        for (int j = 0; j < 3; ++j) {
            tris[t][j] = static_cast<std::uint16_t>(faces[t][j]);
            // st records 0..3 in turn, so the very last corner uses record 3, (2, 2).
            tris[t][3 + j] = static_cast<std::uint16_t>((3 * t + j) % 4);
        }
    }
    const std::int16_t st[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    const int frameSize = 40 + 4 * kVerts;
    std::int32_t header[17] = {};
    header[0] = 0x32504449;
    header[1] = 8;
    header[2] = spec.skinSize;
    header[3] = spec.skinSize;
    header[4] = frameSize;
    header[5] = 1;
    header[6] = kVerts;
    header[7] = 4;
    header[8] = kTris;
    header[9] = 0;
    header[10] = spec.frames;
    header[11] = 68;
    header[12] = header[11] + 64;
    header[13] = header[12] + 4 * 4;
    header[14] = header[13] + kTris * 12;
    header[15] = header[14] + spec.frames * frameSize;
    header[16] = header[15];
    std::string out(reinterpret_cast<const char*>(header), sizeof(header));
    char skin[64] = {};
    std::strncpy(skin, spec.skin.c_str(), sizeof(skin) - 1);
    out.append(skin, sizeof(skin));
    out.append(reinterpret_cast<const char*>(st), sizeof(st));
    out.append(reinterpret_cast<const char*>(tris), sizeof(tris));
    for (int f = 0; f < spec.frames; ++f) {
        const float scaleTranslate[6] = {0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f};
        out.append(reinterpret_cast<const char*>(scaleTranslate), sizeof(scaleTranslate));
        char frameName[16] = "frame";
        out.append(frameName, sizeof(frameName));
        for (const auto& v : verts) {
            out.append(reinterpret_cast<const char*>(v), 3);
            out.push_back('\0');
        }
    }
    return out;
}

// A 2 x 2 binary PPM image.
inline std::string ppmBytes(unsigned char r, unsigned char g, unsigned char b)
{
    std::string out = "P6\n2 2\n255\n";
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(r));
        out.push_back(static_cast<char>(g));
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Runs each test in a working folder of its own holding the data tree, with a game built there. The
// models "tank1.md2" and "bullet.md2" are imported.
class ScratchGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeConfigTree(root);
        writeFile(root / "data/model/tank1.md2", md2Bytes());
        writeFile(root / "data/model/bullet.md2", md2Bytes());
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
    }

    // The game goes before the folder it was built in.
    void TearDown() override { game.reset(); }

    WorkingFolder folder;
    const fs::path root = folder.path();
    std::unique_ptr<GameClass> game;
};

} // namespace gametest
