/*
 * Checks MATRIX4X4 against exact or near values: column-order storage, entry access with
 * out-of-range indices, entry-wise arithmetic, the product and its agreement with textbookProduct,
 * vector transforms, rotation, projection, translation and scale builders, inverses and the
 * transpose. counting() and projective() are non-affine fixtures, while rigidMotion() is affine.
 * Many tests pair a Get method with its in-place form and require the two to match exactly.
 * expectNear is used where rounding from trigonometry or inversion rules out exact equality.
 */
#include "foundation/math/MATRIX4X4.h"

#include "tests/foundation/math/MathPrinters.h"
#include "tests/foundation/math/MatrixFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using M = MATRIX4X4;

// The 16 entries 0, 1, ..., 15 in storage order.
M counting()
{
    // Entry k holds k, so the entry in row r and column c is 4c + r; its bottom row (3, 7, 11, 15)
    // makes it non-affine.
    M m;
    for (int k = 0; k < 16; ++k) {
        m.entries[k] = static_cast<float>(k);
    }
    return m;
}

M projective()
{
    // The constructor takes the 16 entries in storage order, so the bottom row is 0.25, -0.5, 1, 2
    // and the matrix is projective rather than affine.
    return M(2.0f, 0.5f, -1.0f, 0.25f, 1.0f, 3.0f, 0.0f, -0.5f, 0.0f, -1.0f, 4.0f, 1.0f, 1.5f, 2.0f, -3.0f,
             2.0f);
}

} // namespace

