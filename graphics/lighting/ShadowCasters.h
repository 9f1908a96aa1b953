// What the shadow map's depth pass draws from, as the game describes it: how the casters are drawn, and
// for each caster the words of its model, place, turn and size with a sphere that holds its drawing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct ShadowCaster {
    // Which list the caster is in, its model, size, place and turn.
    std::array<std::uint32_t, 8> words{};
    // The drawing lies within reach of the centre, however the caster is turned.
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float reach = 0.0f;
};

struct ShadowCasters {
    // How every caster is drawn: render mode and wire frame.
    std::vector<std::uint32_t> drawing;
    // In the order the pass draws them.
    std::vector<ShadowCaster> casters;
};
