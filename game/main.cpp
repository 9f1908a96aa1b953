// Program entry. Before main, static initialisation builds, in this order, the frame timer, the start
// object, the game (vehicle and weapon tables, physics) and the main menu (its layout file); they are
// destroyed in reverse order at exit. main reads the key bindings, creates the two players, imports the
// data and opens the window; from then on everything happens in the GLUT callbacks below.
#include "foundation/Timer.h"
#include "foundation/config/ConfigReader.h"
#include "game/EntryPoint.h"
#include "game/GameClass.h"
#include "game/StartupFailure.h"
#include "game/menu/MainMenu.h"
#include "platform/Memory.h"
#include "platform/RendererThreads.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Comes first: a failure while the game or the menu is being built must already end with a message,
// and console lines must show at once, also through a pipe.
bool prepareConsole()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    StartupFailure::install();
    return true;
}
const bool consolePrepared = prepareConsole();

} // namespace

extern GameClass gc;
extern MainMenu mm;

Timer tTimer;
EntryPoint ep(tTimer, gc, mm);
GameClass gc;
MainMenu mm;

namespace {

GlutEvents& events()
{
    return ep.getEvents();
}

void perform(GlutEvents::Action action)
{
    switch (action) {
    case GlutEvents::Action::Quit:
        std::exit(0);
    case GlutEvents::Action::RedrawMenu:
        mm.draw();
        break;
    case GlutEvents::Action::Redisplay:
        glutPostRedisplay();
        break;
    case GlutEvents::Action::None:
        break;
    }
}

void renderScene()
{
    events().display();
}

void reshape(int w, int h)
{
    events().reshape(w, h);
}

void myKeyboardFunc(unsigned char key, int, int)
{
    events().keyboard(key, glutGetModifiers());
}

void myKeyboardUpFunc(unsigned char key, int, int)
{
    perform(events().keyboardUp(key, glutGetModifiers()));
}

void mySpecialFunc(int key, int, int)
{
    events().special(key);
}

void mySpecialUpFunc(int key, int, int)
{
    events().specialUp(key);
}

// Outside the game the idle step does nothing; without an idle callback GLUT sleeps until the next event
// instead of keeping a core busy in the menu. A click that starts the game registers it again.
void myIdleFunc()
{
    if (events().getMode() != GlutEvents::GAME_MODE) {
        glutIdleFunc(nullptr);
        return;
    }
    perform(events().idle(tTimer.getTimeInSeconds()));
}

void MouseFunc(int button, int state, int x, int y)
{
    perform(events().mouse(button, state, x, y));
    if (events().getMode() == GlutEvents::GAME_MODE) {
        glutIdleFunc(myIdleFunc);
    }
}

void MouseMoveFunc(int x, int y)
{
    events().motion(x, y);
}

void myPassiveMotionFunc(int x, int y)
{
    perform(events().passiveMotion(x, y));
}

const GlutCallbacks CALLBACKS = {renderScene,   myIdleFunc,      myKeyboardFunc,      myKeyboardUpFunc,
                                 mySpecialFunc, mySpecialUpFunc, myPassiveMotionFunc, reshape,
                                 MouseFunc,     MouseMoveFunc};

} // namespace

int main(int argc, char** argv)
{
    platform::keepLargeBlocksApart();
    platform::leaveACoreForTheProgram();
    // The bindings live in this frame for the whole run: the game keeps a pointer to them.
    PlayerConfig playerConfig = ConfigReader().ReadPlayerConfig();
    mm.setGameClass(&gc);
    gc.setPlayers(&playerConfig);
    gc.importTextures("data/textures/");
    gc.importLevels("data/level/");
    gc.importModells("data/model/");
    events().setMode(GlutEvents::MENU_MODE);
    ep.initialGlut(argc, argv, CALLBACKS);
}
