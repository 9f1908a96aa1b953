// Analysis of a level for the computer opponent. It keeps nothing yet; the obstacle map is a stub that
// nothing calls.
#pragma once

class AiLevelAnalysis {
public:
    bool makeAiObstacleMap() const { return true; }
};
