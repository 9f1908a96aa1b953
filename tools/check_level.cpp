// check-level FILE...: what the game will make of each level file, one line per finding, then their
// count; exit status 0 when there is none.
#include "game/level/LevelChecker.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return LevelChecker::checkFiles(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
