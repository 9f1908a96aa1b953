#include "tools/textures/SkyPainter.h"

#include <cmath>

namespace {

constexpr float kHalf = 200.0f;
constexpr float kDegree = 0.017453292f;

// Corners as the sky drawing lays them: texture (0, 0), (1, 0) and (0, 1) of each face.
const SkyPainter::Face kFaces[] = {
    {"up.png", {-kHalf, kHalf, -kHalf}, {kHalf, kHalf, -kHalf}, {-kHalf, kHalf, kHalf}},
    {"bottom.png", {-kHalf, -kHalf, kHalf}, {kHalf, -kHalf, kHalf}, {-kHalf, -kHalf, -kHalf}},
    {"front.png", {kHalf, kHalf, -kHalf}, {-kHalf, kHalf, -kHalf}, {kHalf, -kHalf, -kHalf}},
    {"left.png", {-kHalf, kHalf, -kHalf}, {-kHalf, kHalf, kHalf}, {-kHalf, -kHalf, -kHalf}},
    {"back.png", {-kHalf, kHalf, kHalf}, {kHalf, kHalf, kHalf}, {-kHalf, -kHalf, kHalf}},
    {"right.png", {kHalf, kHalf, kHalf}, {kHalf, kHalf, -kHalf}, {kHalf, -kHalf, kHalf}},
};

const Color kZenith{0.20f, 0.40f, 0.78f, 1.0f};
const Color kHorizon{0.74f, 0.83f, 0.92f, 1.0f};
const Color kHaze{0.62f, 0.68f, 0.70f, 1.0f};
const Color kFarGround{0.36f, 0.42f, 0.30f, 1.0f};
const Color kMountain{0.45f, 0.52f, 0.62f, 1.0f};
const Color kCloudLit{0.98f, 0.97f, 0.95f, 1.0f};
const Color kCloudShade{0.62f, 0.66f, 0.74f, 1.0f};

SkyPainter::Vec3 normalised(SkyPainter::Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

} // namespace

const SkyPainter::Face* SkyPainter::faces(int* count)
{
    *count = static_cast<int>(sizeof(kFaces) / sizeof(kFaces[0]));
    return kFaces;
}

Image SkyPainter::paint(const Face& face, int size) const
{
    Image image(size, size, Color{});
    for (int row = 0; row < size; ++row) {
        const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
        for (int col = 0; col < size; ++col) {
            const float s = (static_cast<float>(col) + 0.5f) / static_cast<float>(size);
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
    const float elevation = std::asin(d.y);
    const Color open = elevation < 0.0f ? below(elevation) : above(d, elevation);
    // Distant ridges, hazier toward their feet, with a soft outline so they do not show stair steps.
    const float ridge = smoothstep(0.15f * kDegree, -0.15f * kDegree, elevation - mountainTop(d));
    if (ridge <= 0.0f) {
        return open;
    }
    const Color rock = mix(kMountain, kHaze, smoothstep(1.2f * kDegree, -0.6f * kDegree, elevation) * 0.6f);
    return mix(open, rock, ridge);
}

float SkyPainter::mountainTop(Vec3 d) const
{
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len < 1e-4f) {
        return -1.0f;
    }
    // Sampled on a circle, so the ridge line closes around the horizon.
    const float n = noise.fractal3(d.x / len * 2.2f + 7.0f, 3.0f, d.z / len * 2.2f + 7.0f, 5);
    return (n - 0.42f) * 9.0f * kDegree;
}

Color SkyPainter::below(float elevation) const
{
    return mix(kHaze, kFarGround, smoothstep(0.0f, -0.35f, elevation));
}

Color SkyPainter::above(Vec3 d, float elevation) const
{
    const Color sky = mix(kHorizon, kZenith, std::pow(smoothstep(0.0f, 1.45f, elevation), 0.6f));
    // Clouds live between the horizon and about 28 degrees, flattened like a cloud layer.
    const float band =
        smoothstep(0.0f, 4.0f * kDegree, elevation) * smoothstep(28.0f * kDegree, 12.0f * kDegree, elevation);
    if (band <= 0.0f) {
        return sky;
    }
    const float n = noise.fractal3(d.x * 3.0f, d.y * 11.0f, d.z * 3.0f, 6);
    const float density = smoothstep(0.47f, 0.68f, n) * band;
    const float shade =
        smoothstep(0.45f, 0.75f, noise.fractal3(d.x * 6.0f + 3.0f, d.y * 20.0f, d.z * 6.0f, 4));
    const Color cloud = mix(kCloudLit, kCloudShade, shade * 0.7f);
    return mix(mix(sky, kHorizon, smoothstep(6.0f * kDegree, 0.0f, elevation) * 0.5f), cloud, density);
}
