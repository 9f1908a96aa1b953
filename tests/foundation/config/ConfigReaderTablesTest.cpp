/*
 * Checks how ConfigReader reads vehicle type and weapon files into CFahrzeugTypDaten and Weapon
 * records. It also checks how ReadFahrzeuge and ReadWeapons follow a numbered index file to build
 * a table keyed by name. Tests write files through the fixture's folder, read them, and compare
 * fields, thrown ConfigFile exceptions or the exact text on standard error. A parameterised suite
 * replaces one line of the TANK text per case to check each numeric key's span and default. The
 * table readers return raw pointers that the caller then deletes, either through own or directly.
 */
#include "foundation/config/ConfigReader.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A complete vehicle type file with plain newline endings and a closing EndConfigFile line.
// posturm* and muendungpos* give the three axes of the turret and muzzle offsets.
const char* const TANK = "accel=2.5\nturningrate=90\nmaxspeedforward=30\nmaxspeedreturn=10\n"
                         "posturmx=0.5\nposturmy=1.5\nposturmz=-0.5\n"
                         "muendungposx=0\nmuendungposy=0.25\nmuendungposz=3\n"
                         "life=80\nmaxlife=100\nammunition=40\nmodel=tank.md2\nEndConfigFile\n";

const char* const CANNON = "explosiontime=2.9\nreloadtime=0.5\nshootdelay=1.5\nspeed=40\nweaponpower=12\n";

class ConfigReaderTables : public ::testing::Test {
protected:
    // Takes ownership of a returned table so that it is deleted when the test ends, even when an
    // ASSERT returns early.
    template <class Table> std::unique_ptr<Table> own(Table* table) { return std::unique_ptr<Table>(table); }

    WorkingFolder folder;
    ConfigReader reader;
};

} // namespace

TEST_F(ConfigReaderTables, VehicleTypeFileFillsEveryField)
{
    folder.write("data/config/fahrzeuge/tank.ini", TANK);
    const CFahrzeugTypDaten type = reader.ReadFahrzeug("data/config/fahrzeuge/tank.ini", "Tank");
    EXPECT_EQ(type.getName(), "Tank");
    EXPECT_FLOAT_EQ(type.getAccel(), 2.5f);
    EXPECT_FLOAT_EQ(type.getTurningrate(), 90.0f);
    EXPECT_FLOAT_EQ(type.getMaxSpeedForward(), 30.0f);
    EXPECT_FLOAT_EQ(type.getMaxSpeedReturn(), 10.0f);
    EXPECT_FLOAT_EQ(type.getTurmPos()[0], 0.5f);
    EXPECT_FLOAT_EQ(type.getTurmPos()[1], 1.5f);
    EXPECT_FLOAT_EQ(type.getTurmPos()[2], -0.5f);
    EXPECT_FLOAT_EQ(type.getMuendungPos()[0], 0.0f);
    EXPECT_FLOAT_EQ(type.getMuendungPos()[1], 0.25f);
    EXPECT_FLOAT_EQ(type.getMuendungPos()[2], 3.0f);
    EXPECT_EQ(type.getLife(), 80u);
    EXPECT_EQ(type.getMaxLife(), 100u);
    EXPECT_EQ(type.getAmmunition(), 40u);
    EXPECT_EQ(type.getModellName(), "tank.md2");
}

// ---- Vehicle-type values no tank can drive with ----

struct TypeValueCase {
    // A key=value line that replaces that key's line in TANK.
    const char* line;
    // What follows the key in the line, or empty when the value is kept without one.
    const char* fault;
    // Reads the checked field from the record, widened to double so one type covers float and
    // unsigned fields.
    std::function<double(const CFahrzeugTypDaten&)> field;
    double expected;
};

// Names each parameter by its line in test output, instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const TypeValueCase& c)
{
    return out << '"' << c.line << '"';
}

class VehicleTypeValues : public ConfigReaderTables, public ::testing::WithParamInterface<TypeValueCase> {};

