// The level checker over a small arena that checks clean, and over the same arena with one of the
// mistakes level makers make: each gives a finding that names the file, the line and the record.
#include "game/level/LevelChecker.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const ARENA = "# A test arena: two tanks and a crate.\n"
                          "[LEVELDETAILS]\n"
                          "name=arena\n"
                          "x1=-20\n"
                          "y1=-20\n"
                          "x2=20\n"
                          "y2=20\n"
                          "bgpicture=ground.png\n"
                          "\n"
                          "[SURFACE]\n"
                          "heightmap=height.png\n"
                          "\n"
                          "[OBJECT]\n"
                          "name=crate\n"
                          "model=box.md2\n"
                          "pos_x=5\n"
                          "pos_z=5\n"
                          "\n"
                          "[VEHICLE]\n"
                          "name=one\n"
                          "model=box.md2\n"
                          "fahrzeugtyp=tank\n"
                          "owner=spieler1\n"
                          "weapon=gun\n"
                          "pos_x=0\n"
                          "pos_z=-10\n"
                          "\n"
                          "[VEHICLE]\n"
                          "name=enemy\n"
                          "model=box.md2\n"
                          "fahrzeugtyp=tank\n"
                          "owner=cpu\n"
                          "weapon=gun\n"
                          "rotation=180\n"
                          "pos_x=0\n"
                          "pos_z=10\n";

// A data folder with a vehicle type "tank", a weapon "gun", the model "box.md2" (skin "skin.png") and
// the pictures the arena names.
void writeDataFolder(const ScratchFolder& folder)
{
    // The vehicle table maps the name tank to its file, as the weapon table below does for gun.
    // These are the names the arena's records use, so the clean arena finds both.
    folder.write("data/config/fahrzeugconfig.ini",
                 "fahrzeugname1=tank\nfahrzeugpath1=data/config/fahrzeuge/tank.ini\nEndConfigFile\n");
    folder.write("data/config/fahrzeuge/tank.ini",
                 "accel=10\nturningrate=90\nmaxspeedforward=10\nmaxspeedreturn=-4\nposturmx=0\nposturmy=1\n"
                 "posturmz=0\nmuendungposx=0\nmuendungposy=0\nmuendungposz=2\nlife=100\nmaxlife=100\n"
                 "ammunition=10\nmodel=box.md2\nEndConfigFile\n");
    folder.write("data/config/weaponconfig.ini",
                 "weaponname1=gun\nweaponpath1=data/config/weapons/gun.ini\nEndConfigFile\n");
    folder.write("data/config/weapons/gun.ini",
                 "explosiontime=1\nreloadtime=1\nshootdelay=1\nspeed=20\nweaponpower=10\nEndConfigFile\n");
    // Lets model=box.md2 resolve; the missing-model mistake swaps in a name with no file.
    folder.write("data/model/box.md2", gametest::md2Bytes());
    // Writes one picture for each picture name the arena and the model need.
    for (const char* picture : {"skin.png", "ground.png", "height.png"}) {
        folder.write(std::string("data/textures/") + picture, gametest::pngBytes(90, 90, 90));
    }
}

// The number of the occurrence-th line equal to text, 0 when there is none.
int lineOf(const std::string& level, const std::string& text, int occurrence)
{
    std::istringstream in(level);
    std::string line;
    // Lines count from 1. The occurrence count drops only on a match, so 2 returns the second
    // equal line, and a count never reached returns 0.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line == text && --occurrence == 0) {
            return number;
        }
    }
    return 0;
}

// Replaces only the first match. A from that is absent fails the current test but returns the text
// unchanged so the test can go on. An empty from matches at 0 and, with an empty to, leaves the
// arena as it is, which TwoLevelsOfOneName relies on.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::string::size_type at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the arena has no " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Gives one formatted finding per line for failure messages. An empty list prints "no findings",
// so the message never comes out blank.
std::string listed(const std::vector<LevelChecker::Finding>& findings)
{
    std::string text;
    for (const LevelChecker::Finding& finding : findings) {
        text += LevelChecker::format(finding) + "\n";
    }
    return text.empty() ? "no findings\n" : text;
}

class LevelCheckerTest : public ::testing::Test {
protected:
    // Every test starts with the tables, the model and the pictures in a fresh scratch folder.
    void SetUp() override { writeDataFolder(folder); }

    std::vector<LevelChecker::Finding> check(const std::string& level)
    {
        // Writes the level to data/level/arena.lvl, overwriting any earlier one, and checks the
        // path the write returns.
        return LevelChecker(folder.write("data/level/arena.lvl", level)).check();
    }

    ScratchFolder folder;
};

