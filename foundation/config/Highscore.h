// The high-score table: entries in ascending order of points, equal points in the order they were added.
// The table owns its entry array; copies get their own.
#pragma once

#include "foundation/config/HighscoreElement.h"

class Highscore {
public:
    Highscore() {}
    Highscore(const Highscore& other);
    Highscore(Highscore&& other) noexcept;
    Highscore& operator=(Highscore other) noexcept;
    ~Highscore();

    void addHighscore(HighscoreElement e);

    HighscoreElement* getAllHighscoreElements() { return items; }
    const HighscoreElement* getAllHighscoreElements() const { return items; }
    // The index of the last entry: -1 for an empty table.
    int getSize() const { return size; }

private:
    HighscoreElement* items = nullptr;
    int size = -1;
};