// TANK with its line for the case's key replaced by the case's line.
std::string tankWith(const std::string& line)
{
    // Keeps the text up to key=, inserts the case's line, then resumes TANK at the newline that
    // ended the old line; accel=2.5 thus becomes accel=1e5.
    const std::string text = TANK;
    const std::size_t at = text.find(line.substr(0, line.find('=') + 1));
    return text.substr(0, at) + line + text.substr(text.find('\n', at));
}

TEST_P(VehicleTypeValues, OutsideItsSpanTakeTheDefaultWithOneLine)
{
    const std::string path = "data/config/fahrzeuge/tank.ini";
    folder.write(path, tankWith(GetParam().line));
    testing::internal::CaptureStderr();
    const CFahrzeugTypDaten type = reader.ReadFahrzeug(path, "Tank");
    const std::string console = testing::internal::GetCapturedStderr();
    const std::string line = GetParam().line;
    const std::string key = line.substr(0, line.find('='));
    const std::string fault = GetParam().fault;
    // An empty fault means nothing may be printed. Otherwise exactly one line names the path, the
    // record name and the key, followed by the fault text.
    EXPECT_EQ(console, fault.empty() ? ""
                                     : "Vehicle type file \"" + path + "\": record \"Tank\", key \"" + key +
                                           "\" " + fault + "\n");
    // The float defaults are exactly representable, so an exact double comparison holds after
    // widening.
    EXPECT_DOUBLE_EQ(GetParam().field(type), GetParam().expected);
}

double turret(const CFahrzeugTypDaten& type, int axis)
{
    return type.getTurmPos()[axis];
}

double muzzle(const CFahrzeugTypDaten& type, int axis)
{
    return type.getMuendungPos()[axis];
}