// This is the reference: every mistake below is one change to this arena, so the arena itself must
// give no finding at all.
TEST_F(LevelCheckerTest, ArenaChecksClean)
{
    const auto findings = check(ARENA);
    EXPECT_TRUE(findings.empty()) << listed(findings);
}

// One row of the mistake table, run as one parameterised test named after name.
struct Mistake {
    const char* name;
    // The arena with its first "from" made "to", and maybe a second level file of the folder.
    const char* from;
    const char* to;
    // The finding's line: the occurrence-th line equal to at in the changed arena.
    const char* at;
    int occurrence;
    // Must equal the finding's record exactly, while words need only appear somewhere in the
    // finding's text.
    const char* record;
    const char* words;
    // When not null, this is written as data/level/another.lvl beside the arena before the check.
    const char* otherLevel;
};

const Mistake MISTAKES[] = {
    {"MisspeltKeyEndsTheRecordAndSkipsTheLinesAfterIt", "rotation=180", "rotaton=180", "rotaton=180", 1,
     "[VEHICLE] record \"enemy\"",
     "\"rotaton\" is no key of [VEHICLE] (meant \"rotation\"?): the record ends here, and so are 2 key lines "
     "after it (lines 35 to 36), up to the end of the file",
     nullptr},
    {"KeyOfAnotherSectionEndsTheRecord", "rotation=180", "static=true", "static=true", 1,
     "[VEHICLE] record \"enemy\"", "\"static\" is no key of [VEHICLE] (it is a key of [OBJECT])", nullptr},
    {"BlanksAroundTheEqualsSignEndTheRecord", "name=enemy", "name = enemy", "name = enemy", 1,
     "[VEHICLE] record 2", "blanks or a tab around \"=\": the reader takes \"name \"", nullptr},
    {"TabBeforeTheEqualsSignEndsTheRecord", "owner=cpu", "owner\t=cpu", "owner\t=cpu", 1,
     "[VEHICLE] record \"enemy\"", "the reader takes \"owner\\t\", blanks and all, as the key", nullptr},
    {"BlankAfterTheEqualsSignStaysInTheValue", "owner=cpu", "owner= cpu", "owner= cpu", 1,
     "[VEHICLE] record \"enemy\"", "the value of \"owner\" is \" cpu\", blanks and all", nullptr},
    {"SlashCommentEndsTheRecord", "name=enemy", "// the enemy\nname=enemy", "// the enemy", 1,
     "[VEHICLE] record 2",
     "\"// the enemy\" is no comment: a comment has \"#\" as the line's first character", nullptr},
    {"TankLostToASlashCommentWinsTheLevelAtOnce", "name=enemy", "// the enemy\nname=enemy", "name=arena", 1,
     "the level", "player 1's tank is the only tank: the level is won as soon as it starts", nullptr},
    {"HeaderInAnotherCaseIsNoHeader", "[OBJECT]", "[Object]", "[Object]", 1, "[SURFACE]",
     "\"[Object]\" is no header: it is written \"[OBJECT]\", in that case and without blanks", nullptr},
    {"HeaderWithABlankIsNoHeader", "[OBJECT]", "[OBJECT] ", "[OBJECT] ", 1, "[SURFACE]",
     "\"[OBJECT] \" is no header: it is written \"[OBJECT]\"", nullptr},
    {"HeaderInAnotherCaseAmongSkippedLinesIsNamed", "[VEHICLE]\nname=enemy", "foo\n[vehicle]\nname=enemy",
     "[vehicle]", 1, "outside any section", "\"[vehicle]\" is no header: it is written \"[VEHICLE]\"",
     nullptr},
    {"ByteOrderMarkHidesTheFirstHeader", "# A test arena: two tanks and a crate.\n[LEVELDETAILS]",
     "\xEF\xBB\xBF[LEVELDETAILS]", "\xEF\xBB\xBF[LEVELDETAILS]", 1, "outside any section",
     "the file begins with a byte-order mark (the bytes EF BB BF)", nullptr},
    {"MissingModelSkipsTheRecord", "model=box.md2", "model=house.md2", "model=house.md2", 1,
     "[OBJECT] record \"crate\"", "model \"house.md2\" is no MD2 model in data/model/ that the game reads",
     nullptr},
    {"MissingGroundPicture", "bgpicture=ground.png", "bgpicture=grass.png", "bgpicture=grass.png", 1,
     "[LEVELDETAILS]", "\"bgpicture\" \"grass.png\" is no picture in data/textures/ that the game reads",
     nullptr},
    {"MissingHeightMapLeavesTheTerrainFlat", "heightmap=height.png", "heightmap=hills.png",
     "heightmap=hills.png", 1, "[SURFACE]",
     "\"heightmap\" \"hills.png\" is no picture in data/textures/ that "
     "the game reads: the terrain is flat",
     nullptr},
    {"UnknownOwnerMakesNoTank", "owner=cpu", "owner=CPU", "owner=CPU", 1, "[VEHICLE] record \"enemy\"",
     "owner \"CPU\", none of \"spieler1\", \"spieler2\", \"cpu\" (case counts): the level start makes no "
     "tank",
     nullptr},
    {"UnknownVehicleType", "fahrzeugtyp=tank", "fahrzeugtyp=panzer", "fahrzeugtyp=panzer", 1,
     "[VEHICLE] record \"one\"", "vehicle type \"panzer\" is not in the vehicle table", nullptr},
    {"UnknownWeapon", "weapon=gun", "weapon=laser", "weapon=laser", 1, "[VEHICLE] record \"one\"",
     "weapon \"laser\" is not in the weapon table", nullptr},
    {"ObjectOffTheTerrain", "pos_x=5", "pos_x=25", "pos_x=25", 1, "[OBJECT] record \"crate\"",
     "\"pos_x\" is 25, beyond the terrain, which spans -20 to 20", nullptr},
    {"TankOffTheTerrain", "pos_z=10", "pos_z=-30", "pos_z=-30", 1, "[VEHICLE] record \"enemy\"",
     "\"pos_z\" is -30, beyond the terrain, which spans -20 to 20 (it lies centred on 0 whatever its "
     "bounds): "
     "the game starts the tank on the terrain instead",
     nullptr},
    {"ObjectiveOfATypeTheGameNeverEvaluates", "pos_z=10\n",
     "pos_z=10\nMissionsziele\nZielname=hold\nZieltyp=2\n", "Zieltyp=2", 1, "Missionsziele record \"hold\"",
     "type 2, which the game never evaluates (only type 1, last man standing): the level can never be won",
     nullptr},
    {"EmptyObjectiveSectionCanNeverBeMet", "pos_z=10\n", "pos_z=10\nMissionsziele\n", "Missionsziele", 1,
     "Missionsziele record 1", "gives no \"Zieltyp\", so its type is 3, which the game never evaluates",
     nullptr},
    {"NoTankOfPlayerOneCanNeverWin", "owner=spieler1", "owner=spieler2", "name=arena", 1, "the level",
     "player 1 has no tank, so last man standing", nullptr},
    {"TwoRecordsOfOneName", "name=crate", "name=one", "name=one", 2, "[VEHICLE] record \"one\"",
     "has the name of [OBJECT] record \"one\" (line 13)", nullptr},
    {"TwoLevelsOfOneName", "", "", "name=arena", 1, "the level",
     "the level file \"another.lvl\" in the same folder has the name \"arena\" too: the game keeps the level "
     "of the file that sorts first (\"another.lvl\")",
     "[LEVELDETAILS]\nname=arena\n"},
    {"LevelWithoutANameIsRefused", "name=arena", "title=arena", "[LEVELDETAILS]", 1, "the level",
     "has no name (the key \"name\" of [LEVELDETAILS]): the game refuses the file", nullptr},
    {"RefusedBoundsAreNamedAtTheirKey", "x2=20", "x2=5000", "x1=-20", 1, "[LEVELDETAILS]",
     "the game refuses the file (\"Load failed\") and reads no level file after it: keys \"x1\"", nullptr},
};

