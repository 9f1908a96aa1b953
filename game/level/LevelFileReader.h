// Reads a ".lvl" level file into a new Level: a sequence of sections, each a header line followed by
// key=value lines. One reader serves any number of files; only its key table is shared between them.
#pragma once

#include "foundation/config/ValueRange.h"

#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>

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
    // The key that getRefusal names first; svNotDefined when nothing was refused.
    StringValue getRefusedKey() const { return refusedKey; }

    // What the reader did with one line of a file: skipped it as a comment or an empty line, started a
    // section with it, stored it as a key of the open section, ended the open section with it (a line
    // that is neither a key of the section nor a header), or skipped it outside any section.
    enum class LineRole { Skipped, Header, Key, EndsSection, Outside };
    struct LineEvent {
        int number;
        const std::string& text;
        LineRole role;
        // The header of a Header line, the key of a Key line; svNotDefined otherwise.
        StringValue value;
    };
    using LineWatcher = std::function<void(const LineEvent&)>;
    // A tool that explains a level file sees every line of the next files read, in file order, and what
    // the reader did with it; the game reads without a watcher.
    void setLineWatcher(LineWatcher watcher) { lineWatcher = std::move(watcher); }

    // The reader's own table, for tools that explain a file: the enumerator of a header or key text
    // (svNotDefined for any other), the text of an enumerator, whether an enumerator starts a section,
    // and whether key is one of the keys of the section that header starts.
    StringValue lookUp(const std::string& text) const;
    static const char* textOf(StringValue value);
    bool isHeader(StringValue value) const;
    bool isKeyOf(StringValue header, StringValue key) const;

private:
    // Stores one key's value in the open section's record; false when the key is none of the section's.
    using SectionWriter = std::function<bool(StringValue key, const std::string& value)>;

    // levelKeys gathers the [LEVELDETAILS] keys the file gives.
    SectionWriter openSection(StringValue header, Level& level, std::set<StringValue>& levelKeys) const;
    bool parseLines(std::istream& in, Level& level, std::set<StringValue>& levelKeys) const;
    StringValue keyOf(const std::string& line) const;
    static std::string valueOf(const std::string& line);
    void watch(int number, const std::string& line, LineRole role, StringValue value) const;

    std::map<std::string, StringValue> stringValues;
    std::string refusal;
    StringValue refusedKey = svNotDefined;
    LineWatcher lineWatcher;
};
