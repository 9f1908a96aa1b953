// Level analysis for the computer opponent. It holds no data; its obstacle map, which nothing calls,
// always succeeds.
#pragma once

class AiLevelAnalysis {
public:
    bool makeAiObstacleMap() const { return true; }
};
