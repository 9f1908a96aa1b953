/*
 * Opens the process's single GLUT window on the first call only: the static lambda runs once,
 * gives false without DISPLAY, and every later call returns that stored outcome.
 */
#include "bench/BenchWindow.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace benchwindow {

bool open()
{
    static const bool opened = [] {
        if (std::getenv("DISPLAY") == nullptr) {
            return false;
        }
        int argc = 1;
        char name[] = "benchmarks";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
        glutInitWindowSize(WIDTH, HEIGHT);
        glutCreateWindow("benchmarks");
        return glGetString(GL_VERSION) != nullptr;
    }();
    return opened;
}

} // namespace benchwindow