TEST(MATRIX4X4, DefaultIsTheIdentityAndOutOfRangeAccessGivesZeros)
{
    M m;
    EXPECT_EQ(
        m, M(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    const VECTOR4D zero(0.0f, 0.0f, 0.0f, 0.0f);
    // 4 is outside the range for rows and columns, while -1 and 16 are outside it for entries;
    // each is expected to read as zeros.
    for (int i : {-1, 4, 16}) {
        EXPECT_EQ(m.GetRow(i), zero) << i;
        EXPECT_EQ(m.GetColumn(i), zero) << i;
    }
    EXPECT_EQ(m.GetEntry(16), 0.0f);
    EXPECT_EQ(m.GetEntry(-1), 0.0f);
    // Writes at bad indices are expected to be dropped, leaving the identity intact.
    m.SetEntry(16, 5.0f);
    m.SetEntry(-1, 5.0f);
    EXPECT_EQ(m, M());
}

TEST(MATRIX4X4, EntriesAreStoredColumnByColumn)
{
    const M m = counting();
    // Row 1 collects entries 1, 5, 9, 13 because the entries run down each column first.
    EXPECT_EQ(m.GetRow(1), VECTOR4D(1.0f, 5.0f, 9.0f, 13.0f));
    EXPECT_EQ(m.GetColumn(2), VECTOR4D(8.0f, 9.0f, 10.0f, 11.0f));
    EXPECT_EQ(m.GetEntry(14), 14.0f);
    // Conversion to const float* exposes entries directly, and the pointer constructor reads 16
    // floats back in the same order.
    const float* p = m;
    EXPECT_EQ(p, m.entries);
    EXPECT_EQ(M(p), m);

    M changed = m;
    // Entry 3 is row 3, column 0, so it replaces the 3 at the start of row 3.
    changed.SetEntry(3, -1.0f);
    EXPECT_EQ(changed.GetRow(3), VECTOR4D(-1.0f, 7.0f, 11.0f, 15.0f));
}

TEST(MATRIX4X4, EntryWiseArithmetic)
{
    const M a = counting();
    M zero;
    zero.LoadZero();
    M doubled = a;
    doubled *= 2.0f;
    M summed = a;
    summed += a;
    M differenced = a;
    differenced -= a;
    // Each pair checks an operator against another route to the same result, with the compound
    // forms built above; case 6 relies on unary minus negating every entry.
    const std::vector<std::pair<M, M>> cases = {
        {a + a, doubled}, {a * 2.0f, doubled}, {2.0f * a, doubled}, {summed, doubled},
        {a - a, zero},    {differenced, zero}, {-a + a, zero},      {doubled / 2.0f, a},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    }
    // Entry 15 of counting() is 15, doubled to 30.
    EXPECT_EQ(doubled.GetEntry(15), 30.0f);
    EXPECT_TRUE(a != doubled);
}

TEST(MATRIX4X4, DividingByZeroOrOneGivesAnIdenticalMatrix)
{
    // Division by 0 is expected to return the matrix unchanged, for both / and /=, instead of
    // filling it with infinities.
    const M m = projective();
    EXPECT_EQ(m / 0.0f, m);
    EXPECT_EQ(m / 1.0f, m);
    M inPlace = m;
    inPlace /= 0.0f;
    EXPECT_EQ(inPlace, m);
}

TEST(MATRIX4X4, ProductEqualsTheFullProductForAffineAndProjectiveOperands)
{
    // SetScale gives an affine diagonal matrix, so the case list covers each pairing of affine and
    // projective operands.
    M scaled;
    scaled.SetScale(VECTOR3DM(2.0f, -1.0f, 0.5f));
    // The transpose of rigidMotion moves its translation into the bottom row, which makes it
    // projective. textbookProduct multiplies every term, so any shortcut the library product takes
    // for affine operands must give exactly the same floats.
    const std::vector<std::pair<M, M>> cases = {
        {rigidMotion(), rigidMotion().GetTranspose()}, // affine x projective
        {rigidMotion(), scaled},                       // affine x affine
        {projective(), rigidMotion()},                 // projective x affine
        {projective(), counting()},                    // projective x projective
        {counting(), projective()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [a, b] = cases[i];
        EXPECT_EQ(a * b, textbookProduct(a, b)) << "case " << i;
        M inPlace = a;
        inPlace *= b;
        EXPECT_EQ(inPlace, a * b) << "case " << i;
    }
}

TEST(MATRIX4X4, ProductComposesTransformsOfColumnVectors)
{
    const M a = rigidMotion();
    const M b = projective();
    const VECTOR4D v(1.0f, -2.0f, 0.5f, 1.0f);
    // Associating the product differently changes the rounding, hence the 1e-4 tolerance;
    // agreement means a * b applies b first to a column vector.
    const VECTOR4D composed = (a * b) * v;
    const VECTOR4D stepwise = a * (b * v);
    EXPECT_NEAR(composed.x, stepwise.x, 1e-4f);
    EXPECT_NEAR(composed.y, stepwise.y, 1e-4f);
    EXPECT_NEAR(composed.z, stepwise.z, 1e-4f);
    EXPECT_NEAR(composed.w, stepwise.w, 1e-4f);
}

TEST(MATRIX4X4, TimesVectorKeepsWForAffineMatrices)
{
    M translation;
    translation.SetTranslation(VECTOR3DM(1.0f, 2.0f, 3.0f));
    // A point (w = 1) is moved and a direction (w = 0) is not, while w = 2 doubles the added
    // translation: (0, 0, 0, 2) becomes (2, 4, 6, 2). counting() has a full bottom row, so its w
    // is 3 + 15 = 18.
    const std::vector<std::pair<VECTOR4D, VECTOR4D>> cases = {
        {translation * VECTOR4D(1.0f, 1.0f, 1.0f, 1.0f), VECTOR4D(2.0f, 3.0f, 4.0f, 1.0f)},
        {translation * VECTOR4D(1.0f, 1.0f, 1.0f, 0.0f), VECTOR4D(1.0f, 1.0f, 1.0f, 0.0f)},
        {translation * VECTOR4D(0.0f, 0.0f, 0.0f, 2.0f), VECTOR4D(2.0f, 4.0f, 6.0f, 2.0f)},
        {counting() * VECTOR4D(1.0f, 0.0f, 0.0f, 1.0f), VECTOR4D(12.0f, 14.0f, 16.0f, 18.0f)},
    };
    for (const auto& [product, expected] : cases) {
        EXPECT_EQ(product, expected);
    }
}

TEST(MATRIX4X4, ThreeVectorTransformsUseTheRotationOrTheTranslationPart)
{
    // With v = (1, 2, 3), the rotation part gives x = 0 + 4*2 + 8*3 = 32 and its transpose gives x
    // = 0 + 1*2 + 2*3 = 8, while the translation column (12, 13, 14) is added to v or subtracted
    // from it.
    const M m = counting();
    const VECTOR3DM v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(m.GetRotatedVector3D(v), VECTOR3DM(32.0f, 38.0f, 44.0f));
    EXPECT_EQ(m.GetInverseRotatedVector3D(v), VECTOR3DM(8.0f, 32.0f, 56.0f));
    EXPECT_EQ(m.GetTranslatedVector3D(v), VECTOR3DM(13.0f, 15.0f, 17.0f));
    EXPECT_EQ(m.GetInverseTranslatedVector3D(v), VECTOR3DM(-11.0f, -11.0f, -11.0f));
}

TEST(MATRIX4X4, RotationsTurnCounterClockwiseInDegrees)
{
    struct RotationCase {
        M m;
        VECTOR3DM v;
        VECTOR3DM expected;
    };
    M x, y, z, axis, diagonal;
    x.SetRotationX(90.0);
    y.SetRotationY(90.0);
    z.SetRotationZ(90.0);
    // The axis (0, 0, 3) is not of unit length, yet the expected result equals a turn about Z, so
    // the axis is expected to be normalised.
    axis.SetRotationAxis(90.0, VECTOR3DM(0.0f, 0.0f, 3.0f));
    // A third of a turn about the diagonal carries X to Y.
    diagonal.SetRotationAxis(120.0, VECTOR3DM(1.0f, 1.0f, 1.0f));
    const std::vector<RotationCase> cases = {
        {x, VECTOR3DM(0.0f, 1.0f, 0.0f), VECTOR3DM(0.0f, 0.0f, 1.0f)},
        {y, VECTOR3DM(0.0f, 0.0f, 1.0f), VECTOR3DM(1.0f, 0.0f, 0.0f)},
        {z, VECTOR3DM(1.0f, 0.0f, 0.0f), VECTOR3DM(0.0f, 1.0f, 0.0f)},
        {axis, VECTOR3DM(1.0f, 0.0f, 0.0f), VECTOR3DM(0.0f, 1.0f, 0.0f)},
        {diagonal, VECTOR3DM(1.0f, 0.0f, 0.0f), VECTOR3DM(0.0f, 1.0f, 0.0f)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        expectNear(cases[i].m.GetRotatedVector3D(cases[i].v), cases[i].expected);
    }
}

TEST(MATRIX4X4, AxisRotationMatchesTheVectorRotation)
{
    const VECTOR3DM axis(0.3f, -1.0f, 2.0f);
    const VECTOR3DM v(1.0f, 2.0f, -0.5f);
    M m;
    // A skew axis and an angle without special sines check the matrix builder against the vector's
    // own axis rotation.
    m.SetRotationAxis(71.0, axis);
    expectNear(m.GetRotatedVector3D(v), v.GetRotatedAxis(71.0, axis));
}

TEST(MATRIX4X4, EulerRotationAppliesXThenYThenZ)
{
    M x, y, z, euler;
    x.SetRotationX(30.0);
    y.SetRotationY(-45.0);
    z.SetRotationZ(100.0);
    euler.SetRotationEuler(30.0, -45.0, 100.0);
    // z * y * x applies x first to a column vector, so the Euler order is X, then Y, then Z.
    expectNear(euler, z * y * x);

    M withTranslation;
    withTranslation.SetTranslation(VECTOR3DM(4.0f, 5.0f, 6.0f));
    // SetRotationPartEuler is expected to keep the translation already in column 3 and to write
    // the same rotation as SetRotationEuler.
    withTranslation.SetRotationPartEuler(30.0, -45.0, 100.0);
    EXPECT_EQ(withTranslation.GetTranslatedVector3D(VECTOR3DM()), VECTOR3DM(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(withTranslation.GetRow(0).x, euler.entries[0]);
}

TEST(MATRIX4X4, FieldOfViewPerspective)
{
    M m;
    // A field of view of 80 degrees puts the cotangent of 40 degrees into the scale entries; with
    // near 1 and far 5000, entry 10 is -(5000 + 1) / (5000 - 1) and entry 14 is -2*5000*1 / (5000
    // - 1).
    m.SetPerspective(80.0f, 1.0f, 1.0f, 5000.0f);
    const float cotangent = static_cast<float>(1.0 / std::tan(40.0 * 3.141592653589793 / 180.0));
    EXPECT_FLOAT_EQ(m.entries[0], cotangent);
    EXPECT_FLOAT_EQ(m.entries[5], cotangent);
    EXPECT_FLOAT_EQ(m.entries[10], -5001.0f / 4999.0f);
    EXPECT_EQ(m.entries[11], -1.0f);
    EXPECT_FLOAT_EQ(m.entries[14], -10000.0f / 4999.0f);
    EXPECT_EQ(m.entries[15], 0.0f);
    EXPECT_EQ(m.entries[8], 0.0f);
    EXPECT_EQ(m.entries[9], 0.0f);
}

TEST(MATRIX4X4, FrustumWithFarAtMinusOneLiesAtInfinity)
{
    M m;
    // With far at -1, the usual entries -(f + n) / (f - n) and -2fn / (f - n) tend to -1 and -2
    // for near 1 as far grows, and the expected values stop just short of them. Entries 0 and 5
    // are 2n / (right - left) = 2 / 4 and 2n / (top - bottom) = 2 / 2.
    m.SetPerspective(-2.0f, 2.0f, -1.0f, 1.0f, 1.0f, -1.0f);
    EXPECT_EQ(m.entries[10], -0.999f);
    EXPECT_EQ(m.entries[14], -1.998f);
    EXPECT_EQ(m.entries[0], 0.5f);
    EXPECT_EQ(m.entries[5], 1.0f);
}

TEST(MATRIX4X4, DegenerateFrustumGivesTheZeroMatrix)
{
    M zero;
    zero.LoadZero();
    // Each row collapses one pair of bounds: left equals right, then bottom equals top, then near
    // equals far; starting from counting() requires the zero matrix to be written rather than the
    // old entries kept.
    const float bounds[][6] = {
        {-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 10.0f},
        {-1.0f, 1.0f, 2.0f, 2.0f, 1.0f, 10.0f},
        {-1.0f, 1.0f, -1.0f, 1.0f, 3.0f, 3.0f},
    };
    for (const auto& b : bounds) {
        M m = counting();
        m.SetPerspective(b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_EQ(m, zero);
    }
}

TEST(MATRIX4X4, FrustumAndOrthoAreTheGlMatrices)
{
    M frustum;
    // With left -1, right 3, bottom -2, top 2, near 2 and far 6: 2n / (r - l) = 1, (r + l) / (r -
    // l) = 0.5, -(f + n) / (f - n) = -2 and -2fn / (f - n) = -6, laid out column by column.
    frustum.SetPerspective(-1.0f, 3.0f, -2.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_EQ(frustum, M(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, -2.0f, -1.0f, 0.0f, 0.0f,
                         -6.0f, 0.0f));
    M ortho;
    ortho.SetOrtho(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
    // The translation column is -(r + l) / (r - l) = -1, -(t + b) / (t - b) = -1 and -(f + n) / (f
    // - n) = -0, and -0.0f compares equal to 0.
    EXPECT_EQ(ortho, M(2.0f / 800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / 600.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f,
                       0.0f, -1.0f, -1.0f, -0.0f, 1.0f));
}

TEST(MATRIX4X4, TranslationAndScaleBuilders)
{
    M m = counting();
    // SetTranslationPart writes only entries 12 to 14, so entry 15 and the other columns of
    // counting() survive; SetTranslation, SetScale and SetUniformScale instead rebuild the whole
    // matrix from the identity.
    m.SetTranslationPart(VECTOR3DM(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(m.GetColumn(3), VECTOR4D(-1.0f, -2.0f, -3.0f, 15.0f));
    EXPECT_EQ(m.GetColumn(0), VECTOR4D(0.0f, 1.0f, 2.0f, 3.0f));

    m.SetTranslation(VECTOR3DM(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(m, M(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1));
    m.SetScale(VECTOR3DM(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m, M(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
    m.SetUniformScale(5.0f);
    EXPECT_EQ(m, M(5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1));
}

TEST(MATRIX4X4, InverseUndoesTheMatrix)
{
    // The cases are affine, projective and their product; both orders of multiplication must give
    // the identity within 1e-5, and Invert and InvertTranspose must match the Get forms exactly.
    for (const M& m : {rigidMotion(), projective(), rigidMotion() * projective()}) {
        expectNear(m * m.GetInverse(), M());
        expectNear(m.GetInverse() * m, M());
        M inverted = m;
        inverted.Invert();
        EXPECT_EQ(inverted, m.GetInverse());
        M invertedTranspose = m;
        invertedTranspose.InvertTranspose();
        EXPECT_EQ(invertedTranspose, m.GetInverse().GetTranspose());
    }
}

TEST(MATRIX4X4, SingularMatrixInvertsToTheIdentity)
{
    // Zeroing entries 4 to 7 clears column 1 and makes the determinant zero; such a matrix is
    // expected to invert to the identity.
    M zeroColumn = projective();
    for (int row = 0; row < 4; ++row) {
        zeroColumn.entries[4 + row] = 0.0f;
    }
    EXPECT_EQ(zeroColumn.GetInverse(), M());
}

TEST(MATRIX4X4, AffineInverseMatchesTheInverseOnlyForAffineMatrices)
{
    const M m = rigidMotion();
    expectNear(m.GetAffineInverse(), m.GetInverse());
    expectNear(m.GetAffineInverseTranspose(), m.GetInverse().GetTranspose());

    M inPlace = m;
    inPlace.AffineInvert();
    EXPECT_EQ(inPlace, m.GetAffineInverse());
    inPlace = m;
    inPlace.AffineInvertTranspose();
    EXPECT_EQ(inPlace, m.GetAffineInverseTranspose());

    // Entry 3 sits in the bottom row, which GetAffineInverse is expected to ignore; the full
    // inverse differing in entry 0 by more than 1e-3 shows the change matters.
    M withProjectiveRow = m;
    withProjectiveRow.SetEntry(3, 0.5f);
    const M affine = withProjectiveRow.GetAffineInverse();
    EXPECT_EQ(affine, m.GetAffineInverse()) << "the bottom row is not read";
    EXPECT_GT(std::fabs(affine.entries[0] - withProjectiveRow.GetInverse().entries[0]), 1e-3f);
}

TEST(MATRIX4X4, TransposeSwapsRowsAndColumns)
{
    // Row 2 of the transpose is column 2 of the original, and transposing twice must restore the
    // matrix exactly.
    const M m = counting();
    EXPECT_EQ(m.GetTranspose().GetRow(2), m.GetColumn(2));
    M inPlace = m;
    inPlace.Transpose();
    EXPECT_EQ(inPlace, m.GetTranspose());
    EXPECT_EQ(inPlace.GetTranspose(), m);
}
