// Loads the game's configuration files into their records, and writes the high-score table and the
// cooked-mesh size files. Every file is read as a ConfigFile with "=", "#" and "EndConfigFile"; a missing
// file or key raises ConfigFile::file_not_found or ConfigFile::key_not_found. Paths are relative to the
// working directory.
#pragma once

#include "foundation/config/CFahrzeugTypDaten.h"
#include "foundation/config/CPowerUpData.h"
#include "foundation/config/ConfigFile.h"
#include "foundation/config/GlutConfig.h"
#include "foundation/config/Highscore.h"
#include "foundation/config/MainMenuDefinition.h"
#include "foundation/config/PhysXActor.h"
#include "foundation/config/PlayerConfig.h"
#include "foundation/config/Weapon.h"

#include <functional>
#include <map>
#include <string>

class ConfigReader {
public:
    ConfigReader() {}
    ~ConfigReader() {}

    // Start-up settings. A window side that is not a positive number, or a clear depth that is no number
    // from 0 to 1, gets one line naming the key and its default.
    GlutConfig ReadGlutConfig() const;
    // A window side larger than the screen gets one line and the default, within the screen; a screen
    // side of 0 (unknown) or full screen checks nothing.
    static void fitWindowToScreen(GlutConfig& config, int screenWidth, int screenHeight);
    MainMenuDefinition ReadMainMenuDefinition() const;
    PlayerConfig ReadPlayerConfig() const;

    // Index files with one file per entry; the caller owns the returned table.
    std::map<std::string, CFahrzeugTypDaten>* ReadFahrzeuge() const;
    CFahrzeugTypDaten ReadFahrzeug(std::string path, std::string name) const;
    std::map<std::string, Weapon>* ReadWeapons() const;
    Weapon ReadWeapon(std::string path, std::string name) const;

    // Size files beside the cooked collision meshes.
    void SetPhysXActor(PhysXActor actor, std::string path) const;
    PhysXActor ReadPhysXActor(std::string path) const;

    // The high-score table in data/config/highscore.ini.
    Highscore ReadHighscores() const;
    void SetHighscore(Highscore table) const;

    // Power-up definitions; the table owns its records, and a record it replaces is deleted.
    void ReadPowerUpDaten(std::map<std::string, CPowerUpData*>* table) const;
    CPowerUpData* ReadPowerUp(std::string path, std::string name) const;

private:
    static ConfigFile openConfig(const std::string& path);

    using IndexVisitor = std::function<void(const std::string& name, const std::string& path)>;
    // Visits the numbered name and path pairs 1, 2, ... of an index file up to the first number without a
    // name. A path that would leave the game's folder is rejected like a file that cannot be opened.
    static void forEachIndexEntry(const std::string& indexPath, const std::string& namePrefix,
                                  const std::string& pathPrefix, const IndexVisitor& visit);
};
