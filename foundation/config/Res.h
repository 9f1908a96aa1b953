// A pair of pixel counts: a window size, or a window position with x in width and y in height.
#pragma once

class Res {
public:
    Res() {}
    // Width first, although the height is stored first.
    Res(int width_, int height_) : height(height_), width(width_) {}

    int getHeight() const { return height; }
    int getWidth() const { return width; }
    void setHeight(int value) { height = value; }
    void setWidth(int value) { width = value; }

private:
    int height = 0;
    int width = 0;
};
