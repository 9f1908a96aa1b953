// One light of a level file's [LIGHT] section, as the light map takes it.
#pragma once

struct LightData {
    float pos[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    int lightnumber = 0;
};
