#include "bench/RatioTable.h"

#include <cstdio>
#include <map>

namespace ratiotable {

namespace {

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
};

std::map<std::string, Row>& rows()
{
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
    const double ratio = row.second.value != 0.0 ? row.first.value / row.second.value : 0.0;
    std::printf("%-26s | %-30s %12.4g | %-30s %12.4g | %8.3f | %2s %-6g | %s\n", figure.c_str(),
                row.first.label, row.first.value, row.second.label, row.second.value, ratio,
                goalText(row.goal), row.target, met(row, ratio) ? "met" : "NOT MET");
}

} // namespace

void record(const std::string& figure, Figure first, Figure second, Goal goal, double target)
{
    rows()[figure] = Row{first, second, goal, target};
}

void print()
{
    std::printf("\n%-26s | %-43s | %-43s | %8s | %-9s | %s\n", "figure", "measured", "against", "ratio",
                "goal", "");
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
