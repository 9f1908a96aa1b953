// Two-float vector.
#pragma once

class VECTOR2D {
public:
    float x;
    float y;

    VECTOR2D(float x, float y) : x(x), y(y) {}
    VECTOR2D(const VECTOR2D& v) = default;
    VECTOR2D& operator=(const VECTOR2D& v) = default;

    float GetLength() const;
    // Vectors of length exactly 0 or 1 stay bit for bit as they are.
    void Normalize();
    VECTOR2D GetNormalized() const;

    VECTOR2D operator*(const float s) const;
    bool operator==(const VECTOR2D& v) const { return x == v.x && y == v.y; }
};

VECTOR2D operator*(float s, const VECTOR2D& v);
