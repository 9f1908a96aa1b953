/*
 * Tests ConfigReader's text files in a working folder. It writes and reads size files for a
 * PhysXActor, and writes and reads the highscore table. It reads the power-up index, which fills a
 * caller's map with records the caller must delete. It also covers the Highscore and
 * HighscoreElement containers those files hold.
 */
#include "foundation/config/ConfigReader.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// The exact text written for sizedActor(): six CRLF lines, each value with eight decimals, so
// 5.2083333 is written as 5.20833330.
const char* const SIZE_FILE = "sizex=1.50000000\r\nsizey=0.25000000\r\nsizez=2.00000000\r\n"
                              "sizexreal=-31.25000000\r\nsizeyreal=5.20833330\r\nsizezreal=41.66666600\r\n";

PhysXActor sizedActor()
{
    PhysXActor actor;
    actor.setName("house");
    actor.setSizes(1.5, 0.25, 2.0);
    actor.setSizesreal(-31.25, 5.2083333, 41.666666);
    return actor;
}

HighscoreElement entry(const char* name, int points)
{
    HighscoreElement e;
    e.setName(name);
    e.setPunkte(points);
    return e;
}

class ConfigReaderFiles : public ::testing::Test {
protected:
    // Relative names such as "TM_house.ini" or "data/config/..." resolve inside this folder, as
    // the reads through it show.
    WorkingFolder folder;
    ConfigReader reader;
};

} // namespace

TEST_F(ConfigReaderFiles, SizeFileHoldsSixCrLfLinesOfEightDecimals)
{
    reader.SetPhysXActor(sizedActor(), folder.path("TM_house.ini"));
    EXPECT_EQ(folder.read("TM_house.ini"), SIZE_FILE);

    PhysXActor zero;
    zero.setSizes(0.0, -0.5, 0.123456789);
    reader.SetPhysXActor(zero, "CM_zero.ini");
    // A default actor writes zeros for the real sizes, and 0.123456789 rounds to 0.12345679.
    EXPECT_EQ(folder.read("CM_zero.ini"),
              "sizex=0.00000000\r\nsizey=-0.50000000\r\nsizez=0.12345679\r\n"
              "sizexreal=0.00000000\r\nsizeyreal=0.00000000\r\nsizezreal=0.00000000\r\n");
}

TEST_F(ConfigReaderFiles, SizeFileReadsBackToEightDecimalsWithoutNameOrActor)
{
    reader.SetPhysXActor(sizedActor(), "TM_house.ini");
    const PhysXActor read = reader.ReadPhysXActor("TM_house.ini");
    // A size file holds only the six numbers, so the name and the actor pointer read back empty.
    EXPECT_EQ(read.getName(), "");
    EXPECT_EQ(read.getActor(), nullptr);
    EXPECT_DOUBLE_EQ(read.getSizeX(), 1.5);
    EXPECT_DOUBLE_EQ(read.getSizeY(), 0.25);
    EXPECT_DOUBLE_EQ(read.getSizeZ(), 2.0);
    EXPECT_DOUBLE_EQ(read.getSizeXreal(), -31.25);
    EXPECT_DOUBLE_EQ(read.getSizeYreal(), 5.2083333);
    EXPECT_DOUBLE_EQ(read.getSizeZreal(), 41.666666);
}

TEST_F(ConfigReaderFiles, SizeFileReadsInAnyOrderWithLineFeedsAndComments)
{
    folder.write("TM_a.ini",
                 "sizezreal=6 # last\nsizeyreal=5\nsizexreal=4\n# sizes\nsizez=3\nsizey=2\nsizex=1\n");
    const PhysXActor read = reader.ReadPhysXActor("TM_a.ini");
    const std::array<double, 3> sizes = read.getSizes();
    const std::array<double, 3> real = read.getSizesreal();
    EXPECT_EQ(sizes, (std::array<double, 3>{1.0, 2.0, 3.0}));
    EXPECT_EQ(real, (std::array<double, 3>{4.0, 5.0, 6.0}));
}

TEST_F(ConfigReaderFiles, SizeFileWithoutALineThrowsForItsKey)
{
    std::string text = SIZE_FILE;
    // Cuts the text just before the "sizezreal" line, so that key is the one reported missing.
    folder.write("TM_a.ini", text.substr(0, text.find("sizezreal")));
    try {
        reader.ReadPhysXActor("TM_a.ini");
        FAIL() << "expected key_not_found";
    } catch (const ConfigFile::key_not_found& missing) {
        EXPECT_EQ(missing.key, "sizezreal");
    }
    EXPECT_THROW(reader.ReadPhysXActor("TM_absent.ini"), ConfigFile::file_not_found);
}

TEST_F(ConfigReaderFiles, WritingASizeFileAgainLeavesOnlyTheSecondText)
{
    reader.SetPhysXActor(sizedActor(), "TM_house.ini");
    PhysXActor small;
    small.setSizes(1.0, 1.0, 1.0);
    reader.SetPhysXActor(small, "TM_house.ini");
    EXPECT_EQ(reader.ReadPhysXActor("TM_house.ini").getSizeXreal(), 0.0);
    // Writing goes through a ".tmp" file that must not be left behind after a good write.
    EXPECT_FALSE(folder.exists("TM_house.ini.tmp"));
}

