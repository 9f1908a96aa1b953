// Red, green, blue, alpha as four consecutive floats, usable wherever a float[4] is expected.
#pragma once

class COLOR {
public:
    float r;
    float g;
    float b;
    float a;

    // constexpr so that the named colours below are ready before any other start-up code runs.
    constexpr COLOR(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr COLOR(const COLOR& c) = default;
    COLOR& operator=(const COLOR& c) = default;

    // Scales alpha as well.
    COLOR operator*(const float s) const;
    // Each component into 0..1; NaN stays.
    void ClampTo01();
    bool operator==(const COLOR& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    operator const float*() const { return &r; }
};

COLOR operator*(float s, const COLOR& c);

// The program's named colours. black is transparent: its alpha is 0.
extern const COLOR white;
extern const COLOR black;
extern const COLOR red;
extern const COLOR green;
extern const COLOR blue;
extern const COLOR cyan;
extern const COLOR magenta;
extern const COLOR yellow;
