#include "foundation/config/ConfigFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

const char* const BLANKS = " \n\t\v\r\f";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlankText(const std::string& s)
{
    return s.find_first_not_of(BLANKS) == std::string::npos;
}

// A line ends at a line feed; a carriage return in front of it belongs to the line end.
bool readLine(std::istream& is, std::string& line)
{
    if (!std::getline(is, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::size_t countDigits(const std::string& s, std::size_t from)
{
    std::size_t end = from;
    while (end < s.size() && isDigit(s[end])) {
        ++end;
    }
    return end - from;
}

std::size_t skipSign(const std::string& s, std::size_t at)
{
    return at < s.size() && (s[at] == '+' || s[at] == '-') ? at + 1 : at;
}

// Optional sign and decimal digits after leading blanks; the rest of the text is ignored. A text without
// digits gives 0 and a number outside [lowest, highest] saturates to the nearer limit.
std::int64_t parseInteger(const std::string& s, std::int64_t lowest, std::int64_t highest)
{
    const std::size_t begin = s.find_first_not_of(BLANKS);
    if (begin == std::string::npos) {
        return 0;
    }
    const bool negative = s[begin] == '-';
    const std::int64_t cap = std::max(highest, -lowest) + 1;
    std::int64_t magnitude = 0;
    for (std::size_t i = skipSign(s, begin); i < s.size() && isDigit(s[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (s[i] - '0'), cap);
    }
    return std::clamp(negative ? -magnitude : magnitude, lowest, highest);
}

// The longest beginning of s, after leading blanks, that forms a decimal floating-point number; an
// exponent counts only when it has digits ('1e' is 1).
std::string floatPrefix(const std::string& s)
{
    const std::size_t begin = s.find_first_not_of(BLANKS);
    if (begin == std::string::npos) {
        return std::string();
    }
    std::size_t end = skipSign(s, begin);
    const std::size_t wholeDigits = countDigits(s, end);
    end += wholeDigits;
    std::size_t fractionDigits = 0;
    if (end < s.size() && s[end] == '.') {
        fractionDigits = countDigits(s, end + 1);
        end += 1 + fractionDigits;
    }
    if (wholeDigits + fractionDigits == 0) {
        return std::string();
    }
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        const std::size_t exponent = skipSign(s, end + 1);
        const std::size_t exponentDigits = countDigits(s, exponent);
        if (exponentDigits > 0) {
            end = exponent + exponentDigits;
        }
    }
    return s.substr(begin, end - begin);
}

// Stream input in the classic locale: an out-of-range number gives the type's largest value, a text
// without a number gives 0.
template <class T> T parseFloat(const std::string& s)
{
    std::istringstream in(floatPrefix(s));
    in.imbue(std::locale::classic());
    T value = 0;
    in >> value;
    return value;
}

} // namespace

ConfigFile::ConfigFile(std::string filename, std::string delimiter_, std::string comment_,
                       std::string sentry_)
    : delimiter(std::move(delimiter_)), comment(std::move(comment_)), sentry(std::move(sentry_)),
      source(filename)
{
    std::ifstream in(filename);
    std::error_code error;
    if (!in.is_open() || std::filesystem::is_directory(filename, error)) {
        throw file_not_found(filename);
    }
    in >> *this;
}

ConfigFile::ConfigFile() : delimiter("="), comment("#")
{
}

bool ConfigFile::keyExists(const std::string& key) const
{
    return contents.find(key) != contents.end();
}

void ConfigFile::remove(const std::string& key)
{
    contents.erase(key);
}

void ConfigFile::trim(std::string& s)
{
    const std::size_t first = s.find_first_not_of(BLANKS);
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(BLANKS) + 1);
    s.erase(0, first);
}

template <> std::string ConfigFile::string_as_T<std::string>(const std::string& s)
{
    return s;
}

template <> bool ConfigFile::string_as_T<bool>(const std::string& s)
{
    static const char* const FALSE_WORDS[] = {"FALSE", "F", "NO", "N", "0", "NONE"};
    std::string upper = s;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return std::none_of(std::begin(FALSE_WORDS), std::end(FALSE_WORDS),
                        [&upper](const char* word) { return upper == word; });
}

template <> int ConfigFile::string_as_T<int>(const std::string& s)
{
    return static_cast<int>(parseInteger(s, INT32_MIN, INT32_MAX));
}

template <> unsigned int ConfigFile::string_as_T<unsigned int>(const std::string& s)
{
    return static_cast<unsigned int>(parseInteger(s, 0, UINT32_MAX));
}

// Configuration numbers are 32 bits wide, also where the platform's long is wider.
template <> long ConfigFile::string_as_T<long>(const std::string& s)
{
    return static_cast<long>(parseInteger(s, INT32_MIN, INT32_MAX));
}

template <> float ConfigFile::string_as_T<float>(const std::string& s)
{
    return parseFloat<float>(s);
}

template <> double ConfigFile::string_as_T<double>(const std::string& s)
{
    return parseFloat<double>(s);
}

template <> char ConfigFile::string_as_T<char>(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(BLANKS);
    return first == std::string::npos ? '\0' : s[first];
}

void ConfigFile::cutComment(std::string& line) const
{
    if (comment.empty()) {
        return;
    }
    const std::size_t at = line.find(comment);
    if (at != std::string::npos) {
        line.erase(at);
    }
}

bool ConfigFile::holdsSentry(const std::string& line) const
{
    return !sentry.empty() && line.find(sentry) != std::string::npos;
}

// Appends the lines that continue a value. The first line that ends it (a blank line, or one holding the
// delimiter or the sentry) is handed back as the pending line, so no line is read twice.
void ConfigFile::readContinuation(std::istream& is, std::string& value, std::string& pending) const
{
    std::string line;
    while (readLine(is, line)) {
        if (isBlankText(line)) {
            pending = line;
            return;
        }
        cutComment(line);
        if (line.find(delimiter) != std::string::npos || holdsSentry(line)) {
            pending = line;
            return;
        }
        if (!isBlankText(line)) {
            value += '\n';
        }
        value += line;
    }
}

std::istream& operator>>(std::istream& is, ConfigFile& cf)
{
    std::string pending;
    std::string line;
    while (!pending.empty() || readLine(is, line)) {
        if (!pending.empty()) {
            line.swap(pending);
            pending.clear();
        }
        cf.cutComment(line);
        if (cf.holdsSentry(line)) {
            break;
        }
        const std::size_t at = line.find(cf.delimiter);
        if (at == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, at);
        std::string value = line.substr(at + cf.delimiter.size());
        cf.readContinuation(is, value, pending);
        ConfigFile::trim(key);
        ConfigFile::trim(value);
        cf.contents[key] = value;
    }
    return is;
}

std::ostream& operator<<(std::ostream& os, const ConfigFile& cf)
{
    for (const auto& entry : cf.contents) {
        os << entry.first << ' ' << cf.delimiter << ' ' << entry.second << std::endl;
    }
    return os;
}
