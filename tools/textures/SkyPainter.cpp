/*
 * Paints each sky cube face texel by texel from the world direction that texel shows. paint()
 * moves across a face along its origin, sEnd and tEnd corners, normalises the point and hands it
 * to color(). color() picks ground haze below the horizon or sky and clouds above it, then blends
 * a noise-driven mountain ridge over either. The face table is built from the game's skycube
 * corners on the first call to faces(). Every noise sample comes from the one seeded Noise member,
 * so a given seed always paints the same sky.
 */
#include "tools/textures/SkyPainter.h"

#include "game/level/SkyCube.h"

#include <cmath>

namespace {

// Radians per degree, so angles can be written in degrees against asin's result.
constexpr float DEGREE = 0.017453292f;

SkyPainter::Vec3 point(const float* corner)
{
    return {corner[0], corner[1], corner[2]};
}

// Each face at texture coordinates (0, 0), (1, 0) and (0, 1), from the corners the game lays it on.
struct FaceTable {
    SkyPainter::Face faces[skycube::FACE_COUNT];
    // Each face samples the game's corners at (0, 0), (1, 0) and (0, 1) as origin, sEnd and tEnd;
    // from these three, paint reaches any texel by linear steps along s and t.
    FaceTable()
    {
        for (int f = 0; f < skycube::FACE_COUNT; ++f) {
            const skycube::Face& face = skycube::FACES[f];
            faces[f] = {face.texture, point(skycube::cornerAt(face, 0, 0)),
                        point(skycube::cornerAt(face, 1, 0)), point(skycube::cornerAt(face, 0, 1))};
        }
    }
};

const Color ZENITH{0.20f, 0.40f, 0.78f, 1.0f};
const Color HORIZON{0.74f, 0.83f, 0.92f, 1.0f};
const Color HAZE{0.62f, 0.68f, 0.70f, 1.0f};
const Color FAR_GROUND{0.36f, 0.42f, 0.30f, 1.0f};
const Color MOUNTAIN{0.45f, 0.52f, 0.62f, 1.0f};
const Color CLOUD_LIT{0.98f, 0.97f, 0.95f, 1.0f};
const Color CLOUD_SHADE{0.62f, 0.66f, 0.74f, 1.0f};

// Scales to unit length so that d.y in color is the sine of the elevation.
SkyPainter::Vec3 normalised(SkyPainter::Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

} // namespace

const SkyPainter::Face* SkyPainter::faces(int* count)
{
    // Function-local static, built on the first call and shared by later ones.
    static const FaceTable table;
    *count = skycube::FACE_COUNT;
    return table.faces;
}

Image SkyPainter::paint(const Face& face, int size) const
{
    Image image(size, size, Color{});
    for (int row = 0; row < size; ++row) {
        // Samples texel centres: with size 4, rows map to t = 0.125, 0.375, 0.625 and 0.875, so no
        // texel sits exactly on a cube edge.
        const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
        for (int col = 0; col < size; ++col) {
            const float s = (static_cast<float>(col) + 0.5f) / static_cast<float>(size);
            // p = origin + s * (sEnd - origin) + t * (tEnd - origin); at s = t = 0.5 this is the
            // face centre.
            const Vec3 p{
                face.origin.x + s * (face.sEnd.x - face.origin.x) + t * (face.tEnd.x - face.origin.x),
                face.origin.y + s * (face.sEnd.y - face.origin.y) + t * (face.tEnd.y - face.origin.y),
                face.origin.z + s * (face.sEnd.z - face.origin.z) + t * (face.tEnd.z - face.origin.z)};
            image.at(col, row) = color(normalised(p));
        }
    }
    return image;
}

Color SkyPainter::color(Vec3 d) const
{
    // d has unit length, so this is the angle above the horizon in radians, from -pi/2 to pi/2.
    const float elevation = std::asin(d.y);
    const Color open = elevation < 0.0f ? below(elevation) : above(d, elevation);
    // Distant ridges, hazier toward their feet, with a soft outline so they do not show stair steps.
    const float ridge = smoothstep(0.15f * DEGREE, -0.15f * DEGREE, elevation - mountainTop(d));
    // Directions clear of the ridge keep the open colour and skip the rock mix.
    if (ridge <= 0.0f) {
        return open;
    }
    // Rock fades toward haze near and below the horizon, at most 60 percent haze, so the ridge
    // feet sink into the distance.
    const Color rock = mix(MOUNTAIN, HAZE, smoothstep(1.2f * DEGREE, -0.6f * DEGREE, elevation) * 0.6f);
    return mix(open, rock, ridge);
}

float SkyPainter::mountainTop(Vec3 d) const
{
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    // Straight up or down has no heading to sample, so a fixed top of -1 radian is used instead.
    if (len < 1e-4f) {
        return -1.0f;
    }
    // Sampled on a circle, so the ridge line closes around the horizon.
    const float n = noise.fractal3(d.x / len * 2.2f + 7.0f, 3.0f, d.z / len * 2.2f + 7.0f, 5);
    // Noise is centred on 0.42 at 9 degrees per unit: a value of 0.53 puts the top about 1 degree
    // above the horizon.
    return (n - 0.42f) * 9.0f * DEGREE;
}

Color SkyPainter::below(float elevation) const
{
    // Haze at the horizon shades to far ground by about 0.35 radians (20 degrees) down.
    return mix(HAZE, FAR_GROUND, smoothstep(0.0f, -0.35f, elevation));
}

Color SkyPainter::above(Vec3 d, float elevation) const
{
    // The gradient spans about 83 degrees; the 0.6 power lifts small values, so a blend of 0.5
    // becomes about 0.66 and blue sets in quickly above the horizon.
    const Color sky = mix(HORIZON, ZENITH, std::pow(smoothstep(0.0f, 1.45f, elevation), 0.6f));
    // Clouds live between the horizon and about 28 degrees, flattened like a cloud layer.
    const float band =
        smoothstep(0.0f, 4.0f * DEGREE, elevation) * smoothstep(28.0f * DEGREE, 12.0f * DEGREE, elevation);
    // Outside the band no noise is sampled, and the sky is just the gradient.
    if (band <= 0.0f) {
        return sky;
    }
    // y is scaled by 11 against 3 on x and z, which squashes features vertically into flat layers.
    const float n = noise.fractal3(d.x * 3.0f, d.y * 11.0f, d.z * 3.0f, 6);
    // Only noise above 0.47 makes cloud, fully dense from 0.68, then faded by the band.
    const float density = smoothstep(0.47f, 0.68f, n) * band;
    const float shade =
        smoothstep(0.45f, 0.75f, noise.fractal3(d.x * 6.0f + 3.0f, d.y * 20.0f, d.z * 6.0f, 4));
    // A finer, second noise shades up to 70 percent toward the shaded colour.
    const Color cloud = mix(CLOUD_LIT, CLOUD_SHADE, shade * 0.7f);
    // Within 6 degrees of the horizon, the sky behind the cloud is paled up to halfway toward the
    // horizon colour before the cloud is laid over it.
    return mix(mix(sky, HORIZON, smoothstep(6.0f * DEGREE, 0.0f, elevation) * 0.5f), cloud, density);
}