// Google Test prints a parameter through this overload, so a failing case shows its name rather
// than the struct's bytes.
void PrintTo(const Mistake& mistake, std::ostream* out)
{
    *out << mistake.name;
}

// Combines the fixture's scratch folder and data with the Mistake parameter.
class LevelCheckerMistake : public LevelCheckerTest, public ::testing::WithParamInterface<Mistake> {};

TEST_P(LevelCheckerMistake, GivesAFindingAtItsLineAndRecord)
{
    const Mistake& mistake = GetParam();
    // The mistake is made in the text before anything is written, so its line numbers can be
    // looked up in the same text the checker reads.
    const std::string level = replaced(ARENA, mistake.from, mistake.to);
    if (mistake.otherLevel != nullptr) {
        folder.write("data/level/another.lvl", mistake.otherLevel);
    }
    const int line = lineOf(level, mistake.at, mistake.occurrence);
    // A result of 0 means the row's at text is missing from the changed arena, so no finding could
    // match and the test stops here.
    ASSERT_NE(line, 0) << "the changed arena has no line " << mistake.at;
    // Findings carry the path the checker was given, which is this folder path.
    const std::string file = folder.path("data/level/arena.lvl");
    const auto findings = check(level);
    // Other findings may turn up too. The test only asks that one finding matches file, line and
    // record, and contains the words.
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const LevelChecker::Finding& f) {
        return f.file == file && f.line == line && f.record == mistake.record &&
               f.text.find(mistake.words) != std::string::npos;
    });
    EXPECT_NE(found, findings.end()) << "expected at line " << line << ", " << mistake.record << ": "
                                     << mistake.words << "\nfound:\n"
                                     << listed(findings);
}

