// The numbers a record's key may hold for the scene to use it, and the one line that says a value was
// not used: the level records and the vehicle types share it.
#pragma once

#include <string>

class ValueRange {
public:
    constexpr ValueRange(float lowest, float highest) : low(lowest), high(highest) {}

    float lowest() const { return low; }
    float highest() const { return high; }
    // False for a value that is not a number, too.
    bool holds(float value) const { return value >= low && value <= high; }
    // "is 1e+30, not within 0.001 to 1000"
    std::string faultOf(float value) const;

    // "%g" of a value, as the lines write numbers.
    static std::string numberText(double value);
    // One line on standard error: FILE: RECORD, key "KEY" FAULT: OUTCOME.
    static void report(const std::string& file, const std::string& record, const std::string& key,
                       const std::string& fault, const std::string& outcome);

private:
    float low;
    float high;
};
