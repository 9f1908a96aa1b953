// The running game for the frame benchmarks: a scratch copy of data/ with empty mesh caches as the
// working directory, an 800 x 600 window, and one game object that imports the data as the program
// does. Levels with a given number of computer tanks are written beside lvl1.
#pragma once

#include "bench/BenchWindow.h"
#include "foundation/config/PlayerConfig.h"

#include <string>

class GameClass;

class GameWorld {
public:
    static constexpr int WIDTH = benchwindow::WIDTH;
    static constexpr int HEIGHT = benchwindow::HEIGHT;
    static constexpr const char* LEVEL = "lvl1.lvl";

    // The one world of the benchmark process, made on first use; null without a display.
    static GameWorld* get();

    GameClass& game() { return *gameClass; }
    // The name of lvl1 with its computer tanks replaced by count ones, written and imported on first
    // request.
    std::string levelWithComputerTanks(int count);
    // lvl1 as it is under a name not used before: a level whose terrain was never drawn.
    std::string freshCopyOfLevel();
    // Starts the level as the game item of the menu does: camera, GL state, projection.
    void startLevel(const std::string& name);
    // Empties the mesh caches, so that the next level start cooks every mesh.
    void clearMeshCaches() const;

private:
    GameWorld();
    // Writes lvl1's records under name, its computer tanks kept or replaced by count ones, and imports it.
    void writeLevel(const std::string& name, bool keepComputerTanks, int count);

    std::string folder;
    PlayerConfig playerConfig;
    GameClass* gameClass = nullptr;
    int copies = 0;
};

// Sends the game's console lines to /dev/null while it lives, so that they do not break up the
// benchmark table.
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int savedOut;
};
