// A small 5 x 7 capital-letter font for the menu pictures, drawn at any size: every lit cell is a
// square, sampled several times per pixel for smooth edges.
#pragma once

#include "tools/common/Image.h"

#include <string>

class BitmapFont {
public:
    // Width of the text in pixels when each font cell is `cell` pixels wide.
    static float textWidth(const std::string& text, float cell);
    // Coverage (0 to 1) of the text at picture point (px, py) for text placed at (x, y), top left.
    static float coverage(const std::string& text, float x, float y, float cell, float px, float py);

private:
    static const char* const* glyph(char c);
    static bool lit(const std::string& text, int column, int row);
};
