// Writes every model of data/model/ into the folder given on the command line. The same program
// always writes the same bytes. For each tank it prints the turret and muzzle offsets its vehicle type
// needs: the muzzle lies beyond the farthest point of the tank's own hull, so a shot never starts
// inside its shooter.
#include "tools/models/Md2Writer.h"
#include "tools/models/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A shot starts this far ahead of the barrel, and at least a little beyond the hull's farthest point
// from the tank's centre, so it clears the hull whatever the heading.
constexpr float AHEAD_OF_BARREL = 0.5f;
constexpr float BEYOND_HULL = 0.1f;

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void reportTank(const ModelEntry& entry, const Md2Writer::Placement& placement)
{
    float reach = 0.0f;
    for (const auto& v : entry.mesh.vertices()) {
        const float x = v.p.x - placement.offset.x, z = v.p.z - placement.offset.z;
        reach = std::max(reach, std::sqrt(x * x + z * z));
    }
    const float tip = entry.barrelTip.z - placement.offset.z;
    const float muzzle = std::max(tip + AHEAD_OF_BARREL, reach + BEYOND_HULL);
    std::printf("%s: posturm (0, %.2f, 0), muendungpos (0, 0, %.2f); barrel tip %.2f, hull reach %.2f\n",
                entry.file.c_str(), entry.barrelTip.y - placement.offset.y, muzzle, tip, reach);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const ModelEntry& entry : ModelLibrary::all()) {
        const Md2Writer::Skin skin{"data/textures/" + entry.skin, entry.skinSize, entry.skinSize};
        Md2Writer::Placement placement;
        std::string error;
        const std::vector<std::uint8_t> bytes =
            Md2Writer::encode(entry.mesh, skin, &placement, &error, entry.unit);
        if (bytes.empty()) {
            std::fprintf(stderr, "%s: %s\n", entry.file.c_str(), error.c_str());
            return 1;
        }
        if (!writeFile(folder + "/" + entry.file, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), entry.file.c_str());
            return 1;
        }
        if (entry.isTank) {
            reportTank(entry, placement);
        }
    }
    return 0;
}
