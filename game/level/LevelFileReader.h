// Reads a ".lvl" level file into a new Level: a sequence of sections, each a header line followed by
// key=value lines. One reader serves any number of files; only its key table is shared between them.
#pragma once

#include "foundation/config/ValueRange.h"

#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>

class Level;

class LevelFileReader {
public:
    enum StringValue {
        svNotDefined,
        svLevelDetails,
        svName,
        svFilename,
        svX1,
        svY1,
        svX2,
        svY2,
        svBgPicture,
        svLight,
        svPosX,
        svPosY,
        svPosZ,
        svDirectionX,
        svDirectionY,
        svDirectionZ,
        svColorR,
        svColorB,
        svColorG,
        svIntensity,
        svLightNumber,
        svSurface,
        svHeightmap,
        svObject,
        svModel,
        svRotation,
        svCollision,
        svDestroyable,
        svLightsource,
        svThrowsShadow,
        svVehicle,
        svSize,
        svOwner,
        svWeapon,
        svLife,
        svStatic,
        svFahrzeugTyp,
        svMissionsZiele,
        svZielName,
        svZielTyp,
        svPowerUp,
        svPowerUpName,
        svPowerUpTyp,
    };

    // A size scales a model's hull and its picture. A float holds a hull's volume, mass and inertia for
    // sizes from about 1e-6 to 1e6 (1e30 overflows them, 1e-40 leaves none); this span stays well inside,
    // and at its top a model spans no more than three terrains of the largest kind.
    static constexpr ValueRange SIZE_RANGE{1e-3f, 1e3f};

    LevelFileReader();
    ~LevelFileReader() {}

    // A new level owned by the caller, or null when the file cannot be opened or read, or when its
    // terrain bounds are refused (see getRefusal). A record value no scene can use (not finite, a size
    // outside 0.001 to 1000) takes its key's default, and a vehicle beyond the terrain starts on it, each
    // with a line on standard error.
    Level* readLevelFile(std::string path);
    // Why the last file read gave no level although it could be read: the key and what is wrong with
    // it; empty otherwise.
    const std::string& getRefusal() const { return refusal; }

private:
    // Stores one key's value in the open section's record; false when the key is none of the section's.
    using SectionWriter = std::function<bool(StringValue key, const std::string& value)>;

    StringValue lookUp(const std::string& text) const;
    // levelKeys gathers the [LEVELDETAILS] keys the file gives.
    SectionWriter openSection(StringValue header, Level& level, std::set<StringValue>& levelKeys) const;
    bool writeKeyLine(const SectionWriter& section, const std::string& line) const;
    bool parseLines(std::istream& in, Level& level, std::set<StringValue>& levelKeys) const;

    std::map<std::string, StringValue> stringValues;
    std::string refusal;
};
