// Size files of the cooked collision meshes: six "%.8f" values, lines ended with CR LF.
#include "foundation/config/AtomicFile.h"
#include "foundation/config/ConfigPaths.h"
#include "foundation/config/ConfigReader.h"

#include <cstdio>
#include <locale>
#include <sstream>

namespace {

// Pairs a size key with the getter SetPhysXActor writes and the setter ReadPhysXActor fills, so
// both use one key list.
struct SizeKey {
    const char* key;
    double (PhysXActor::*get)() const;
    void (PhysXActor::*set)(double);
};

// In file order.
const SizeKey SIZE_KEYS[] = {
    {"sizex", &PhysXActor::getSizeX, &PhysXActor::setSizeX},
    {"sizey", &PhysXActor::getSizeY, &PhysXActor::setSizeY},
    {"sizez", &PhysXActor::getSizeZ, &PhysXActor::setSizeZ},
    {"sizexreal", &PhysXActor::getSizeXreal, &PhysXActor::setSizeXreal},
    {"sizeyreal", &PhysXActor::getSizeYreal, &PhysXActor::setSizeYreal},
    {"sizezreal", &PhysXActor::getSizeZreal, &PhysXActor::setSizeZreal},
};

// Size files are named after actors, and actor names come from level files.
bool leavesFolder(const std::string& path)
{
    // Only a ".." step is refused here; the line names the path before the caller gives up.
    if (!ConfigPaths::hasParentStep(path)) {
        return false;
    }
    std::fprintf(stderr, "Error: \"%s\" leaves its folder!\n", path.c_str());
    return true;
}

} // namespace

// A refused path writes nothing and returns without telling the caller.
void ConfigReader::SetPhysXActor(PhysXActor actor, std::string path) const
{
    if (leavesFolder(path)) {
        return;
    }
    std::ostringstream text;
    // The classic locale keeps "." as the decimal point whatever global locale is set; fixed with
    // precision 8 writes 1.5 as 1.50000000.
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed, std::ios::floatfield);
    text.precision(8);
    for (const SizeKey& size : SIZE_KEYS) {
        text << size.key << '=' << (actor.*size.get)() << "\r\n";
    }
    AtomicFile::write(path, text.str());
}

PhysXActor ConfigReader::ReadPhysXActor(std::string path) const
{
    if (leavesFolder(path)) {
        // A refused path throws as a missing file would.
        throw ConfigFile::file_not_found(path);
    }
    PhysXActor actor;
    const ConfigFile file = openConfig(path);
    // All six keys are required.
    for (const SizeKey& size : SIZE_KEYS) {
        (actor.*size.set)(file.read<double>(size.key));
    }
    return actor;
}
