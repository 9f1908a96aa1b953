// Access, arithmetic, vector transforms and inverses; the builders are in MATRIX4X4_builders.cpp.
#include "foundation/math/MATRIX4X4.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool isEntryIndex(int i)
{
    return i >= 0 && i <= 15;
}

bool isRowOrColumnIndex(int i)
{
    return i >= 0 && i <= 3;
}

// Four floats that the compiler keeps in one SIMD register (a GCC and Clang vector extension).
typedef float Lanes __attribute__((vector_size(16)));

Lanes loadColumn(const float* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// out := a x b, one column at a time: product column c is a's columns weighted by b's column c.
// An affine b has the bottom row (0, 0, 0, 1): a's last column drops out of the first three product
// columns and is added unweighted to the last. An affine a needs no case of its own: its bottom row
// (0, 0, 0, 1) gives the product's bottom row in the same lane operations as the other three rows.
template <bool rightAffine> void multiply(const float* a, const float* b, float* out)
{
    const Lanes a0 = loadColumn(a), a1 = loadColumn(a + 4), a2 = loadColumn(a + 8), a3 = loadColumn(a + 12);
    for (int c = 0; c < 4; ++c) {
        const float* w = b + 4 * c;
        Lanes column = a0 * w[0] + a1 * w[1] + a2 * w[2];
        if (!rightAffine) {
            column += a3 * w[3];
        } else if (c == 3) {
            column += a3;
        }
        std::memcpy(out + 4 * c, &column, sizeof column);
    }
}

// The bottom row compared bit for bit: four integer compares without branches. A -0.0f there reads as
// not affine and only costs the full product.
bool hasAffineBottomRow(const float* e)
{
    std::uint32_t bits[4];
    std::memcpy(&bits[0], e + 3, 4);
    std::memcpy(&bits[1], e + 7, 4);
    std::memcpy(&bits[2], e + 11, 4);
    std::memcpy(&bits[3], e + 15, 4);
    return (bits[0] | bits[1] | bits[2] | (bits[3] ^ 0x3f800000u)) == 0;
}

// 2x2 determinant of rows r1 and r2 in columns c and c + 1.
float pairDeterminant(const float* e, int r1, int r2, int c)
{
    return e[4 * c + r1] * e[4 * c + 4 + r2] - e[4 * c + r2] * e[4 * c + 4 + r1];
}

// Signed cofactor of element (row, column): its 3x3 minor is expanded along `pivot`, the other columns
// supply the 2x2 determinants. pairs[r1][r2] (r1 < r2) come from columns 2 and 3 for the cofactors of
// columns 0 and 1, from columns 0 and 1 for those of columns 2 and 3.
float cofactor(const float* e, int row, int column, const float (*pairs)[4])
{
    static const int PIVOT_COLUMN[4] = {1, 0, 3, 2};
    int rows[3];
    for (int r = 0, n = 0; r < 4; ++r) {
        if (r != row) {
            rows[n++] = r;
        }
    }
    const float* pivot = e + 4 * PIVOT_COLUMN[column];
    const float minor = pivot[rows[0]] * pairs[rows[1]][rows[2]] - pivot[rows[1]] * pairs[rows[0]][rows[2]] +
                        pivot[rows[2]] * pairs[rows[0]][rows[1]];
    return (row + column) % 2 == 0 ? minor : -minor;
}

} // namespace

MATRIX4X4::MATRIX4X4(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7, float e8,
                     float e9, float e10, float e11, float e12, float e13, float e14, float e15)
    : entries{e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15}
{
}

MATRIX4X4::MATRIX4X4(const float* m)
{
    std::copy(m, m + 16, entries);
}

void MATRIX4X4::SetEntry(int i, float value)
{
    if (isEntryIndex(i)) {
        entries[i] = value;
    }
}

float MATRIX4X4::GetEntry(int i) const
{
    return isEntryIndex(i) ? entries[i] : 0.0f;
}

