// The level checker's file, folders and lines: which lines end a record, what is skipped after them,
// and why the reader did not take a line the maker meant as a header or a key.
#include "game/level/LevelChecker.h"

#include "game/level/Level.h"
#include "platform/DirectoryListing.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

namespace {

using SV = LevelFileReader::StringValue;
using Role = LevelFileReader::LineRole;

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// A misspelt key is told the key it most likely meant when it is this close to it.
const std::size_t NEAR_EDITS = 2;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// Quoted, with tabs shown as \t: a finding about blanks must show them.
std::string shown(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        result += c == '\t' ? std::string("\\t") : std::string(1, c);
    }
    return result + "\"";
}

bool sameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string plural(std::size_t count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The reader's headers and the keys of each section, asked of the reader once: its table never
// changes, and each question reads a scratch level.
class SectionTable {
public:
    SectionTable()
    {
        const LevelFileReader reader;
        for (int h = LevelFileReader::svNotDefined; h <= LevelFileReader::svPowerUpTyp; ++h) {
            const SV header = static_cast<SV>(h);
            if (!reader.isHeader(header)) {
                continue;
            }
            headers.insert(header);
            for (int k = LevelFileReader::svNotDefined; k <= LevelFileReader::svPowerUpTyp; ++k) {
                if (reader.isKeyOf(header, static_cast<SV>(k))) {
                    keys.emplace(header, static_cast<SV>(k));
                }
            }
        }
    }

    bool isHeader(SV value) const { return headers.count(value) != 0; }
    bool isKeyOf(SV header, SV key) const { return keys.count({header, key}) != 0; }

private:
    std::set<SV> headers;
    std::set<std::pair<SV, SV>> keys;
};

const SectionTable& sectionTable()
{
    static const SectionTable table;
    return table;
}

} // namespace

LevelChecker::LevelChecker(std::string path) : path(std::move(path))
{
}

LevelChecker::~LevelChecker() = default;

