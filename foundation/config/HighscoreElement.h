// One high-score entry: points and a player name of at most 29 characters.
#pragma once

class HighscoreElement {
public:
    static const int NAME_CAPACITY = 30;

    int getPunkte() const { return punkte; }
    void setPunkte(int value) { punkte = value; }
    char* getName() { return name; }
    const char* getName() const { return name; }
    // Longer names are cut to 29 characters; a null name stores an empty one.
    void setName(const char* text);

private:
    int punkte = 0;
    char name[NAME_CAPACITY] = {};
};