TEST_F(ConfigReaderFiles, SizeFileThatCannotBeWrittenNamesThePathAndKeepsTheOldFile)
{
    testing::internal::CaptureStderr();
    reader.SetPhysXActor(sizedActor(), "no/such/folder/TM_house.ini");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: couldn't write \"no/such/folder/TM_house.ini\"!\n");

    // The temporary file cannot be made: the old size file stays whole.
    folder.write("TM_house.ini", SIZE_FILE);
    // A folder with the temporary file's name blocks the write, which fails with the message and
    // leaves the old file untouched.
    folder.write("TM_house.ini.tmp/blocker", "");
    testing::internal::CaptureStderr();
    reader.SetPhysXActor(PhysXActor(), "TM_house.ini");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: couldn't write \"TM_house.ini\"!\n");
    EXPECT_EQ(folder.read("TM_house.ini"), SIZE_FILE);
}

TEST_F(ConfigReaderFiles, SizeFileNamedOutsideItsFolderIsRefused)
{
    folder.write("inner/TM_a.ini", SIZE_FILE);
    testing::internal::CaptureStderr();
    // The ".." after "TM_" leaves the folder, so the write is refused with an error naming the
    // path. The matching read throws file_not_found even though inner/TM_a.ini exists.
    reader.SetPhysXActor(sizedActor(), "inner/TM_../../escaped.ini");
    EXPECT_THROW(reader.ReadPhysXActor("inner/TM_../../TM_a.ini"), ConfigFile::file_not_found);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(folder.exists("../escaped.ini"));
    EXPECT_NE(messages.find("\"inner/TM_../../escaped.ini\""), std::string::npos) << messages;
    EXPECT_NE(messages.find("\"inner/TM_../../TM_a.ini\""), std::string::npos) << messages;
}

TEST(Highscore, KeepsEntriesInAscendingOrderWithTiesInArrivalOrder)
{
    Highscore table;
    // getSize gives the last index, not the count: -1 when empty, 0 with one entry, 4 with five.
    EXPECT_EQ(table.getSize(), -1);
    table.addHighscore(entry("fifty", 50));
    EXPECT_EQ(table.getSize(), 0);
    table.addHighscore(entry("ten", 10));
    table.addHighscore(entry("thirty", 30));
    table.addHighscore(entry("thirty again", 30));
    table.addHighscore(entry("sixty", 60));
    const char* const expected[] = {"ten", "thirty", "thirty again", "fifty", "sixty"};
    ASSERT_EQ(table.getSize(), 4);
    for (int i = 0; i <= table.getSize(); ++i) {
        EXPECT_STREQ(table.getAllHighscoreElements()[i].getName(), expected[i]);
    }
}

// Copy construction and assignment give each table its own entries, so a change on one side never
// shows on the other.
TEST(Highscore, CopiesOwnTheirEntries)
{
    Highscore table;
    table.addHighscore(entry("red", 10));
    Highscore copy = table;
    copy.getAllHighscoreElements()[0].setPunkte(99);
    copy.addHighscore(entry("blue", 20));
    EXPECT_EQ(table.getAllHighscoreElements()[0].getPunkte(), 10);
    EXPECT_EQ(table.getSize(), 0);
    table = copy;
    EXPECT_EQ(table.getSize(), 1);
    copy.getAllHighscoreElements()[0].setPunkte(5);
    EXPECT_EQ(table.getAllHighscoreElements()[0].getPunkte(), 20);
}

TEST(HighscoreElement, NameIsCutToTwentyNineCharacters)
{
    const std::string forty(40, 'x');
    HighscoreElement e;
    e.setName(forty.c_str());
    EXPECT_EQ(std::string(e.getName()), forty.substr(0, 29));
    // Setting a name from an offset into its own buffer still works, giving 26 characters.
    e.setName(e.getName() + 3);
    EXPECT_EQ(std::string(e.getName()), forty.substr(0, 26));
    e.setName(nullptr);
    EXPECT_STREQ(e.getName(), "");
    EXPECT_EQ(HighscoreElement().getPunkte(), 0);
}

TEST_F(ConfigReaderFiles, HighscoreFileHoldsNumberedCrLfPairs)
{
    Highscore table;
    table.addHighscore(entry("blue", 20));
    table.addHighscore(entry("red", 10));
    // Writing "keep" makes data/config exist before the highscore file is written there.
    folder.write("data/config/keep", "");
    reader.SetHighscore(table);
    EXPECT_EQ(folder.read("data/config/highscore.ini"),
              "name1=red\r\nscore1=10\r\n\r\nname2=blue\r\nscore2=20\r\n\r\n");

    reader.SetHighscore(Highscore());
    EXPECT_TRUE(folder.exists("data/config/highscore.ini"));
    EXPECT_EQ(folder.read("data/config/highscore.ini"), "");
}

