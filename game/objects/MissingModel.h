// The one console line for a level record whose model was not imported. Such an object is not drawn
// and gets no physics hull; its constructor prints the line, so the level start need not.
#pragma once

#include <string>

void reportMissingModel(const std::string& recordName, const std::string& modelName);
