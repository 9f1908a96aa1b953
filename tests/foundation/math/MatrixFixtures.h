// Matrices shared by the matrix tests and benchmarks.
#pragma once

#include "foundation/math/MATRIX4X4.h"

// Rotation about a skew axis plus a translation: affine, bottom row (0, 0, 0, 1).
inline MATRIX4X4 rigidMotion()
{
    MATRIX4X4 m;
    m.SetRotationAxis(37.0, VECTOR3DM(1.0f, -2.0f, 0.5f));
    m.SetTranslationPart(VECTOR3DM(3.0f, -1.5f, 7.0f));
    return m;
}

// The product with every term multiplied: the reference for the product's affine shortcuts. Kept out of
// line so that a benchmark pays the same call as for the library's product.
__attribute__((noinline)) inline MATRIX4X4 textbookProduct(const MATRIX4X4& a, const MATRIX4X4& b)
{
    MATRIX4X4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.entries[4 * k + r] * b.entries[4 * c + k];
            }
            result.entries[4 * c + r] = sum;
        }
    }
    return result;
}
