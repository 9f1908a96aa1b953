/*
 * Sets up one running game for the frame benchmarks. It copies the data folders into a fresh
 * temporary folder, makes that folder the working directory, empties the mesh caches there, and
 * has a GameClass import textures, levels and models from the relative data paths. Levels derived
 * from lvl1 are rewritten as text, each into its own subfolder, and imported into the same game.
 * QuietConsole points stdout at /dev/null for its lifetime and restores it when destroyed, so the
 * game's console output is hidden only around the calls it wraps.
 */
#include "bench/GameWorld.h"

#include "bench/BenchWindow.h"

#include "foundation/config/ConfigReader.h"
#include "game/GameClass.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Relative to the working directory, so after the constructor changes directory they name the
// folders inside the scratch copy.
const char* const MESH_CACHES[] = {"data/model_cooked", "data/config/cookedmodel_config"};
// Each entry is joined both to the source tree and to the scratch folder, so the copy keeps the
// same layout.
const char* const COPIED[] = {"data/config", "data/level", "data/model", "data/textures"};

std::string makeScratchFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the folder;
    // on failure the empty string is returned and nothing is copied.
    std::string pattern = (fs::temp_directory_path() / "grellon-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::string();
    }
    for (const char* part : COPIED) {
        // The destination is created first so that the recursive copy has a folder to copy into;
        // overwrite_existing lets files be replaced.
        fs::create_directories(fs::path(pattern) / part);
        fs::copy(fs::path(GRELLON_SOURCE_DIR) / part, fs::path(pattern) / part,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return pattern;
}

// The level file's sections, split at their header lines; the text before the first header comes first.
std::vector<std::string> sections(const std::string& text)
{
    // Starts with one empty part so that text before the first header has a home. getline strips
    // the newline, so it is added back to keep each section's text intact.
    std::vector<std::string> parts(1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '[') {
            parts.emplace_back();
        }
        parts.back() += line + "\n";
    }
    return parts;
}

// count computer tanks on a square grid over the level, alternating the two tank types.
std::string computerTanks(int count)
{
    std::string text;
    // Spread evenly over the level whatever their number, so that about the same share is in view.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float step = 165.0f / static_cast<float>(std::max(perRow, 1));
    for (int i = 0; i < count; ++i) {
        const float x = -82.5f + step * (0.5f + static_cast<float>(i % perRow));
        const float z = -82.5f + step * (0.5f + static_cast<float>(i / perRow));
        // Even indices get the first model, type and weapon, odd ones the second; the rotation
        // advances 45 degrees per tank and wraps at 360.
        const bool heavy = i % 2 == 0;
        char record[512];
        std::snprintf(record, sizeof record,
                      "[VEHICLE]\nname=benchcpu%d\nmodel=%s\nfahrzeugtyp=%s\nowner=cpu\nweapon=%s\nlife=60\n"
                      "pos_x=%.1f\npos_y=0.5\npos_z=%.1f\nrotation=%d\nsize=1.0\ncollision=true\n"
                      "destroyable=true\nlightsource=false\nthrowsshadow=true\ncolor_r=1.0\ncolor_b=1.0\n"
                      "color_g=1.0\n\n",
                      i, heavy ? "tank1.md2" : "tank2.md2", heavy ? "kampfpanzer" : "spaehpanzer",
                      heavy ? "kanone" : "schnellfeuer", x, z, (i * 45) % 360);
        text += record;
    }
    return text;
}

} // namespace

// savedOut keeps a duplicate of the real stdout. The flush sends already buffered text to the
// console before the redirect; the destructor's flush sends text written while quiet to /dev/null
// before the original stdout is restored.
QuietConsole::QuietConsole() : savedOut(dup(STDOUT_FILENO))
{
    std::fflush(stdout);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    close(quiet);
}

QuietConsole::~QuietConsole()
{
    std::fflush(stdout);
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
}

GameWorld* GameWorld::get()
{
    // A function-local static is initialised once. If the window cannot be opened, the result
    // stays null and is not retried.
    static GameWorld* world = [] { return benchwindow::open() ? new GameWorld() : nullptr; }();
    return world;
}

GameWorld::GameWorld() : folder(makeScratchFolder())
{
    const QuietConsole quiet;
    // The directory must change before the caches are cleared and before any import, since both
    // use relative paths.
    fs::current_path(folder);
    clearMeshCaches();
    // The game is made as the program makes it, from the copied data; it lives until the process ends.
    gameClass = new GameClass();
    // playerConfig is a member, so the pointer handed to setPlayers stays valid as long as the
    // world does.
    playerConfig = ConfigReader().ReadPlayerConfig();
    gameClass->setPlayers(&playerConfig);
    gameClass->importTextures("data/textures/");
    gameClass->importLevels("data/level/");
    gameClass->importModells("data/model/");
}

void GameWorld::clearMeshCaches() const
{
    for (const char* cache : MESH_CACHES) {
        fs::remove_all(cache);
        fs::create_directories(cache);
    }
}

std::string GameWorld::levelWithComputerTanks(int count)
{
    const std::string name = "benchcpu" + std::to_string(count) + ".lvl";
    // The name depends only on count, so a repeated request reuses the level already imported.
    if (gameClass->getLevels().count(name) == 0) {
        writeLevel(name, false, count);
    }
    return name;
}

std::string GameWorld::freshCopyOfLevel()
{
    // copies is incremented before use, so names start at benchcopy1 and each call gets a new one.
    const std::string name = "benchcopy" + std::to_string(++copies) + ".lvl";
    writeLevel(name, true, 0);
    return name;
}

void GameWorld::writeLevel(const std::string& name, bool keepComputerTanks, int count)
{
    std::ifstream in("data/level/lvl1.lvl");
    std::stringstream original;
    original << in.rdbuf();
    std::string text;
    for (const std::string& section : sections(original.str())) {
        // rfind with position 0 tests for a prefix. A section counts as a computer tank when it is
        // a VEHICLE record containing an owner=cpu line.
        const bool computerTank =
            section.rfind("[VEHICLE]", 0) == 0 && section.find("\nowner=cpu") != std::string::npos;
        if (section.rfind("[LEVELDETAILS]", 0) == 0) {
            // The details header is rewritten with the new name as both name and filename. Its
            // other lines follow, with the old name lines and the header line dropped.
            text += "[LEVELDETAILS]\nname=" + name + "\nfilename=" + name + "\n";
            std::istringstream lines(section);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("name=", 0) != 0 && line.rfind("filename=", 0) != 0 && line[0] != '[') {
                    text += line + "\n";
                }
            }
        } else if (keepComputerTanks || !computerTank) {
            text += section;
        }
    }
    // A folder per level: the import reads every level file of the folder it is given.
    const fs::path levelFolder = fs::path(folder) / ("bench-" + name);
    fs::create_directories(levelFolder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is imported.
    std::ofstream(levelFolder / name) << text << computerTanks(count);
    const QuietConsole quiet;
    gameClass->importLevels(levelFolder.string() + "/");
}

void GameWorld::startLevel(const std::string& name)
{
    const QuietConsole quiet;
    gameClass->loadLevel(name);
    gameClass->setAngleX(-45.0f);
    gameClass->setCamDistance(70.0f);
    gameClass->initGL();
    gameClass->setResolution(WIDTH, HEIGHT);
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast avoids integer division of WIDTH by HEIGHT. The field of view is 80 degrees, with
    // near and far planes at 1 and 5000.
    gluPerspective(80.0, static_cast<double>(WIDTH) / HEIGHT, 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