// Each row's name becomes the test's name, so the names must be unique and made only of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Mistakes, LevelCheckerMistake, ::testing::ValuesIn(MISTAKES),
                         [](const ::testing::TestParamInfo<Mistake>& info) { return info.param.name; });

TEST_F(LevelCheckerTest, FindingLinesNameFileLineAndRecord)
{
    // The file, line, record and text are joined, each after a colon, with a space before record
    // and text.
    const LevelChecker::Finding finding{"data/level/a.lvl", 7, "[OBJECT] record \"crate\"", "is off"};
    EXPECT_EQ(LevelChecker::format(finding), "data/level/a.lvl:7: [OBJECT] record \"crate\": is off");
    // A line of 0 and an empty record are left out, leaving only the path and the text.
    EXPECT_EQ(LevelChecker::format({"x.lvl", 0, "", "cannot be opened or read"}),
              "x.lvl: cannot be opened or read");
}

TEST_F(LevelCheckerTest, CountAndStatusTellScriptsWhetherTheFilesAreClean)
{
    const std::string clean = folder.write("data/level/arena.lvl", ARENA);
    // The broken file gets a weapon missing from the table and its own level name. Two level files
    // of one name in the folder would add a finding of their own and spoil the expected count of
    // one.
    const std::string broken =
        folder.write("data/level/broken.lvl",
                     replaced(replaced(ARENA, "weapon=gun", "weapon=laser"), "name=arena", "name=broken"));
    std::ostringstream out;
    // checkFiles returns 0 when every file is clean, 1 when any finding turns up and 2 when given
    // no files. Its output ends with a line counting findings and files.
    EXPECT_EQ(LevelChecker::checkFiles({clean}, out), 0);
    EXPECT_EQ(out.str(), "no findings in 1 level file\n");
    out.str("");
    EXPECT_EQ(LevelChecker::checkFiles({clean, broken}, out), 1);
    EXPECT_NE(out.str().find(broken +
                             ":24: [VEHICLE] record \"one\": weapon \"laser\" is not in the weapon table\n"),
              std::string::npos)
        << out.str();
    // The summary counts the findings over all the files given; the clean file adds none.
    EXPECT_NE(out.str().find("\n1 finding in 2 level files\n"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(LevelChecker::checkFiles({}, out), 2);
}

TEST_F(LevelCheckerTest, FileThatCannotBeOpenedIsAFinding)
{
    std::ostringstream out;
    // A path with no file gives one finding with no line or record. It is formatted as the path
    // and text alone and counted in the summary.
    EXPECT_EQ(LevelChecker::checkFiles({folder.path("data/level/none.lvl")}, out), 1);
    EXPECT_EQ(out.str(),
              folder.path("data/level/none.lvl") + ": cannot be opened\n1 finding in 1 level file\n");
}

TEST_F(LevelCheckerTest, FileOutsideADataLevelFolderIsAFinding)
{
    // The same arena, written outside a data/level/ folder, must give a first finding with no line
    // that names the folder rule.
    const auto findings = LevelChecker(folder.write("levels/arena.lvl", ARENA)).check();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().line, 0);
    EXPECT_NE(findings.front().text.find("not in a folder data/level/"), std::string::npos)
        << listed(findings);
}

// The checker reads the data folder and writes nothing into it: no file changes, none comes or goes.
TEST_F(LevelCheckerTest, CheckingChangesNothing)
{
    // Maps each entry under the folder, by its relative path, to the file's contents or to
    // "folder" for a directory. Any added, removed or changed entry then makes two snapshots
    // differ.
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            const std::string relative = std::filesystem::relative(entry.path(), folder.path()).string();
            files[relative] = entry.is_regular_file() ? folder.read(relative) : std::string("folder");
        }
        return files;
    };
    // A level with a finding, so the check goes beyond a clean pass.
    folder.write("data/level/arena.lvl", replaced(ARENA, "owner=cpu", "owner=CPU"));
    const auto before = snapshot();
    const auto findings = LevelChecker(folder.path("data/level/arena.lvl")).check();
    EXPECT_FALSE(findings.empty());
    // A snapshot taken after the check must equal the one taken before.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
