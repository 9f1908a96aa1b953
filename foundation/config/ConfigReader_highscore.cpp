// The high-score table and the power-up definitions.
#include "foundation/config/AtomicFile.h"
#include "foundation/config/ConfigReader.h"

#include <cstring>

namespace {

const char* const HIGHSCORE_PATH = "data/config/highscore.ini";
const char* const POWER_UP_INDEX_PATH = "data/config/powerups.ini";

// A line break inside a name would split its line and be read back as other keys.
std::string nameOnOneLine(const HighscoreElement& entry)
{
    std::string name(entry.getName(), strnlen(entry.getName(), HighscoreElement::NAME_CAPACITY));
    for (char& c : name) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return name;
}

} // namespace

Highscore ConfigReader::ReadHighscores() const
{
    Highscore table;
    const ConfigFile file = openConfig(HIGHSCORE_PATH);
    for (int number = 1;; ++number) {
        const std::string nameKey = "name" + std::to_string(number);
        if (!file.keyExists(nameKey)) {
            break;
        }
        HighscoreElement entry;
        entry.setName(file.read<std::string>(nameKey).c_str());
        entry.setPunkte(file.read<int>("score" + std::to_string(number)));
        table.addHighscore(entry);
    }
    return table;
}

void ConfigReader::SetHighscore(Highscore table) const
{
    std::string text;
    const HighscoreElement* const entries = table.getAllHighscoreElements();
    for (int i = 0; i <= table.getSize(); ++i) {
        const std::string number = std::to_string(i + 1);
        text += "name" + number + "=" + nameOnOneLine(entries[i]) + "\r\n";
        text += "score" + number + "=" + std::to_string(entries[i].getPunkte()) + "\r\n\r\n";
    }
    AtomicFile::write(HIGHSCORE_PATH, text);
}

void ConfigReader::ReadPowerUpDaten(std::map<std::string, CPowerUpData*>* table) const
{
    if (table == nullptr) {
        return;
    }
    forEachIndexEntry(POWER_UP_INDEX_PATH, "powerupnam", "poweruppath",
                      [this, table](const std::string& name, const std::string& path) {
                          CPowerUpData* const record = ReadPowerUp(path, name);
                          CPowerUpData*& slot = (*table)[name];
                          delete slot;
                          slot = record;
                      });
}

// The file must exist and parse, but no key of it is used yet, and the name stays with the caller's table.
CPowerUpData* ConfigReader::ReadPowerUp(std::string path, std::string) const
{
    openConfig(path);
    return new CPowerUpData();
}
