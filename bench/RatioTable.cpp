/*
 * Keeps one table for the whole process, keyed by figure name, and prints each row as the ratio
 * first / second held against the row's goal and target. Benchmarks call record, and readRows
 * feeds the rows it parses from a tab-separated file through the same record, so a later row of a
 * figure replaces the earlier one wherever either came from. print walks ROW_ORDER, not the map:
 * rows stored under other names are never printed, and listed names with no row show as not
 * measured. Labels read from a file are copied into storage that lasts as long as the table.
 */
#include "bench/RatioTable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace ratiotable {

namespace {

// One entry of the table; the printed ratio is first.value / second.value, compared with target as
// goal says.
struct Row {
    Figure first;
    Figure second;
    Goal goal;
    double target;
};

// The rows every full run fills, in the order of the table.
const char* const ROW_ORDER[] = {
    "frame mode 0 default",
    "frame mode 1 default",
    "frame mode 2 default",
    "frame mode 3 default",
    "frame mode 0 all on",
    "frame mode 1 all on",
    "frame mode 2 all on",
    "frame mode 3 all on",
    "level start",
    "first frame",
    "physics step",
    "growth",
    "menu",
    "matrix product",
    "peer driving default",
    "peer driving all on",
    "peer standing default",
    "pacing 99th percentile",
    "bzflag pacing 99th",
    "pacing against bzflag",
    "pacing longest frame",
};

std::map<std::string, Row>& rows()
{
    // A function-local static is built on first use, so a record made from any other static
    // initializer still finds the table.
    static std::map<std::string, Row> table;
    return table;
}

const char* goalText(Goal goal)
{
    switch (goal) {
    case Goal::AT_MOST:
        return "<=";
    case Goal::BELOW:
        return "<";
    case Goal::AT_LEAST:
        return ">=";
    }
    // Reached only for a Goal value outside the three enumerators.
    return "?";
}

bool met(const Row& row, double ratio)
{
    switch (row.goal) {
    case Goal::AT_MOST:
        return ratio <= row.target;
    case Goal::BELOW:
        return ratio < row.target;
    case Goal::AT_LEAST:
        return ratio >= row.target;
    }
    return false;
}

void printRow(const std::string& figure, const Row& row)
{
    // A zero second value gives a ratio of 0 instead of a division; that 0 is then held against
    // the goal like any other ratio.
    const double ratio = row.second.value != 0.0 ? row.first.value / row.second.value : 0.0;
    std::printf("%-26s | %-30s %12.4g | %-30s %12.4g | %8.3f | %2s %-6g | %s\n", figure.c_str(),
                row.first.label, row.first.value, row.second.label, row.second.value, ratio,
                goalText(row.goal), row.target, met(row, ratio) ? "met" : "NOT MET");
}

bool parseGoal(const std::string& text, Goal* goal)
{
    // Matches the same strings goalText prints, so the file and the printed table share the goal
    // texts "<=", "<" and ">=".
    for (const Goal g : {Goal::AT_MOST, Goal::BELOW, Goal::AT_LEAST}) {
        if (text == goalText(g)) {
            *goal = g;
            return true;
        }
    }
    return false;
}

// Labels of rows read from a file live as long as the table.
const char* keep(const std::string& text)
{
    // Each string sits behind its own pointer, so growing the vector moves only the pointers and
    // every c_str handed out stays valid.
    static std::vector<std::unique_ptr<std::string>> texts;
    texts.push_back(std::make_unique<std::string>(text));
    return texts.back()->c_str();
}

} // namespace

int readRows(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read the table rows in %s\n", path);
        return 0;
    }
    int read = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string figure, firstLabel, first, secondLabel, second, goalField, target;
        Goal goal{};
        // The first six fields each end at a tab and the target takes the rest of the line; a
        // missing field or an unknown goal text skips the line with a message.
        if (!std::getline(fields, figure, '\t') || !std::getline(fields, firstLabel, '\t') ||
            !std::getline(fields, first, '\t') || !std::getline(fields, secondLabel, '\t') ||
            !std::getline(fields, second, '\t') || !std::getline(fields, goalField, '\t') ||
            !std::getline(fields, target) || !parseGoal(goalField, &goal)) {
            std::fprintf(stderr, "%s: not a table row: %s\n", path, line.c_str());
            continue;
        }
        char* end = nullptr;
        const double firstValue = std::strtod(first.c_str(), &end);
        // A field counts only when strtod read something and stopped at its end: "1.5" reads,
        // while "1.5 " and an empty field do not.
        const bool firstRead = end != first.c_str() && *end == '\0';
        const double secondValue = std::strtod(second.c_str(), &end);
        const bool secondRead = end != second.c_str() && *end == '\0';
        const double targetValue = std::strtod(target.c_str(), &end);
        if (!firstRead || !secondRead || end == target.c_str() || *end != '\0') {
            std::fprintf(stderr, "%s: a row's figures are not numbers: %s\n", path, line.c_str());
            continue;
        }
        // Labels go through keep because Figure holds a raw pointer, and these strings end with
        // this loop.
        record(figure, {keep(firstLabel), firstValue}, {keep(secondLabel), secondValue}, goal, targetValue);
        ++read;
    }
    return read;
}

void record(const std::string& figure, Figure first, Figure second, Goal goal, double target)
{
    rows()[figure] = Row{first, second, goal, target};
}

void print()
{
    std::printf("\n%-26s | %-43s | %-43s | %8s | %-9s | %s\n", "figure", "measured", "against", "ratio",
                "goal", "");
    // Row order comes from ROW_ORDER; map lookups only decide whether each listed row was
    // measured.
    for (const char* figure : ROW_ORDER) {
        const auto found = rows().find(figure);
        if (found == rows().end()) {
            std::printf("%-26s | not measured in this run\n", figure);
        } else {
            printRow(figure, found->second);
        }
    }
}

} // namespace ratiotable