// Values are printed with six significant digits, so 3e38 shows as 3e+38. -1e39 exceeds the float
// range and is reported as -3.40282e+38, the lowest float, so the value is read as a float before
// the span check. Spans are -3600 to 3600 for turningrate, -10000 to 10000 for accel, and -1000 to
// 1000 for speeds and offsets; maxlife must be above 0.
const TypeValueCase TYPE_VALUE_CASES[] = {
    {"turningrate=3e38", "is 3e+38, not within -3600 to 3600: the key takes its default 1.5",
     [](const CFahrzeugTypDaten& t) -> double { return t.getTurningrate(); }, 1.5f},
    {"turningrate=-3601", "is -3601, not within -3600 to 3600: the key takes its default 1.5",
     [](const CFahrzeugTypDaten& t) -> double { return t.getTurningrate(); }, 1.5f},
    {"accel=1e5", "is 100000, not within -10000 to 10000: the key takes its default 10",
     [](const CFahrzeugTypDaten& t) -> double { return t.getAccel(); }, 10.0},
    {"maxspeedforward=1e30", "is 1e+30, not within -1000 to 1000: the key takes its default 10",
     [](const CFahrzeugTypDaten& t) -> double { return t.getMaxSpeedForward(); }, 10.0},
    {"maxspeedreturn=-1e39", "is -3.40282e+38, not within -1000 to 1000: the key takes its default -4",
     [](const CFahrzeugTypDaten& t) -> double { return t.getMaxSpeedReturn(); }, -4.0},
    {"posturmy=2e3", "is 2000, not within -1000 to 1000: the key takes its default 0",
     [](const CFahrzeugTypDaten& t) { return turret(t, 1); }, 0.0},
    {"muendungposz=-3e38", "is -3e+38, not within -1000 to 1000: the key takes its default 0",
     [](const CFahrzeugTypDaten& t) { return muzzle(t, 2); }, 0.0},
    {"maxlife=0", "is 0, not above 0: the key takes its default 100",
     [](const CFahrzeugTypDaten& t) -> double { return t.getMaxLife(); }, 100.0},
    // The ends of each span are kept.
    {"turningrate=-3600", "", [](const CFahrzeugTypDaten& t) -> double { return t.getTurningrate(); },
     -3600.0},
    {"accel=10000", "", [](const CFahrzeugTypDaten& t) -> double { return t.getAccel(); }, 10000.0},
    {"maxspeedreturn=-1000", "", [](const CFahrzeugTypDaten& t) -> double { return t.getMaxSpeedReturn(); },
     -1000.0},
    {"posturmz=1000", "", [](const CFahrzeugTypDaten& t) { return turret(t, 2); }, 1000.0},
    {"maxlife=1", "", [](const CFahrzeugTypDaten& t) -> double { return t.getMaxLife(); }, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Keys, VehicleTypeValues, ::testing::ValuesIn(TYPE_VALUE_CASES));

// Each pass drops one key's line from TANK and expects key_not_found naming that key. The file is
// written as tank.ini, outside data/config, and read by that path.
TEST_F(ConfigReaderTables, EveryVehicleKeyIsRequired)
{
    const std::string text = TANK;
    const std::string keys[] = {"accel",    "turningrate", "maxspeedforward", "maxspeedreturn",
                                "posturmx", "posturmz",    "muendungposx",    "muendungposz",
                                "life",     "maxlife",     "ammunition",      "model"};
    for (const std::string& key : keys) {
        const std::size_t at = text.find(key + "=");
        // Removes everything from key= through the newline that ends its line.
        folder.write("tank.ini", text.substr(0, at) + text.substr(text.find('\n', at) + 1));
        try {
            reader.ReadFahrzeug("tank.ini", "Tank");
            ADD_FAILURE() << "expected key_not_found for " << key;
        } catch (const ConfigFile::key_not_found& missing) {
            EXPECT_EQ(missing.key, key);
        }
    }
}

TEST_F(ConfigReaderTables, WeaponFileKeepsOnlyWholeSecondsOfTheExplosionTime)
{
    folder.write("cannon.ini", CANNON);
    const Weapon weapon = reader.ReadWeapon("cannon.ini", "Cannon");
    EXPECT_EQ(weapon.getWeaponName(), "Cannon");
    // 2.9 becomes exactly 2.0; further down, 0.5 becomes 0.
    EXPECT_EQ(weapon.getExplosionTime(), 2.0f);
    EXPECT_FLOAT_EQ(weapon.getReloadTime(), 0.5f);
    EXPECT_FLOAT_EQ(weapon.getShootDelay(), 1.5f);
    EXPECT_FLOAT_EQ(weapon.getSpeed(), 40.0f);
    EXPECT_FLOAT_EQ(weapon.getWeaponPower(), 12.0f);
    // Muzzle fire, explosion and radius 3 are not in the file; they come from the Weapon defaults.
    EXPECT_TRUE(weapon.getMuendungsFeuer());
    EXPECT_TRUE(weapon.getExplodiert());
    EXPECT_FLOAT_EQ(weapon.getExplosionRadius(), 3.0f);

    folder.write("short.ini", "explosiontime=0.5\nreloadtime=1\nshootdelay=1\nspeed=1\nweaponpower=1\n");
    EXPECT_EQ(reader.ReadWeapon("short.ini", "Short").getExplosionTime(), 0.0f);
}

TEST(ConfigRecords, NewWeaponHasTheStandardValues)
{
    const Weapon weapon;
    EXPECT_EQ(weapon.shootDelay, 1.0f);
    EXPECT_EQ(weapon.reloadTime, 1.0f);
    EXPECT_EQ(weapon.speed, 20.0f);
    EXPECT_EQ(weapon.weaponPower, 0.0f);
    EXPECT_TRUE(weapon.muendungsFeuer);
    EXPECT_TRUE(weapon.explodiert);
    EXPECT_EQ(weapon.explosionTime, 1.0f);
    EXPECT_EQ(weapon.explosionRadius, 3.0f);
    // Both the explosion colour and the muzzle-fire colour default to half-transparent red, in
    // RGBA order.
    const float red[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(weapon.getExplosionsColor()[i], red[i]);
        EXPECT_EQ(weapon.getMFColor4f()[i], red[i]);
    }
    EXPECT_EQ(weapon.getWeaponName(), "");
}

TEST_F(ConfigReaderTables, IndexEndsAtTheFirstMissingNumber)
{
    // Entries 1 and 2 exist and 3 does not. Entry 4's file is never written, and reading it would
    // throw file_not_found. Getting no throw and a size of 2 shows that the index stops at the
    // gap.
    folder.write("data/config/weaponconfig.ini", "weaponname1=Cannon\nweaponpath1=data/config/w/cannon.ini\n"
                                                 "weaponname2=Mortar\nweaponpath2=data/config/w/mortar.ini\n"
                                                 "weaponname4=Laser\nweaponpath4=data/config/w/absent.ini\n");
    folder.write("data/config/w/cannon.ini", CANNON);
    folder.write("data/config/w/mortar.ini", "explosiontime=5\nreloadtime=3\nshootdelay=3\nspeed=15\n"
                                             "weaponpower=30\n");
    const auto table = own(reader.ReadWeapons());
    ASSERT_EQ(table->size(), 2u);
    EXPECT_FLOAT_EQ(table->at("Cannon").getSpeed(), 40.0f);
    EXPECT_EQ(table->at("Mortar").getWeaponName(), "Mortar");
    EXPECT_EQ(table->at("Mortar").getExplosionTime(), 5.0f);
}

TEST_F(ConfigReaderTables, IndexWithoutFirstEntryGivesAnEmptyTable)
{
    // Numbering starts at 1, so an index beginning at 2, or an empty index, gives an empty table
    // without opening tank.ini.
    folder.write("data/config/fahrzeugconfig.ini", "fahrzeugname2=Tank\nfahrzeugpath2=tank.ini\n");
    folder.write("data/config/weaponconfig.ini", "");
    EXPECT_TRUE(own(reader.ReadFahrzeuge())->empty());
    EXPECT_TRUE(own(reader.ReadWeapons())->empty());
}

TEST_F(ConfigReaderTables, RepeatedNameKeepsTheLaterFile)
{
    // Both entries name Tank, and b.ini differs only in its model. The table keeps one entry,
    // holding b.ini's model.
    folder.write("data/config/fahrzeugconfig.ini", "fahrzeugname1=Tank\nfahrzeugpath1=data/config/a.ini\n"
                                                   "fahrzeugname2=Tank\nfahrzeugpath2=data/config/b.ini\n");
    folder.write("data/config/a.ini", TANK);
    std::string second = TANK;
    // 8 is the length of tank.md2.
    second.replace(second.find("tank.md2"), 8, "heavy.md2");
    folder.write("data/config/b.ini", second);
    const auto table = own(reader.ReadFahrzeuge());
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at("Tank").getModellName(), "heavy.md2");
    EXPECT_EQ(table->at("Tank").getName(), "Tank");
}

