// The table bench/run prints after the benchmark output: each row two figures measured side by side in
// the same run, their ratio and the goal it must meet. Absolute times on a shared machine drift from run
// to run; the ratio of two figures taken in turn does not.
#pragma once

#include <string>

namespace ratiotable {

// How the ratio first / second is held against the goal.
enum class Goal { AT_MOST, BELOW, AT_LEAST };

struct Figure {
    const char* label; // what was measured, with its unit
    double value;
};

// A row of the table; a later record of the same figure replaces the earlier one. first / second is
// held against target.
void record(const std::string& figure, Figure first, Figure second, Goal goal, double target);

// Adds the rows of a file of tab-separated lines: figure, first label, first value, second label, second
// value, goal ("<=", "<" or ">="), target; the rows the running programs give (bench/live/run). Lines that
// are not such rows are reported and skipped. Returns the rows read.
int readRows(const char* path);

// Prints the table in its fixed row order; rows no benchmark recorded show as not measured.
void print();

} // namespace ratiotable