std::vector<LevelChecker::Finding> LevelChecker::check()
{
    findings.clear();
    if (platform::isSpecialFile(path)) {
        add(0, std::string(), "is no regular file: the game skips it");
        return findings;
    }
    if (!std::ifstream(path).is_open()) {
        add(0, std::string(), "cannot be opened");
        return findings;
    }
    checkPlace();
    if (readFile()) {
        checkLines();
        checkLevel();
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

std::string LevelChecker::format(const Finding& finding)
{
    if (finding.line == 0) {
        return finding.file + ": " + finding.text;
    }
    return finding.file + ":" + std::to_string(finding.line) + ": " + finding.record + ": " + finding.text;
}

int LevelChecker::checkFiles(const std::vector<std::string>& paths, std::ostream& out)
{
    if (paths.empty()) {
        out << "Usage: check-level FILE...: checks level files as the game will read them\n";
        return 2;
    }
    std::size_t count = 0;
    for (const std::string& file : paths) {
        for (const Finding& finding : LevelChecker(file).check()) {
            out << format(finding) << "\n";
            ++count;
        }
    }
    out << (count == 0 ? std::string("no findings") : plural(count, "finding", "findings")) << " in "
        << plural(paths.size(), "level file", "level files") << "\n";
    return count == 0 ? 0 : 1;
}

// The game lists "*.lvl" in data/level/ under its working folder, and nothing else.
void LevelChecker::checkPlace()
{
    std::error_code fault;
    const std::filesystem::path file = std::filesystem::absolute(path, fault).lexically_normal();
    levelFolder = file.parent_path();
    dataFolder = levelFolder.parent_path();
    if (!platform::matchesPattern(file.filename().string(), "*.lvl")) {
        add(0, std::string(), "the game reads only files whose names end in \".lvl\"");
    }
    if (levelFolder.filename() != "level" || dataFolder.filename() != "data") {
        add(0, std::string(),
            "lies in " + levelFolder.string() +
                ", not in a folder data/level/: the game reads levels only from data/level/ under the "
                "folder it starts in, and the checker looks for models, pictures and tables in " +
                dataFolder.string());
    }
}

bool LevelChecker::readFile()
{
    int current = -1;
    reader.setLineWatcher([this, &current](const LevelFileReader::LineEvent& event) {
        if (event.role == Role::Header) {
            const std::size_t place = sectionsOf(event.value).size() + 1;
            sections.push_back(Section{event.value, event.number, place, {}});
            current = static_cast<int>(sections.size()) - 1;
        } else if (event.role == Role::Key) {
            const std::string text = event.text;
            sections[current].keys[event.value] = KeyLine{event.number, text.substr(text.find('=') + 1)};
        }
        const int section = event.role == Role::Outside ? -1 : current;
        lines.push_back(Line{event.number, event.text, event.role, event.value, section});
        if (event.role == Role::EndsSection) {
            current = -1;
        }
    });
    level.reset(reader.readLevelFile(path));
    reader.setLineWatcher(nullptr);
    if (level == nullptr && reader.getRefusal().empty()) {
        add(0, std::string(), "cannot be opened or read");
        return false;
    }
    return true;
}

void LevelChecker::checkLines()
{
    for (std::size_t i = 0; i < lines.size();) {
        const Line& line = lines[i];
        if (line.role == Role::Key) {
            checkValueBlanks(line);
        }
        if (line.role == Role::EndsSection || line.role == Role::Outside) {
            i = checkRun(i);
        } else {
            ++i;
        }
    }
}

// The line at first ends its record or lies outside any section; it and every line after it up to the
// next header are skipped. One finding for the run, and one more for each line in it that was meant
// as a header. Returns the index of the line after the run.
std::size_t LevelChecker::checkRun(std::size_t first)
{
    std::size_t end = first + 1;
    std::vector<const Line*> lost;
    while (end < lines.size() && lines[end].role != Role::Header) {
        if (lines[end].role == Role::Outside) {
            lost.push_back(&lines[end]);
        }
        ++end;
    }
    const Line& line = lines[first];
    std::string text = whyLineEnds(line);
    text += line.role == Role::EndsSection ? ": the record ends here" : ": the line is skipped";
    if (!lost.empty()) {
        const int from = lost.front()->number;
        const int last = lines[end - 1].number;
        const std::string span = from == last ? "line " + std::to_string(from)
                                              : "lines " + std::to_string(from) + " to " + std::to_string(last);
        text += ", and so " + std::string(lost.size() == 1 ? "is " : "are ") +
                plural(lost.size(), "key line", "key lines") + " after it (" + span + "), " +
                (end < lines.size() ? "up to the header at line " + std::to_string(lines[end].number)
                                    : std::string("up to the end of the file"));
    }
    add(line.number, recordOf(line.section), text);
    for (const Line* skipped : lost) {
        const std::string header = headerSpelledAs(skipped->text);
        if (!header.empty()) {
            add(skipped->number, "outside any section",
                shown(skipped->text) + " is no header: it is written " + shown(header) +
                    ", in that case and without blanks; it is skipped with the lines after it");
        }
    }
    return end;
}

// Why the reader took the line for no key of its section, nor for a header.
std::string LevelChecker::whyLineEnds(const Line& line) const
{
    const std::string& text = line.text;
    if (line.number == 1 && text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) {
        return "the file begins with a byte-order mark (the bytes EF BB BF), which the reader keeps as part "
               "of the first line, so " +
               shown(text.substr(BYTE_ORDER_MARK.size())) +
               " is not what it says (save the file without one)";
    }
    const std::string bare = trimmed(text);
    if (bare.compare(0, 2, "//") == 0 || bare.compare(0, 1, ";") == 0 || bare.compare(0, 1, "#") == 0) {
        return shown(text) + " is no comment: a comment has \"#\" as the line's first character";
    }
    const std::string header = headerSpelledAs(text);
    if (!header.empty()) {
        return shown(text) + " is no header: it is written " + shown(header) +
               ", in that case and without blanks";
    }
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) {
        return shown(text) + " is neither a header nor a key line (key=value)";
    }
    if (equals == 0) {
        return shown(text) + " has no key before \"=\"";
    }
    const std::string key = text.substr(0, equals);
    return whyKeyIsNone(key, trimmed(key), line.section);
}

std::string LevelChecker::whyKeyIsNone(const std::string& key, const std::string& bare, int section) const
{
    const SV header = section >= 0 ? sections[section].header : LevelFileReader::svNotDefined;
    const std::string where =
        section >= 0 ? std::string(" of ") + LevelFileReader::textOf(header) : std::string(" here");
    const SV known = reader.lookUp(bare);
    if (bare != key && known != LevelFileReader::svNotDefined) {
        return "blanks or a tab around \"=\": the reader takes " + shown(key) +
               ", blanks and all, as the key, and that is no key";
    }
    if (known != LevelFileReader::svNotDefined) {
        std::string homes;
        for (int h = LevelFileReader::svNotDefined; h <= LevelFileReader::svPowerUpTyp; ++h) {
            const SV other = static_cast<SV>(h);
            if (sectionTable().isHeader(other) && sectionTable().isKeyOf(other, known)) {
                homes += std::string(homes.empty() ? "" : ", ") + LevelFileReader::textOf(other);
            }
        }
        return shown(key) + " is no key" + where + " (it is a key of " + homes + ")";
    }
    std::string nearest;
    std::size_t best = NEAR_EDITS + 1;
    for (int k = LevelFileReader::svNotDefined + 1; k <= LevelFileReader::svPowerUpTyp; ++k) {
        const SV candidate = static_cast<SV>(k);
        const bool fits =
            section >= 0 ? sectionTable().isKeyOf(header, candidate) : !sectionTable().isHeader(candidate);
        const std::size_t edits = editDistance(bare, LevelFileReader::textOf(candidate));
        if (fits && edits < best) {
            best = edits;
            nearest = LevelFileReader::textOf(candidate);
        }
    }
    return shown(key) + " is no key" + where + (nearest.empty() ? "" : " (meant " + shown(nearest) + "?)");
}

// The header a line means when it differs from one only in case or in blanks around it; empty when
// it means none, or when it is that header.
std::string LevelChecker::headerSpelledAs(const std::string& text) const
{
    const std::string bare = trimmed(text);
    for (int h = LevelFileReader::svNotDefined + 1; h <= LevelFileReader::svPowerUpTyp; ++h) {
        const SV header = static_cast<SV>(h);
        const std::string written = LevelFileReader::textOf(header);
        if (sectionTable().isHeader(header) && sameLetters(bare, written) && text != written) {
            return written;
        }
    }
    return std::string();
}

// The reader keeps a value's blanks: a name, a model or an owner with one matches nothing, a flag
// with one is false.
void LevelChecker::checkValueBlanks(const Line& line)
{
    const std::string value = line.text.substr(line.text.find('=') + 1);
    if (value.empty() || (!isBlank(value.front()) && !isBlank(value.back()))) {
        return;
    }
    add(line.number, recordOf(line.section),
        "blanks or a tab around \"=\": the value of " + shown(LevelFileReader::textOf(line.value)) + " is " +
            shown(value) + ", blanks and all (a text or \"true\" with a blank matches nothing)");
}

void LevelChecker::add(int line, std::string record, std::string text)
{
    findings.push_back(Finding{path, line, std::move(record), std::move(text)});
}

// At the line of the key when the section gave it, else at the section's header.
void LevelChecker::addForSection(int section, SV key, std::string text)
{
    const int line = keyLine(section, key);
    add(line != 0 ? line : sections[section].line, recordOf(section), std::move(text));
}

// "[VEHICLE] record "cpu1"", or its place among its kind when it has no name; the header alone for
// the sections of the level itself.
std::string LevelChecker::recordOf(int section) const
{
    if (section < 0) {
        return "outside any section";
    }
    const Section& s = sections[section];
    const std::string header = LevelFileReader::textOf(s.header);
    if (s.header == LevelFileReader::svLevelDetails || s.header == LevelFileReader::svSurface) {
        return header;
    }
    std::string name;
    for (const SV key :
         {LevelFileReader::svName, LevelFileReader::svZielName, LevelFileReader::svPowerUpName}) {
        if (const std::string* value = keyValue(section, key)) {
            name = *value;
        }
    }
    return header + " record " + (name.empty() ? std::to_string(s.place) : "\"" + name + "\"");
}

int LevelChecker::keyLine(int section, SV key) const
{
    const auto& keys = sections[section].keys;
    const auto found = keys.find(key);
    return found == keys.end() ? 0 : found->second.number;
}

const std::string* LevelChecker::keyValue(int section, SV key) const
{
    const auto& keys = sections[section].keys;
    const auto found = keys.find(key);
    return found == keys.end() ? nullptr : &found->second.value;
}

std::vector<int> LevelChecker::sectionsOf(SV header) const
{
    std::vector<int> found;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].header == header) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// The last section of that header to give the key, whose value the level keeps; -1 when none did.
int LevelChecker::lastGiving(SV header, SV key) const
{
    int section = -1;
    for (const int s : sectionsOf(header)) {
        section = keyLine(s, key) != 0 ? s : section;
    }
    return section;
}