TEST_F(ConfigReaderTables, NameWithoutPathThrowsForThePathKey)
{
    // A name whose matching path key is missing makes the read throw key_not_found for
    // weaponpath1, rather than skip the entry.
    folder.write("data/config/weaponconfig.ini", "weaponname1=Cannon\n");
    try {
        delete reader.ReadWeapons();
        FAIL() << "expected key_not_found";
    } catch (const ConfigFile::key_not_found& missing) {
        EXPECT_EQ(missing.key, "weaponpath1");
    }
}

TEST_F(ConfigReaderTables, MissingIndexOrEntryFileThrowsFileNotFound)
{
    // With no index written, the index's own path is reported; once the index is written, the
    // missing entry file's path is reported.
    try {
        delete reader.ReadFahrzeuge();
        FAIL() << "expected file_not_found";
    } catch (const ConfigFile::file_not_found& missing) {
        EXPECT_EQ(missing.filename, "data/config/fahrzeugconfig.ini");
    }
    folder.write("data/config/fahrzeugconfig.ini",
                 "fahrzeugname1=Tank\nfahrzeugpath1=data/config/gone.ini\n");
    try {
        delete reader.ReadFahrzeuge();
        FAIL() << "expected file_not_found";
    } catch (const ConfigFile::file_not_found& missing) {
        EXPECT_EQ(missing.filename, "data/config/gone.ini");
    }
}

