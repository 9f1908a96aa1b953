// Opening the window and the GLUT main loop.
#include "game/EntryPoint.h"

#include "foundation/Timer.h"
#include "game/menu/MainMenu.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

EntryPoint::EntryPoint(Timer& timer_, GameClass& game, MainMenu& menu_)
    : timer(timer_), menu(menu_), events(game, menu_)
{
    events.clearKeys();
    timer.startTiming();
}

EntryPoint::~EntryPoint()
{
    timer.stopTimingInSeconds();
}

void EntryPoint::initialGlut(int argc, char** argv, const GlutCallbacks& callbacks)
{
    // The config is read first because the display mode, the window and the events' window size
    // all come from it.
    glutConfig = configReader.ReadGlutConfig();
    events.setWindowSize(glutConfig.getResolution());
    glutInit(&argc, argv);
    glutInitDisplayMode(static_cast<unsigned int>(glutConfig.getDisplayMode()));
    openWindow();
    // GL state calls need the context that openWindow creates, so this step must come after it.
    setInitialGlState();
    registerCallbacks(callbacks);
    const GLenum error = glGetError();
    // An error is only printed; startup carries on into the main loop.
    if (error != GL_NO_ERROR) {
        std::printf(">> error (Main) %s <<", reinterpret_cast<const char*>(gluErrorString(error)));
        std::fflush(stdout);
    }
    glutMainLoop();
    // Reached only if glutMainLoop returns; exit ends the process without unwinding this call.
    std::exit(0);
}

void EntryPoint::openWindow()
{
    const Res size = glutConfig.getResolution();
    if (glutConfig.isFullscreen()) {
        glutGameModeString(glutConfig.getGameMode().c_str());
        // If the mode is not possible or cannot be entered, control falls through to an ordinary
        // window of the same size, which is made full screen below.
        if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE) != 0 && glutEnterGameMode() != 0) {
            menu.setResolution(size.getWidth(), size.getHeight());
            return;
        }
    }
    const Res position = glutConfig.getWindowPos();
    // The position is held in a Res, so its width is the x and its height the y of the window's
    // corner.
    glutInitWindowPosition(position.getWidth(), position.getHeight());
    glutInitWindowSize(size.getWidth(), size.getHeight());
    menu.setResolution(size.getWidth(), size.getHeight());
    glutCreateWindow(glutConfig.getWindow_name().c_str());
    // Without a video mode of its own, full screen is the window enlarged to the screen.
    if (glutConfig.isFullscreen()) {
        glutFullScreen();
    }
}

void EntryPoint::setInitialGlState() const
{
    // Flat wins when both flags are set; with neither, GL keeps its default of smooth shading.
    if (glutConfig.isGlFlat()) {
        glShadeModel(GL_FLAT);
    } else if (glutConfig.isGlSmooth()) {
        glShadeModel(GL_SMOOTH);
    }
    glClearDepth(glutConfig.getGlClearDepth());
    if (glutConfig.isGlDepthTest()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(static_cast<GLenum>(glutConfig.getGlDepthFuncValue()));
    }
    glClearColor(glutConfig.getGlClearColorRed(), glutConfig.getGlClearColorGreen(),
                 glutConfig.getGlClearColorBlue(), glutConfig.getGlClearColorAlpha());
}

void EntryPoint::registerCallbacks(const GlutCallbacks& callbacks)
{
    glutDisplayFunc(callbacks.display);
    glutIdleFunc(callbacks.idle);
    // Held keys then report one press and one release instead of repeated presses, so the down and
    // up callbacks can track which keys are held.
    glutIgnoreKeyRepeat(1);
    glutKeyboardFunc(callbacks.keyboard);
    glutKeyboardUpFunc(callbacks.keyboardUp);
    glutSpecialFunc(callbacks.special);
    glutSpecialUpFunc(callbacks.specialUp);
    glutPassiveMotionFunc(callbacks.passiveMotion);
    glutReshapeFunc(callbacks.reshape);
    glutMouseFunc(callbacks.mouse);
    glutMotionFunc(callbacks.motion);
}
