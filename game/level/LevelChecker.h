// Tells a level maker what the game will make of a level file: the file is read with the game's own
// reader, and the models, pictures and tables it names are looked up in the data folder the file sits
// in (the folder above its own). Each finding names the file, the line and the record. Nothing is
// written.
#pragma once

#include "foundation/config/CFahrzeugTypDaten.h"
#include "foundation/config/Weapon.h"
#include "game/level/LevelFileReader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class Level;
struct ObjectData;
struct VehicleData;

class LevelChecker {
public:
    struct Finding {
        // As the caller named it.
        std::string file;
        // 0 for the file as a whole.
        int line;
        // "[VEHICLE] record "cpu1"", "[LEVELDETAILS]", "outside any section", "the level"; empty for the
        // file as a whole.
        std::string record;
        std::string text;
    };

    explicit LevelChecker(std::string path);
    ~LevelChecker();

    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    std::vector<Finding> check();

    // "FILE:LINE: RECORD: TEXT", or "FILE: TEXT" for the file as a whole.
    static std::string format(const Finding& finding);
    // Checks every file in turn and prints its findings, then their count. 0 when there are none, 1
    // when there are, 2 without any file.
    static int checkFiles(const std::vector<std::string>& paths, std::ostream& out);

private:
    // One line as the reader took it; section is the index of the section it belongs to, or -1.
    struct Line {
        int number;
        std::string text;
        LevelFileReader::LineRole role;
        LevelFileReader::StringValue value;
        int section;
    };
    struct KeyLine {
        int number;
        std::string value;
    };
    // One header and the keys it took, each with the line that gave it last.
    struct Section {
        LevelFileReader::StringValue header;
        int line;
        // 1 for the first section of its header, and so on: the record's place in its level list.
        std::size_t place;
        std::map<LevelFileReader::StringValue, KeyLine> keys;
    };

    // LevelChecker.cpp: the file, its folders and its lines.
    void checkPlace();
    bool readFile();
    void checkLines();
    std::size_t checkRun(std::size_t first);
    std::string whyLineEnds(const Line& line) const;
    std::string whyKeyIsNone(const std::string& key, const std::string& bare, int section) const;
    std::string headerSpelledAs(const std::string& text) const;
    void checkValueBlanks(const Line& line);
    void add(int line, std::string record, std::string text);
    void addForSection(int section, LevelFileReader::StringValue key, std::string text);
    std::string recordOf(int section) const;
    int keyLine(int section, LevelFileReader::StringValue key) const;
    const std::string* keyValue(int section, LevelFileReader::StringValue key) const;
    std::vector<int> sectionsOf(LevelFileReader::StringValue header) const;
    int lastGiving(LevelFileReader::StringValue header, LevelFileReader::StringValue key) const;

    // LevelChecker_records.cpp: what the records name and where they stand.
    void checkLevel();
    void checkPictures();
    void checkRecords();
    void checkModel(int section, const std::string& model, const std::string& role);
    void checkOnTerrain(int section, const ObjectData& record, bool moved);
    void checkVehicle(int section, const VehicleData& record);
    void checkNames();
    void checkObjectives();
    void checkLevelNames();
    void readTables();
    bool modelReads(const std::string& model, std::string& skin);
    bool pictureReads(const std::string& picture);
    int levelLine() const;

    std::string path;
    std::filesystem::path levelFolder;
    std::filesystem::path dataFolder;
    LevelFileReader reader;
    std::unique_ptr<Level> level;
    std::vector<Line> lines;
    std::vector<Section> sections;
    std::vector<Finding> findings;
    std::unique_ptr<std::map<std::string, CFahrzeugTypDaten>> types;
    std::unique_ptr<std::map<std::string, Weapon>> weapons;
    std::string tableFault;
    // Whether each model named so far reads, with its skin.
    std::map<std::string, std::pair<bool, std::string>> models;
    std::map<std::string, bool> pictures;
};
