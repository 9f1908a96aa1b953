// Shared by the game tests: a working folder with the data tree the game reads at start,
// tiny MD2 files written by the test, and a game built inside that directory. Header only, so the GL
// tests can use it too.
#pragma once

#include "game/GameClass.h"
#include "game/objects/SpielObject.h"
#include "graphics/models/Modell.h"
#include "physx-klassen/PhysXAccess.h"
#include "tests/graphics/TestImages.h"
#include "tests/support/Md2TestFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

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

// A vehicle type "tank" with a turret turretUp units up (1 by default) and a muzzle 2 ahead of it, on the
// model "tank1.md2".
inline void writeConfigTree(const fs::path& root, float turretUp = 1.0f)
{
    writeFile(root / "data/config/fahrzeugconfig.ini",
              "fahrzeugname1=tank\nfahrzeugpath1=data/config/fahrzeuge/tank.ini\nEndConfigFile\n");
    writeFile(root / "data/config/fahrzeuge/tank.ini",
              "accel=10\nturningrate=90\nmaxspeedforward=10\nmaxspeedreturn=-4\n"
              "posturmx=0\nposturmy=" +
                  std::to_string(turretUp) +
                  "\nposturmz=0\nmuendungposx=0\nmuendungposy=0\nmuendungposz=2\n"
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
    std::string skin = "models/skin.png";
    int skinSize = 2;
    // Frame scale of the packed vertex bytes 0 and 20.
    float scale = 0.1f;
};

// A closed cube of side 2 units (frame scale 0.1 by default, bytes 0 and 20), so it also makes a box-shaped
// physics hull; every frame carries the same vertices. Vertex i has x, y, z from bits 0, 1, 2.
inline std::string md2Bytes(const Md2Spec& spec = Md2Spec())
{
    testfiles::Md2Spec cube;
    cube.skinwidth = spec.skinSize;
    cube.skinheight = spec.skinSize;
    cube.skins = {spec.skin};
    cube.st = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    const unsigned short faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                         {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (int t = 0; t < 12; ++t) {
        Md2Triangle tri{};
        for (int j = 0; j < 3; ++j) {
            tri.vertex[j] = faces[t][j];
            // st records 0..3 in turn, so the very last corner uses record 3, (2, 2).
            tri.st[j] = static_cast<unsigned short>((3 * t + j) % 4);
        }
        cube.tris.push_back(tri);
    }
    std::vector<Md2Vertex> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back(
            {{static_cast<unsigned char>((i & 1) ? 20 : 0), static_cast<unsigned char>((i & 2) ? 20 : 0),
              static_cast<unsigned char>((i & 4) ? 20 : 0)},
             0});
    }
    for (int f = 0; f < spec.frames; ++f) {
        cube.frames.push_back({{spec.scale, spec.scale, spec.scale}, {0.0f, 0.0f, 0.0f}, "frame", corners});
    }
    const std::vector<unsigned char> bytes = testfiles::md2Bytes(cube);
    return std::string(bytes.begin(), bytes.end());
}

// A 2 x 2 PNG picture of one colour.
inline std::string pngBytes(unsigned char r, unsigned char g, unsigned char b)
{
    const std::vector<unsigned char> bytes = testfiles::png(2, 2, testfiles::Rgb{r, g, b});
    return std::string(bytes.begin(), bytes.end());
}

// A dynamic actor named name for object, with the cube hull of "tank1.md2" at the object's position.
inline void addBody(GameClass& game, SpielObject* object, const std::string& name)
{
    Modell hull(game.getModell("tank1.md2"));
    game.getPhysXAccess()->prepareConvexMesh(hull.getVerticesCount(), hull.getTrianglesCount(),
                                             hull.getAllVertices(), hull.getAllTriangles(), name,
                                             object->getPos(), 1.0f, 0.0f, object, false);
}

// Runs each test in a working folder of its own holding the data tree, with a game built there. The
// models "tank1.md2" and "bullet.md2" are imported.
class ScratchGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeConfigTree(root, turretUp);
        writeFile(root / "data/model/tank1.md2", md2Bytes());
        writeFile(root / "data/model/bullet.md2", md2Bytes(bullet));
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
    }

    // The game goes before the folder it was built in.
    void TearDown() override { game.reset(); }

    WorkingFolder folder;
    const fs::path root = folder.path();
    // Height of the type's turret and the shots' model; a fixture may set them before SetUp.
    float turretUp = 1.0f;
    Md2Spec bullet;
    std::unique_ptr<GameClass> game;
};

} // namespace gametest
