// Three-float vector of the matrix, plane and lighting code; rotation angles in degrees.
#pragma once

class VECTOR3DM {
public:
    float x;
    float y;
    float z;

    VECTOR3DM() : x(0.0f), y(0.0f), z(0.0f) {}
    VECTOR3DM(float x, float y, float z) : x(x), y(y), z(z) {}
    VECTOR3DM(const VECTOR3DM& v) = default;
    VECTOR3DM& operator=(const VECTOR3DM& v) = default;

    float DotProduct(const VECTOR3DM& v) const;
    VECTOR3DM CrossProduct(const VECTOR3DM& v) const;
    float GetLength() const;

    VECTOR3DM operator+(const VECTOR3DM& v) const;
    VECTOR3DM operator-(const VECTOR3DM& v) const;
    VECTOR3DM operator*(const float s) const;
    // Division by 0 gives (0, 0, 0); the in-place form then leaves the vector unchanged.
    VECTOR3DM operator/(const float s) const;
    void operator/=(const float s);
    bool operator==(const VECTOR3DM& v) const { return x == v.x && y == v.y && z == v.z; }

    // Vectors of length exactly 0 or 1 stay bit for bit as they are.
    void Normalize();
    VECTOR3DM GetNormalized() const;

    // Counter-clockwise seen from the positive end of the axis; an angle of exactly 0 changes nothing.
    VECTOR3DM GetRotatedX(double angle) const;
    VECTOR3DM GetRotatedY(double angle) const;
    VECTOR3DM GetRotatedZ(double angle) const;
    VECTOR3DM GetRotatedAxis(double angle, const VECTOR3DM& axis) const;
    void RotateX(double angle) { *this = GetRotatedX(angle); }
    void RotateY(double angle) { *this = GetRotatedY(angle); }
    void RotateZ(double angle) { *this = GetRotatedZ(angle); }
    void RotateAxis(double angle, const VECTOR3DM& axis) { *this = GetRotatedAxis(angle, axis); }

    // Maps a direction's components from -1..1 to 0..1, as stored in a normal map.
    VECTOR3DM GetPackedTo01() const;
    void PackTo01() { *this = GetPackedTo01(); }

private:
    VECTOR3DM rotatedAboutUnitAxis(const VECTOR3DM& u, double s, double c) const;
};

VECTOR3DM operator*(float s, const VECTOR3DM& v);
