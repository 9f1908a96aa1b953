// 4x4 float matrix in OpenGL's conventions: column-major storage (entry k is row k % 4 of column k / 4),
// column vectors, rotation angles in degrees. The entries can go straight to glLoadMatrixf.
// Products skip the known zeros and ones of affine matrices (bottom row exactly 0, 0, 0, 1).
#pragma once

#include "foundation/math/VECTOR3DM.h"
#include "foundation/math/VECTOR4D.h"

class MATRIX4X4 {
public:
    float entries[16];

    MATRIX4X4() { LoadIdentity(); }
    MATRIX4X4(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7, float e8,
              float e9, float e10, float e11, float e12, float e13, float e14, float e15);
    MATRIX4X4(const MATRIX4X4& m) = default;
    explicit MATRIX4X4(const float* m);
    ~MATRIX4X4() = default;
    MATRIX4X4& operator=(const MATRIX4X4& m) = default;

    // Indices outside 0..15 (rows and columns outside 0..3) read as zero and write nothing.
    void SetEntry(int i, float value);
    float GetEntry(int i) const;
    VECTOR4D GetRow(int i) const;
    VECTOR4D GetColumn(int i) const;

    void LoadIdentity();
    void LoadZero();

    MATRIX4X4 operator+(const MATRIX4X4& m) const;
    MATRIX4X4 operator-(const MATRIX4X4& m) const;
    MATRIX4X4 operator*(const MATRIX4X4& m) const;
    MATRIX4X4 operator*(const float s) const;
    // Dividing by exactly 0 or 1 gives an unchanged copy.
    MATRIX4X4 operator/(const float s) const;
    MATRIX4X4 operator-() const;
    void operator+=(const MATRIX4X4& m) { *this = *this + m; }
    void operator-=(const MATRIX4X4& m) { *this = *this - m; }
    void operator*=(const MATRIX4X4& m) { *this = *this * m; }
    void operator*=(const float s) { *this = *this * s; }
    void operator/=(const float s) { *this = *this / s; }
    bool operator==(const MATRIX4X4& m) const;
    bool operator!=(const MATRIX4X4& m) const { return !(*this == m); }

    VECTOR4D operator*(const VECTOR4D v) const;
    VECTOR3DM GetRotatedVector3D(const VECTOR3DM& v) const;
    VECTOR3DM GetInverseRotatedVector3D(const VECTOR3DM& v) const;
    VECTOR3DM GetTranslatedVector3D(const VECTOR3DM& v) const;
    VECTOR3DM GetInverseTranslatedVector3D(const VECTOR3DM& v) const;

    operator float*() { return entries; }
    operator const float*() const { return entries; }

    void Transpose() { *this = GetTranspose(); }
    MATRIX4X4 GetTranspose() const;
    // Cofactors over the determinant; a singular matrix gives the identity.
    void InvertTranspose() { *this = GetInverseTranspose(); }
    MATRIX4X4 GetInverseTranspose() const;
    void Invert() { *this = GetInverse(); }
    MATRIX4X4 GetInverse() const;
    // For rotation plus translation; the bottom row is not read.
    void AffineInvert() { *this = GetAffineInverse(); }
    MATRIX4X4 GetAffineInverse() const;
    void AffineInvertTranspose() { *this = GetAffineInverseTranspose(); }
    MATRIX4X4 GetAffineInverseTranspose() const;

    // The builders start from the identity, except the two "Part" setters, which change only their part.
    void SetTranslation(const VECTOR3DM& translation);
    void SetTranslationPart(const VECTOR3DM& translation);
    void SetScale(const VECTOR3DM& scaleFactor);
    void SetUniformScale(const float scaleFactor);
    void SetRotationAxis(const double angle, const VECTOR3DM& axis);
    void SetRotationX(const double angle);
    void SetRotationY(const double angle);
    void SetRotationZ(const double angle);
    // Rz(z) * Ry(y) * Rx(x): the x rotation acts first.
    void SetRotationEuler(const double angleX, const double angleY, const double angleZ);
    void SetRotationPartEuler(const double angleX, const double angleY, const double angleZ);
    // glFrustum; a far plane of exactly -1 lies at infinity, and equal bounds give the zero matrix.
    void SetPerspective(float left, float right, float bottom, float top, float n, float f);
    // gluPerspective with the full vertical angle fovy in degrees.
    void SetPerspective(float fovy, float aspect, float n, float f);
    // glOrtho; equal bounds are the caller's to avoid.
    void SetOrtho(float left, float right, float bottom, float top, float n, float f);

private:
    // For results that overwrite all 16 entries: skips the identity.
    struct Uninitialised {};
    explicit MATRIX4X4(Uninitialised) {}

    // Bitwise & rather than &&: four compares without branches.
    bool isAffine() const
    {
        return (entries[3] == 0.0f) & (entries[7] == 0.0f) & (entries[11] == 0.0f) & (entries[15] == 1.0f);
    }
};

MATRIX4X4 operator*(float scaleFactor, const MATRIX4X4& m);