TEST_F(ConfigReaderFiles, HighscoreTableReadsBackAsWritten)
{
    Highscore table;
    // A name with a blank or an "=" and a negative score must all survive the round trip.
    table.addHighscore(entry("Anna Lena", -5));
    table.addHighscore(entry("b=c", 7));
    table.addHighscore(entry("zed", 7));
    folder.write("data/config/keep", "");
    reader.SetHighscore(table);
    const Highscore read = reader.ReadHighscores();
    ASSERT_EQ(read.getSize(), 2);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_STREQ(read.getAllHighscoreElements()[i].getName(),
                     table.getAllHighscoreElements()[i].getName());
        EXPECT_EQ(read.getAllHighscoreElements()[i].getPunkte(),
                  table.getAllHighscoreElements()[i].getPunkte());
    }
}

TEST_F(ConfigReaderFiles, HighscoreNameWithALineBreakStaysOnItsLine)
{
    Highscore table;
    // The line break in the name must not become a second "score1" line, so the single entry keeps
    // its score of 1.
    table.addHighscore(entry("evil\r\nscore1=999", 1));
    folder.write("data/config/keep", "");
    reader.SetHighscore(table);
    const Highscore read = reader.ReadHighscores();
    ASSERT_EQ(read.getSize(), 0);
    EXPECT_EQ(read.getAllHighscoreElements()[0].getPunkte(), 1);
}

TEST_F(ConfigReaderFiles, HighscoreFileReadsUpToTheFirstGapAndNeedsEveryScore)
{
    // Reading stops at the first missing number, so name4 is never read. Each name read must have
    // its score, or key_not_found names the missing key.
    folder.write("data/config/highscore.ini", "name1=a\nscore1=30\nname2=b\nscore2=10\nname4=d\nscore4=1\n");
    const Highscore read = reader.ReadHighscores();
    ASSERT_EQ(read.getSize(), 1);
    EXPECT_STREQ(read.getAllHighscoreElements()[0].getName(), "b");

    folder.write("data/config/highscore.ini", "name1=a\nscore1=30\nname2=b\n");
    try {
        reader.ReadHighscores();
        FAIL() << "expected key_not_found";
    } catch (const ConfigFile::key_not_found& missing) {
        EXPECT_EQ(missing.key, "score2");
    }
}

TEST_F(ConfigReaderFiles, PowerUpIndexFillsTheCallersTable)
{
    folder.write("data/config/powerups.ini", "powerupnam1=Repair\npoweruppath1=data/config/p/repair.ini\n"
                                             "powerupnam2=Repair\npoweruppath2=data/config/p/repair.ini\n"
                                             "powerupnam3=Speed\npoweruppath3=data/config/p/speed.ini\n");
    folder.write("data/config/p/repair.ini", "typ=1\n");
    folder.write("data/config/p/speed.ini", "");
    // Existing keys stay, a repeated name gives one key, and each record read is a new object that
    // the caller deletes.
    std::map<std::string, CPowerUpData*> table = {{"Old", nullptr}};
    reader.ReadPowerUpDaten(&table);
    ASSERT_EQ(table.size(), 3u);
    ASSERT_NE(table["Repair"], nullptr);
    EXPECT_EQ(table["Repair"]->getName(), "");
    EXPECT_EQ(table["Repair"]->getModellName(), "");
    EXPECT_NE(table["Speed"], nullptr);
    EXPECT_EQ(table["Old"], nullptr);
    for (auto& record : table) {
        delete record.second;
    }
}

TEST_F(ConfigReaderFiles, PowerUpIndexWithoutFirstEntryLeavesTheTableAsItWas)
{
    // Without the first entry nothing is read, so the map keeps its old contents.
    folder.write("data/config/powerups.ini", "powerupnam2=Repair\npoweruppath2=repair.ini\n");
    CPowerUpData kept;
    std::map<std::string, CPowerUpData*> table = {{"Kept", &kept}};
    reader.ReadPowerUpDaten(&table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table["Kept"], &kept);
}

TEST_F(ConfigReaderFiles, PowerUpFilesMustExist)
{
    EXPECT_THROW(delete reader.ReadPowerUp("data/config/p/absent.ini", "Absent"), ConfigFile::file_not_found);
    folder.write("data/config/powerups.ini", "powerupnam1=Repair\n");
    std::map<std::string, CPowerUpData*> table;
    // An index name without its path throws key_not_found, and a missing power-up file throws
    // file_not_found; neither leaves an entry in the map.
    EXPECT_THROW(reader.ReadPowerUpDaten(&table), ConfigFile::key_not_found);
    EXPECT_TRUE(table.empty());
    folder.write("data/config/powerups.ini", "powerupnam1=Repair\npoweruppath1=data/config/p/absent.ini\n");
    EXPECT_THROW(reader.ReadPowerUpDaten(&table), ConfigFile::file_not_found);
    EXPECT_TRUE(table.empty()) << "no empty slot is left for a power-up whose file is missing";
}
