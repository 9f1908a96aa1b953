/*
 * Builds the text of a range fault from "%g" numbers and writes one report line to standard error.
 * The line is flushed at once, so it appears even if the program stops right after.
 */
#include "foundation/config/ValueRange.h"

#include <cstdio>

std::string ValueRange::faultOf(float value) const
{
    return "is " + numberText(value) + ", not within " + numberText(low) + " to " + numberText(high);
}

std::string ValueRange::numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void ValueRange::report(const std::string& file, const std::string& record, const std::string& key,
                        const std::string& fault, const std::string& outcome)
{
    std::fprintf(stderr, "%s: %s, key \"%s\" %s: %s\n", file.c_str(), record.c_str(), key.c_str(),
                 fault.c_str(), outcome.c_str());
    std::fflush(stderr);
}
