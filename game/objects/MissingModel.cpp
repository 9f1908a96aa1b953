/*
 * Prints the missing-model line with both names quoted, then flushes stdout so it shows at once.
 */
#include "game/objects/MissingModel.h"

#include <cstdio>

void reportMissingModel(const std::string& recordName, const std::string& modelName)
{
    std::printf("\"%s\": model \"%s\" is not loaded; it is not drawn and has no physics hull\n",
                recordName.c_str(), modelName.c_str());
    std::fflush(stdout);
}
