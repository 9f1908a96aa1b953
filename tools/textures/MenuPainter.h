// The main menu's pictures: a background with the game's title over a hazy battlefield, and one plate
// per item with its title, in a normal and a highlighted look. Outside its plate an item is fully
// transparent (the menu draws with an alpha test, not blending).
#pragma once

#include "tools/common/Image.h"

#include <cstdint>
#include <string>

class MenuPainter {
public:
    static Image background(int width, int height, std::uint32_t seed);
    // cell: pixels per font cell, the same for every item so the titles match.
    static Image item(const std::string& title, bool hover, int width, int height, float cell);

private:
    static void title(Image& image, const std::string& text, float cell, float top, const Color& light,
                      const Color& dark);
};
