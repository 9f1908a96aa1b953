// Plays the two shipped levels one after the other in one process and ends as the program does: through
// exit, with the game among the objects of static storage destroyed then. The game is built before
// anything it uses in play, so it is destroyed after all of that, and its levels' destructors must find
// whatever they give back still there. The test launcher fails any sanitizer report; the program itself
// fails when the levels did not reach what the check is about (both drawn, the first one's light-map
// pages handed on to the second).
#include "foundation/config/ConfigReader.h"
#include "foundation/config/PlayerConfig.h"
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

const int WIDTH = 320;
const int HEIGHT = 240;
const int FRAMES = 5;

void drawNothing()
{
}

int atlasPages(const Level* level)
{
    return level->getLightMap().getAtlas().getPageCount();
}

// Starts the level and plays a few frames; the first frame draws the terrain and fills its atlas.
bool play(GameClass& game, const char* name)
{
    if (!game.loadLevel(name)) {
        std::fprintf(stderr, "the level \"%s\" did not start\n", name);
        return false;
    }
    game.initGL();
    game.setResolution(WIDTH, HEIGHT);
    bool keys[256] = {};
    for (int frame = 0; frame < FRAMES; ++frame) {
        game.doAction(1.0f / 60.0f, keys);
        game.draw();
    }
    if (atlasPages(game.getCurrentLevel()) == 0) {
        std::fprintf(stderr, "the level \"%s\" drew no light-map pages\n", name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "needs a display: run it under xvfb-run -a\n");
        return 1;
    }
    // In the order of the program's own statics: the data first, then the game.
    static apptest::ShippedDataFolder folder(apptest::ShippedDataFolder::Copy::Everything);
    static GameClass game;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("two levels");
    glutDisplayFunc(drawNothing);

    static PlayerConfig bindings = ConfigReader().ReadPlayerConfig();
    game.setPlayers(&bindings);
    if (!game.importTextures("data/textures/") || !game.importLevels("data/level/") ||
        !game.importModells("data/model/")) {
        std::fprintf(stderr, "the shipped data was not imported\n");
        return 1;
    }
    if (!play(game, "lvl1.lvl")) {
        return 1;
    }
    const Level* first = game.getCurrentLevel();
    if (!play(game, "lvl2.lvl")) {
        return 1;
    }
    if (atlasPages(first) != 0) {
        std::fprintf(stderr, "the first level kept its light-map pages while the second ran\n");
        return 1;
    }
    std::printf("\nboth levels played\n");
    std::exit(0);
}
