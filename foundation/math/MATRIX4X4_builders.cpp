// Translation, scale, rotation and projection builders.
#include "foundation/math/MATRIX4X4.h"

#include "foundation/math/Degrees.h"

#include <cmath>

namespace {

// The far-plane factor that keeps depth finite when the far plane lies at infinity.
const float INFINITE_FAR_FACTOR = 0.999f;
// Converts fovy to radians for std::tan in the fovy form of SetPerspective.
const float DEGREES_TO_RADIANS = 0.017453292f;

// Where a rotation about one coordinate axis puts its cosine (twice), its sine and the negated sine.
struct AxisRotationEntries {
    // Indices into entries; in SetRotationX, index 6 is row 2 of column 1, so the sine goes below
    // the diagonal.
    int cosine1, cosine2, sine, negatedSine;
};

// Writes only these four entries, so each caller loads the identity first to give the rest of the
// matrix its identity values.
void setAxisRotation(float* entries, double angle, const AxisRotationEntries& at)
{
    const SineCosine sc = sineCosineOfDegrees(angle);
    entries[at.cosine1] = entries[at.cosine2] = sc.cosine;
    entries[at.sine] = sc.sine;
    entries[at.negatedSine] = -sc.sine;
}

} // namespace

void MATRIX4X4::SetTranslation(const VECTOR3DM& translation)
{
    // Without the identity, SetTranslationPart would keep the old rotation and scale.
    LoadIdentity();
    SetTranslationPart(translation);
}

void MATRIX4X4::SetTranslationPart(const VECTOR3DM& translation)
{
    entries[12] = translation.x;
    entries[13] = translation.y;
    entries[14] = translation.z;
}

void MATRIX4X4::SetScale(const VECTOR3DM& scaleFactor)
{
    LoadIdentity();
    entries[0] = scaleFactor.x;
    entries[5] = scaleFactor.y;
    entries[10] = scaleFactor.z;
}

void MATRIX4X4::SetUniformScale(const float scaleFactor)
{
    SetScale(VECTOR3DM(scaleFactor, scaleFactor, scaleFactor));
}

void MATRIX4X4::SetRotationAxis(const double angle, const VECTOR3DM& axis)
{
    // A zero axis stays (0, 0, 0) after GetNormalized, leaving c on the diagonal and zeros off it.
    const VECTOR3DM u = axis.GetNormalized();
    const SineCosine sc = sineCosineOfDegrees(angle);
    const float s = sc.sine, c = sc.cosine, t = 1.0f - c;
    LoadIdentity();
    // Each diagonal term u*u + c(1 - u*u) equals c + t*u*u. Example: axis (0, 0, 1) at 90 degrees
    // gives entries 0 and 5 of 0, entry 1 of 1 and entry 4 of -1, as SetRotationZ(90) does.
    entries[0] = u.x * u.x + c * (1.0f - u.x * u.x);
    entries[1] = t * u.x * u.y + s * u.z;
    entries[2] = t * u.x * u.z - s * u.y;
    entries[4] = t * u.x * u.y - s * u.z;
    entries[5] = u.y * u.y + c * (1.0f - u.y * u.y);
    entries[6] = t * u.y * u.z + s * u.x;
    entries[8] = t * u.x * u.z + s * u.y;
    entries[9] = t * u.y * u.z - s * u.x;
    entries[10] = u.z * u.z + c * (1.0f - u.z * u.z);
}

void MATRIX4X4::SetRotationX(const double angle)
{
    LoadIdentity();
    setAxisRotation(entries, angle, {5, 10, 6, 9});
}

void MATRIX4X4::SetRotationY(const double angle)
{
    LoadIdentity();
    setAxisRotation(entries, angle, {0, 10, 8, 2});
}

void MATRIX4X4::SetRotationZ(const double angle)
{
    LoadIdentity();
    setAxisRotation(entries, angle, {0, 5, 1, 4});
}

void MATRIX4X4::SetRotationEuler(const double angleX, const double angleY, const double angleZ)
{
    LoadIdentity();
    SetRotationPartEuler(angleX, angleY, angleZ);
}

void MATRIX4X4::SetRotationPartEuler(const double angleX, const double angleY, const double angleZ)
{
    // Only the upper-left 3x3 block is written, so translation and bottom row stay. Example:
    // angles (90, 0, 0) give entry 6 of 1, entry 9 of -1 and entries 5 and 10 of 0.
    const SineCosine ax = sineCosineOfDegrees(angleX);
    const SineCosine ay = sineCosineOfDegrees(angleY);
    const SineCosine az = sineCosineOfDegrees(angleZ);
    const float sx = ax.sine, cx = ax.cosine, sy = ay.sine, cy = ay.cosine, sz = az.sine, cz = az.cosine;
    entries[0] = cy * cz;
    entries[1] = cy * sz;
    entries[2] = -sy;
    entries[4] = sx * sy * cz - cx * sz;
    entries[5] = sx * sy * sz + cx * cz;
    entries[6] = sx * cy;
    entries[8] = cx * sy * cz + sx * sz;
    entries[9] = cx * sy * sz - sx * cz;
    entries[10] = cx * cy;
}

void MATRIX4X4::SetPerspective(float left, float right, float bottom, float top, float n, float f)
{
    LoadZero();
    // These equalities would divide by zero below, so the zero matrix from LoadZero is kept.
    if (left == right || bottom == top || n == f) {
        return;
    }
    // Example: bounds -1, 1, -1, 1 with n 1 and f 3 give entries 0 and 5 of 1, and entries 10 and
    // 14 of -2 and -3.
    entries[0] = 2.0f * n / (right - left);
    entries[5] = 2.0f * n / (top - bottom);
    entries[8] = (right + left) / (right - left);
    entries[9] = (top + bottom) / (top - bottom);
    entries[11] = -1.0f;
    if (f == -1.0f) {
        entries[10] = -INFINITE_FAR_FACTOR;
        entries[14] = -2.0f * n * INFINITE_FAR_FACTOR;
    } else {
        entries[10] = -(f + n) / (f - n);
        entries[14] = -(2.0f * f * n) / (f - n);
    }
}

void MATRIX4X4::SetPerspective(float fovy, float aspect, float n, float f)
{
    // Example: fovy 90 and n 1 give top 1; aspect 2 then gives left -2 and right 2.
    const float top = std::tan(fovy * DEGREES_TO_RADIANS / 2.0f) * n;
    const float bottom = -top;
    SetPerspective(aspect * bottom, aspect * top, bottom, top, n, f);
}

void MATRIX4X4::SetOrtho(float left, float right, float bottom, float top, float n, float f)
{
    // The identity supplies entry 15 of 1. Example: left 0 and right 2 give entry 0 of 1 and entry
    // 12 of -1, mapping x 0 to -1 and x 2 to 1.
    LoadIdentity();
    entries[0] = 2.0f / (right - left);
    entries[5] = 2.0f / (top - bottom);
    entries[10] = -2.0f / (f - n);
    entries[12] = -(right + left) / (right - left);
    entries[13] = -(top + bottom) / (top - bottom);
    entries[14] = -(f + n) / (f - n);
}
