// The painted skins of the models. Each skin is an atlas of rectangular regions; the model builders
// map their faces into these regions by the same fractions (see SkinLayout in the model tool).
#pragma once

#include "tools/common/Image.h"

#include <cstdint>

class SkinPainter {
public:
    struct Camouflage {
        Color colors[4];
    };
    struct Rect {
        int x0, y0, x1, y1;
    };

    static Camouflage woodland();
    static Camouflage desert();

    // Tank atlas: camouflage on the left half, tracks in the third quarter, bare metal in the last.
    static Image tank(const Camouflage& camo, int size, std::uint32_t seed);
    // House atlas: front wall with door and windows on the top half; gable wall bottom left, roof tiles
    // bottom right.
    static Image house(int size, std::uint32_t seed);
    static Image masonry(int size, std::uint32_t seed);
    static Image rock(int size, std::uint32_t seed);
    // Tree atlas: bark on the left half, foliage on the right half.
    static Image tree(int size, std::uint32_t seed);
    static Image crate(int size, std::uint32_t seed);
    static Image brass(int size, std::uint32_t seed);

private:
    static void camouflage(Image& image, Rect r, const Camouflage& camo, std::uint32_t seed);
    static void tracks(Image& image, Rect r, std::uint32_t seed);
    static void metal(Image& image, Rect r, Color base, std::uint32_t seed);
    static void bricks(Image& image, Rect r, std::uint32_t seed);
    static void window(Image& image, Rect r);
    static void door(Image& image, Rect r);
    static void roofTiles(Image& image, Rect r, std::uint32_t seed);
    static void bark(Image& image, Rect r, std::uint32_t seed);
    static void foliage(Image& image, Rect r, std::uint32_t seed);
};
