/*
 * Tests ConfigFile, which parses key and value text into entries. The fixture writes the text to a
 * scratch file and opens it with "=" as the delimiter, "#" as the comment mark and "EndConfigFile"
 * as the end sentry, and written() streams a file back out as text. The tests cover line layout,
 * continuation lines, the sentry, CRLF input, missing files and keys, removal and writer order,
 * followed by the typed conversions of string_as_T and trim.
 */
#include "foundation/config/ConfigFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <sstream>

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    // Parses the text as a file opened the way every loader opens one.
    ConfigFile parse(const std::string& text) const
    {
        folder.write("test.ini", text);
        return ConfigFile(folder.path("test.ini"), "=", "#", "EndConfigFile");
    }

    std::string written(const ConfigFile& file) const
    {
        std::ostringstream out;
        out << file;
        return out.str();
    }

    // Each test gets its own folder, so parse can rewrite test.ini on every call.
    ScratchFolder folder;
};

struct ParseCase {
    const char* text;
    const char* key;
    const char* value;
};

} // namespace

TEST_F(ConfigFileTest, ParsesKeysAndValuesAsTheLinesLayThemOut)
{
    // Traced cases: "a = b = c" splits at the first "=", so the value keeps "b = c". Text after
    // "#" is dropped and blanks are trimmed. A repeated key keeps the last value. A line without
    // "=" continues the previous value after a "\n", and a blank line ends it. A line with "="
    // starts a new entry, and the value keeps a leading tab but loses trailing blanks.
    const ParseCase cases[] = {
        {"a = b = c\n", "a", "b = c"},
        {"  key  =  value  # note\n", "key", "value"},
        {"key=\n", "key", ""},
        {"x=1\ny=5\nx=2\n", "x", "2"},
        {"text=first\nsecond line\nthird\n", "text", "first\nsecond line\nthird"},
        {"text=first\n\nsecond\n", "text", "first"},
        {"text=first\nmore", "text", "first\nmore"},
        {"text=first\nnext=2\n", "next", "2"},
        {"text=first\n  # note\nsecond\n", "text", "first  \nsecond"},
        {"text=first\n# note\n\tsecond  \n", "text", "first\n\tsecond"},
        {"key=value", "key", "value"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text).read<std::string>(c.key), c.value);
    }
}

TEST_F(ConfigFileTest, ContinuationEndsAtTheNextEntryWhichIsStillRead)
{
    const ConfigFile file = parse("text=first\nnext=2\n");
    EXPECT_EQ(file.read<std::string>("text"), "first");
    EXPECT_EQ(file.read<int>("next"), 2);
}

// A file with no entries streams out as empty text.
TEST_F(ConfigFileTest, CommentedAndDelimiterlessLinesGiveNoEntries)
{
    const ConfigFile file = parse("# key=value\nnovalue\n\n   \n");
    std::ostringstream out;
    out << file;
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(file.keyExists("key"));
}

TEST_F(ConfigFileTest, KeysAreCaseSensitive)
{
    const ConfigFile file = parse("Speed=1\nspeed=2\n");
    EXPECT_EQ(file.read<int>("Speed"), 1);
    EXPECT_EQ(file.read<int>("speed"), 2);
}

TEST_F(ConfigFileTest, EndSentryIgnoresTheRestOfTheFile)
{
    const ConfigFile file = parse("before=1\nEndConfigFile\nafter=2\n");
    EXPECT_EQ(file.read<int>("before"), 1);
    try {
        file.read<int>("after");
        FAIL() << "expected key_not_found";
    } catch (const ConfigFile::key_not_found& missing) {
        EXPECT_EQ(missing.key, "after");
    }
}

// The sentry ends the parse even as a value, so "maxlife" and every later key are never stored.
// After "#" the sentry is only comment text.
TEST_F(ConfigFileTest, EndSentryIsFoundInsideValuesButNotInsideComments)
{
    const ConfigFile inValue = parse("life=3\nmaxlife=EndConfigFile\nspeed=4\n");
    EXPECT_TRUE(inValue.keyExists("life"));
    EXPECT_FALSE(inValue.keyExists("maxlife"));
    EXPECT_FALSE(inValue.keyExists("speed"));

    const ConfigFile inComment = parse("life=3\n# EndConfigFile\nspeed=4\n");
    EXPECT_EQ(inComment.read<int>("speed"), 4);
}

