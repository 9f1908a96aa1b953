// Overlay text with GLUT bitmap fonts, placed in window pixels from the top-left corner, y down.
#pragma once

class Font {
public:
    Font() {}
    ~Font() {}

    // The window size in pixels. Before the first call texts use the current viewport's size.
    void init(int width, int height);

    // Pushes a projection that maps (x, y) to window pixel x from the left and y from the top.
    void setOrthographicProjection() const;
    void resetPerspectiveProjection() const;

    // Each switches lighting off, draws in the pixel projection and switches lighting on again.
    void drawHorizontal(float x, float y, float z, const float* rgb, void* font, const char* text) const;
    void drawVertical(float x, float y, const float* rgb, int spacing, void* font, const char* text) const;
    void drawSpaced(float x, float y, const float* rgb, int spacing, void* font, const char* text) const;

    // In the current projection: the characters up to the terminating zero, one by one. A line feed
    // starts the next line at x, one font line lower; no other control character draws anything.
    void renderBitmapString(float x, float y, float z, const float* rgb, void* font, const char* text) const;
    void renderSpacedBitmapString(float x, float y, const float* rgb, int spacing, void* font,
                                  const char* text) const;
    void renderVerticalBitmapString(float x, float y, const float* rgb, int spacing, void* font,
                                    const char* text) const;

private:
    template <typename Render> void inPixelFrame(Render render) const;

    int width = 0;
    int height = 0;
};
