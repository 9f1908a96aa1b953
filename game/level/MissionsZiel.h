// One mission objective of a level: when it is met, and whether it has been decided yet.
#pragma once

#include <string>
#include <utility>

class GameClass;

class MissionsZiel {
public:
    // Status values; every value but met and lost counts as open.
    static constexpr int STATUS_OPEN = 0;
    static constexpr int STATUS_MET = 1;
    static constexpr int STATUS_LOST = 3;

    // Objective types; last man standing is the only type the game evaluates.
    static constexpr int TYP_LAST_MAN_STANDING = 1;
    static constexpr int TYP_DEFAULT = 3;

    MissionsZiel() {}
    ~MissionsZiel() {}

    // Last man standing: met when player 1's vehicle is the only one left, lost when another owner's
    // is; open while none or several are left. Other types are never evaluated.
    void check(const GameClass* game);

    int getStatus() const { return status; }
    void setStatus(int value) { status = value; }

    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

    int getTyp() const { return typ; }
    void setTyp(int value) { typ = value; }

private:
    int status = STATUS_OPEN;
    std::string name;
    int typ = TYP_DEFAULT;
};
