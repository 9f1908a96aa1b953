// Key=value configuration files: "#" comments, values continued on the following lines, and an end
// sentry after which the rest of a file is ignored. The whole file is parsed when it is opened.
#pragma once

#include <iosfwd>
#include <map>
#include <string>

class ConfigFile {
public:
    // Thrown by value; nothing in the game catches them, so a missing file or key ends the program.
    struct file_not_found {
        std::string filename;
        file_not_found(const std::string& filename_ = std::string()) : filename(filename_) {}
    };
    // filename is the file that lacks the key, empty for contents read from a stream.
    struct key_not_found {
        std::string key;
        std::string filename;
        key_not_found(const std::string& key_ = std::string(), const std::string& filename_ = std::string())
            : key(key_), filename(filename_)
        {
        }
    };

    ConfigFile(std::string filename, std::string delimiter, std::string comment, std::string sentry);
    ConfigFile();
    ~ConfigFile() {}

    template <class T> T read(const std::string& key) const;
    template <class T> T read(const std::string& key, const T& value) const;

    bool keyExists(const std::string& key) const;
    void remove(const std::string& key);

    static void trim(std::string& s);
    template <class T> static T string_as_T(const std::string& s);

    friend std::istream& operator>>(std::istream& is, ConfigFile& cf);
    friend std::ostream& operator<<(std::ostream& os, const ConfigFile& cf);

protected:
    std::string delimiter;
    std::string comment;
    std::string sentry;
    std::map<std::string, std::string> contents;
    // The file read, for the messages about it.
    std::string source;

private:
    void cutComment(std::string& line) const;
    bool holdsSentry(const std::string& line) const;
    void readContinuation(std::istream& is, std::string& value, std::string& pending) const;
};

// The conversions the loaders use; any other type is a link error.
template <> std::string ConfigFile::string_as_T<std::string>(const std::string& s);
template <> bool ConfigFile::string_as_T<bool>(const std::string& s);
template <> int ConfigFile::string_as_T<int>(const std::string& s);
template <> unsigned int ConfigFile::string_as_T<unsigned int>(const std::string& s);
template <> long ConfigFile::string_as_T<long>(const std::string& s);
template <> float ConfigFile::string_as_T<float>(const std::string& s);
template <> double ConfigFile::string_as_T<double>(const std::string& s);
template <> char ConfigFile::string_as_T<char>(const std::string& s);

template <class T> T ConfigFile::read(const std::string& key) const
{
    const auto entry = contents.find(key);
    if (entry == contents.end()) {
        throw key_not_found(key, source);
    }
    return string_as_T<T>(entry->second);
}

template <class T> T ConfigFile::read(const std::string& key, const T& value) const
{
    const auto entry = contents.find(key);
    if (entry == contents.end()) {
        return value;
    }
    return string_as_T<T>(entry->second);
}
