// Compiled GL display lists named by model file name, so that each model is compiled once.
#pragma once

#include <map>
#include <string>

class DisplayListHolder {
public:
    DisplayListHolder() {}
    ~DisplayListHolder() {}

    // The exact name is a key (no path stripping).
    bool Contains(std::string name) const;
    // The list stored under the exact name; 0 for a name not stored.
    unsigned int getDisplayListIDByString(std::string name) const;
    // A new list name stored under the name's base name, which the caller compiles; 0 when that key is
    // already taken (so no list is ever overwritten) or GL gives no list.
    unsigned int generateDisplayListId(std::string name);
    // Deletes the list stored under the exact name and its entry.
    void freeDisplayList(std::string name);

private:
    std::map<std::string, unsigned int> displayLists;
};
