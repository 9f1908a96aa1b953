// The one GLUT window of the benchmark process, opened on first use: GLUT initialises only once, so
// every benchmark that needs GL opens its window here.
#pragma once

namespace benchwindow {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// A double-buffered 800 x 600 window with a depth buffer, current from then on; false without a display.
bool open();

} // namespace benchwindow