// The sentry on a continuation line stops both the value and the parse, so "second" and "after"
// are lost.
TEST_F(ConfigFileTest, EndSentryOnAContinuationLineEndsTheValueAndTheParse)
{
    const ConfigFile file = parse("text=first\nEndConfigFile\nsecond\nafter=1\n");
    EXPECT_EQ(file.read<std::string>("text"), "first");
    EXPECT_FALSE(file.keyExists("after"));
}

TEST_F(ConfigFileTest, CrLfLineEndsParseLikeLineFeeds)
{
    const std::string lf = "a=1\ntext=first\nsecond\n\nb = two # c\nEndConfigFile\nz=9\n";
    std::string crlf;
    // Replaces every "\n" with "\r\n"; both texts must give the same entries and the same joined
    // value.
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(written(parse(crlf)), written(parse(lf)));
    EXPECT_EQ(parse(crlf).read<std::string>("text"), "first\nsecond");
}

TEST_F(ConfigFileTest, MissingFileThrowsFileNotFoundWithTheNameAsPassed)
{
    const std::string name = folder.path("absent.ini");
    try {
        ConfigFile file(name, "=", "#", "EndConfigFile");
        FAIL() << "expected file_not_found";
    } catch (const ConfigFile::file_not_found& missing) {
        EXPECT_EQ(missing.filename, name);
    }
    // A folder path cannot be read as a file, so it also throws file_not_found.
    EXPECT_THROW(ConfigFile(folder.path("."), "=", "#", "EndConfigFile"), ConfigFile::file_not_found);
}

// The default is used only when the key is missing; without a default a missing key throws
// key_not_found.
TEST_F(ConfigFileTest, ReadWithDefaultReturnsTheDefaultOnlyForAnAbsentKey)
{
    const ConfigFile file = parse("present=7\n");
    EXPECT_EQ(file.read<int>("absent", 0), 0);
    EXPECT_EQ(file.read<int>("absent", 5), 5);
    EXPECT_EQ(file.read<int>("present", 5), 7);
    EXPECT_THROW(file.read<int>("absent"), ConfigFile::key_not_found);
}

TEST_F(ConfigFileTest, EmptyValueReadsAsEmptyTextTrueAndZero)
{
    const ConfigFile file = parse("key=\n");
    EXPECT_EQ(file.read<std::string>("key"), "");
    // An empty value reads as true because only the negative words tested below read as false.
    EXPECT_TRUE(file.read<bool>("key"));
    EXPECT_EQ(file.read<int>("key"), 0);
    EXPECT_EQ(file.read<double>("key"), 0.0);
    EXPECT_EQ(file.read<char>("key"), '\0');
}

TEST_F(ConfigFileTest, RemoveErasesAKeyAndIgnoresAnAbsentOne)
{
    ConfigFile file = parse("a=1\nb=2\n");
    file.remove("a");
    file.remove("nothing");
    EXPECT_FALSE(file.keyExists("a"));
    // Removing a key that is not there changes nothing. The writer puts each entry on its own line
    // as "key = value".
    EXPECT_EQ(written(file), "b = 2\n");
}

TEST_F(ConfigFileTest, WriterPutsOneEntryPerLineInKeyOrder)
{
    const ConfigFile file = parse("zeta=last\nAlpha=upper\nalpha=a = b\ntext=one\ntwo\n");
    // Entries are written in byte order of the key, so "Alpha" ('A' is 65) comes before "alpha"
    // ('a' is 97). A continuation value is written with its line break as it is.
    EXPECT_EQ(written(file), "Alpha = upper\nalpha = a = b\ntext = one\ntwo\nzeta = last\n");
}

// Without an end sentry, "EndConfigFile" is only a line without a delimiter, so it gives no entry
// and "b" is still read.
TEST(ConfigFile, DefaultConstructedParsesWithoutAnEndSentry)
{
    ConfigFile file;
    std::istringstream in("a=1\nEndConfigFile\nb=2 # two\n");
    in >> file;
    EXPECT_EQ(file.read<int>("a"), 1);
    EXPECT_EQ(file.read<int>("b"), 2);
    EXPECT_FALSE(file.keyExists("EndConfigFile"));
}