TEST_F(ConfigReaderTables, EntryPathOutsideTheGameFolderIsRejected)
{
    ScratchFolder outside;
    outside.write("tank.ini", TANK);
    // An absolute path, parent-directory steps with either separator, and a step out through data
    // are each refused. Each throws file_not_found and prints a line naming both the index file
    // and the refused path.
    const std::string paths[] = {outside.path("tank.ini"), "../tank.ini", "data/../../tank.ini",
                                 "data\\..\\..\\tank.ini"};
    folder.write("tank.ini", TANK);
    for (const std::string& path : paths) {
        folder.write("data/config/fahrzeugconfig.ini", "fahrzeugname1=Tank\nfahrzeugpath1=" + path + "\n");
        testing::internal::CaptureStderr();
        EXPECT_THROW(delete reader.ReadFahrzeuge(), ConfigFile::file_not_found) << path;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("\"data/config/fahrzeugconfig.ini\""), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
}

TEST(ConfigRecords, VehicleTypeCopiesItsOffsets)
{
    // setTurmPos copies the three floats into the record, and copying the record copies the array,
    // so changing the copy leaves the original at 2.
    CFahrzeugTypDaten type;
    const float turret[3] = {1.0f, 2.0f, 3.0f};
    type.setTurmPos(turret);
    CFahrzeugTypDaten copy = type;
    copy.getTurmPos()[1] = 9.0f;
    EXPECT_EQ(type.getTurmPos()[1], 2.0f);
    EXPECT_EQ(copy.getTurmPos()[0], 1.0f);
    // A default-built type has max life 0, unlike the 100 used when a maxlife value is rejected.
    EXPECT_EQ(CFahrzeugTypDaten().getMaxLife(), 0u);
}

// A forward limit below the reverse one is swapped with one line; equal limits stand as they are.
TEST_F(ConfigReaderTables, InvertedSpeedLimitsAreSwappedWithOneLine)
{
    const std::string path = "data/config/fahrzeuge/tank.ini";
    const std::string text = TANK;
    // The two limit lines as they appear in TANK, replaced together in each case.
    const std::string limits = "maxspeedforward=30\nmaxspeedreturn=10\n";
    // With forward -4 and reverse 10, forward ends as 10 and reverse as -4, after one line naming
    // both keys and values. Equal limits of 5 print nothing.
    const struct {
        const char* limits;
        float forward;
        float reverse;
        const char* line;
    } cases[] = {
        {"maxspeedforward=-4\nmaxspeedreturn=10\n", 10.0f, -4.0f,
         "Vehicle type file \"data/config/fahrzeuge/tank.ini\": record \"Tank\", keys \"maxspeedforward\" "
         "and "
         "\"maxspeedreturn\" are -4 and 10, the forward limit below the reverse one: the two are swapped\n"},
        {"maxspeedforward=5\nmaxspeedreturn=5\n", 5.0f, 5.0f, ""},
    };
    for (const auto& c : cases) {
        folder.write(path, text.substr(0, text.find(limits)) + c.limits +
                               text.substr(text.find(limits) + limits.size()));
        testing::internal::CaptureStderr();
        const CFahrzeugTypDaten type = reader.ReadFahrzeug(path, "Tank");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.limits;
        EXPECT_FLOAT_EQ(type.getMaxSpeedForward(), c.forward) << c.limits;
        EXPECT_FLOAT_EQ(type.getMaxSpeedReturn(), c.reverse) << c.limits;
    }
}
