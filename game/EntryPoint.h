// The start object: reads the GLUT settings, opens the window (or full-screen game mode), sets the
// first GL state, registers the callbacks and runs the GLUT main loop. It owns the event rules that the
// callbacks hand their events to, and starts the frame timer when it is built.
#pragma once

#include "foundation/config/ConfigReader.h"
#include "foundation/config/GlutConfig.h"
#include "game/GlutEvents.h"

class GameClass;
class MainMenu;
class Timer;

// The callbacks initialGlut registers, with GLUT's own signatures.
struct GlutCallbacks {
    void (*display)();
    void (*idle)();
    void (*keyboard)(unsigned char key, int x, int y);
    void (*keyboardUp)(unsigned char key, int x, int y);
    void (*special)(int key, int x, int y);
    void (*specialUp)(int key, int x, int y);
    void (*passiveMotion)(int x, int y);
    void (*reshape)(int w, int h);
    void (*mouse)(int button, int state, int x, int y);
    void (*motion)(int x, int y);
};

class EntryPoint {
public:
    // Clears the key table and starts the timer. The game and the menu may still be unbuilt: they are
    // only stored.
    EntryPoint(Timer& timer, GameClass& game, MainMenu& menu);
    // Stops the timer.
    ~EntryPoint();
    EntryPoint(const EntryPoint&) = delete;
    EntryPoint& operator=(const EntryPoint&) = delete;

    // Does not return: the program ends through exit.
    [[noreturn]] void initialGlut(int argc, char** argv, const GlutCallbacks& callbacks);

    GlutConfig getGlutConfig() const { return glutConfig; }
    GlutEvents& getEvents() { return events; }

private:
    void openWindow();
    void setInitialGlState() const;
    static void registerCallbacks(const GlutCallbacks& callbacks);

    GlutConfig glutConfig;
    ConfigReader configReader;
    Timer& timer;
    MainMenu& menu;
    GlutEvents events;
};