TEST(ConfigFile, TrimRemovesBlanksFromBothEnds)
{
    const std::pair<std::string, std::string> cases[] = {
        {" \t\v\f\r\n a b \r\n\t", "a b"}, {" \t\r\n", ""}, {"", ""}, {"x", "x"}, {"  x", "x"}, {"x  ", "x"}};
    for (const auto& c : cases) {
        std::string s = c.first;
        ConfigFile::trim(s);
        EXPECT_EQ(s, c.second) << "trimming \"" << c.first << "\"";
    }
}

// Only whole words match: " no" with a leading blank and "nope" read as true, and so does "off".
TEST(ConfigFile, BooleanIsFalseOnlyForTheNegativeWords)
{
    const std::pair<const char*, bool> cases[] = {
        {"no", false}, {"No", false}, {"f", false},   {"0", false},  {"none", false}, {"FALSE", false},
        {"n", false},  {"off", true}, {"yes", true},  {"1", true},   {"true", true},  {"", true},
        {"00", true},  {"0.0", true}, {"nope", true}, {" no", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigFile::string_as_T<bool>(c.first), c.second) << "reading \"" << c.first << "\"";
    }
}

// Reads the leading decimal integer and clamps it: "0x10" stops at the "x" and gives 0, "- 5"
// gives 0 and "-5" read as unsigned gives 0. Long values clamp to the 32-bit int range here, so
// "3000000000" gives 2147483647.
TEST(ConfigFile, IntegersTakeTheLeadingNumberAndSaturate)
{
    const std::pair<const char*, int> ints[] = {
        {"12abc", 12},
        {"3.7", 3},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"  -42", -42},
        {"+7", 7},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(ConfigFile::string_as_T<int>(c.first), c.second) << "reading \"" << c.first << "\" as int";
    }
    const std::pair<const char*, unsigned int> unsigneds[] = {
        {"100", 100u}, {"-5", 0u}, {"4294967295", UINT_MAX}, {"4294967296", UINT_MAX}, {"x", 0u}};
    for (const auto& c : unsigneds) {
        EXPECT_EQ(ConfigFile::string_as_T<unsigned int>(c.first), c.second)
            << "reading \"" << c.first << "\"";
    }
    const std::pair<const char*, long> longs[] = {
        {"1.9", 1L}, {"-3", -3L}, {"3000000000", 2147483647L}, {"-3000000000", -2147483648L}};
    for (const auto& c : longs) {
        EXPECT_EQ(ConfigFile::string_as_T<long>(c.first), c.second)
            << "reading \"" << c.first << "\" as long";
    }
}

// Reads the leading decimal number: "1,5" stops at the comma, and "1e" and "2e+" drop the exponent
// that has no digits. "inf", "nan" and hex give 0, and overflow clamps to plus or minus DBL_MAX,
// or FLT_MAX for float.
TEST(ConfigFile, FloatsTakeTheLeadingNumberAndSaturate)
{
    const std::pair<const char*, double> doubles[] = {
        {"1.5e2", 150.0}, {"1,5", 1.0},    {"  -0.25", -0.25}, {".5", 0.5},        {"5.", 5.0},
        {"1e", 1.0},      {"2e+", 2.0},    {"abc", 0.0},       {"", 0.0},          {"-", 0.0},
        {"0x10", 0.0},    {"inf", 0.0},    {"nan", 0.0},       {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX},
        {"1.5.3", 1.5},   {"3e-2x", 0.03},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(ConfigFile::string_as_T<double>(c.first), c.second) << "reading \"" << c.first << "\"";
    }
    EXPECT_EQ(ConfigFile::string_as_T<float>("0.1"), 0.1f);
    EXPECT_EQ(ConfigFile::string_as_T<float>("1e50"), FLT_MAX);
    EXPECT_EQ(ConfigFile::string_as_T<float>("-1e50"), -FLT_MAX);
}

TEST(ConfigFile, CharacterIsTheFirstNonBlank)
{
    EXPECT_EQ(ConfigFile::string_as_T<char>("wasd"), 'w');
    EXPECT_EQ(ConfigFile::string_as_T<char>(" \tx"), 'x');
    // With no non-blank character the result is '\0'.
    EXPECT_EQ(ConfigFile::string_as_T<char>("   "), '\0');
}