VECTOR4D MATRIX4X4::GetRow(int i) const
{
    if (!isRowOrColumnIndex(i)) {
        return VECTOR4D(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return VECTOR4D(entries[i], entries[i + 4], entries[i + 8], entries[i + 12]);
}

VECTOR4D MATRIX4X4::GetColumn(int i) const
{
    if (!isRowOrColumnIndex(i)) {
        return VECTOR4D(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return VECTOR4D(entries + 4 * i);
}

void MATRIX4X4::LoadIdentity()
{
    LoadZero();
    entries[0] = entries[5] = entries[10] = entries[15] = 1.0f;
}

void MATRIX4X4::LoadZero()
{
    std::fill(entries, entries + 16, 0.0f);
}

MATRIX4X4 MATRIX4X4::operator+(const MATRIX4X4& m) const
{
    MATRIX4X4 result{Uninitialised()};
    std::transform(entries, entries + 16, m.entries, result.entries, [](float a, float b) { return a + b; });
    return result;
}

MATRIX4X4 MATRIX4X4::operator-(const MATRIX4X4& m) const
{
    MATRIX4X4 result{Uninitialised()};
    std::transform(entries, entries + 16, m.entries, result.entries, [](float a, float b) { return a - b; });
    return result;
}

MATRIX4X4 MATRIX4X4::operator-() const
{
    MATRIX4X4 result{Uninitialised()};
    std::transform(entries, entries + 16, result.entries, [](float a) { return -a; });
    return result;
}

MATRIX4X4 MATRIX4X4::operator*(const float s) const
{
    MATRIX4X4 result{Uninitialised()};
    std::transform(entries, entries + 16, result.entries, [s](float a) { return a * s; });
    return result;
}

MATRIX4X4 operator*(float scaleFactor, const MATRIX4X4& m)
{
    return m * scaleFactor;
}

MATRIX4X4 MATRIX4X4::operator/(const float s) const
{
    if (s == 0.0f || s == 1.0f) {
        return *this;
    }
    return *this * (1.0f / s);
}

bool MATRIX4X4::operator==(const MATRIX4X4& m) const
{
    return std::equal(entries, entries + 16, m.entries);
}

MATRIX4X4 MATRIX4X4::operator*(const MATRIX4X4& m) const
{
    MATRIX4X4 product{Uninitialised()};
    if (hasAffineBottomRow(m.entries)) {
        multiply<true>(entries, m.entries, product.entries);
    } else {
        multiply<false>(entries, m.entries, product.entries);
    }
    return product;
}

VECTOR4D MATRIX4X4::operator*(const VECTOR4D v) const
{
    const float* e = entries;
    const float x = e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w;
    const float y = e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w;
    const float z = e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w;
    if (isAffine()) {
        return VECTOR4D(x, y, z, v.w);
    }
    return VECTOR4D(x, y, z, e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w);
}

VECTOR3DM MATRIX4X4::GetRotatedVector3D(const VECTOR3DM& v) const
{
    const float* e = entries;
    return VECTOR3DM(e[0] * v.x + e[4] * v.y + e[8] * v.z, e[1] * v.x + e[5] * v.y + e[9] * v.z,
                     e[2] * v.x + e[6] * v.y + e[10] * v.z);
}

VECTOR3DM MATRIX4X4::GetInverseRotatedVector3D(const VECTOR3DM& v) const
{
    const float* e = entries;
    return VECTOR3DM(e[0] * v.x + e[1] * v.y + e[2] * v.z, e[4] * v.x + e[5] * v.y + e[6] * v.z,
                     e[8] * v.x + e[9] * v.y + e[10] * v.z);
}

VECTOR3DM MATRIX4X4::GetTranslatedVector3D(const VECTOR3DM& v) const
{
    return VECTOR3DM(v.x + entries[12], v.y + entries[13], v.z + entries[14]);
}

VECTOR3DM MATRIX4X4::GetInverseTranslatedVector3D(const VECTOR3DM& v) const
{
    return VECTOR3DM(v.x - entries[12], v.y - entries[13], v.z - entries[14]);
}

MATRIX4X4 MATRIX4X4::GetTranspose() const
{
    MATRIX4X4 result{Uninitialised()};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            result.entries[4 * c + r] = entries[4 * r + c];
        }
    }
    return result;
}

MATRIX4X4 MATRIX4X4::GetInverseTranspose() const
{
    float lowerPairs[4][4] = {};
    float upperPairs[4][4] = {};
    for (int r1 = 0; r1 < 4; ++r1) {
        for (int r2 = r1 + 1; r2 < 4; ++r2) {
            lowerPairs[r1][r2] = pairDeterminant(entries, r1, r2, 2);
            upperPairs[r1][r2] = pairDeterminant(entries, r1, r2, 0);
        }
    }
    MATRIX4X4 cofactors{Uninitialised()};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            cofactors.entries[4 * c + r] = cofactor(entries, r, c, c < 2 ? lowerPairs : upperPairs);
        }
    }
    const float* e = entries;
    const float* cf = cofactors.entries;
    const float determinant = e[0] * cf[0] + e[1] * cf[1] + e[2] * cf[2] + e[3] * cf[3];
    if (determinant == 0.0f) {
        return MATRIX4X4();
    }
    return cofactors / determinant;
}

MATRIX4X4 MATRIX4X4::GetInverse() const
{
    return GetInverseTranspose().GetTranspose();
}

MATRIX4X4 MATRIX4X4::GetAffineInverse() const
{
    return GetAffineInverseTranspose().GetTranspose();
}

MATRIX4X4 MATRIX4X4::GetAffineInverseTranspose() const
{
    const float* e = entries;
    const float tx = e[12], ty = e[13], tz = e[14];
    return MATRIX4X4(e[0], e[1], e[2], -(e[0] * tx + e[1] * ty + e[2] * tz), e[4], e[5], e[6],
                     -(e[4] * tx + e[5] * ty + e[6] * tz), e[8], e[9], e[10],
                     -(e[8] * tx + e[9] * ty + e[10] * tz), 0.0f, 0.0f, 0.0f, 1.0f);
}
