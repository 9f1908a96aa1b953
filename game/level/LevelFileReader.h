// Reads a ".lvl" level file into a new Level: a sequence of sections, each a header line followed by
// key=value lines. One reader serves any number of files; only its key table is shared between them.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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

    LevelFileReader();
    ~LevelFileReader() {}

    // A new level owned by the caller, or null when the file cannot be opened or read, or when its
    // terrain bounds are refused (see getRefusal). A record value no scene can use (not finite, a size
    // not above 0) takes its key's default, and a vehicle beyond the terrain starts on it, each with a
    // line on standard error.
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
    void parseLines(const std::vector<std::string>& lines, Level& level,
                    std::set<StringValue>& levelKeys) const;

    std::map<std::string, StringValue> stringValues;
    std::string refusal;
};
