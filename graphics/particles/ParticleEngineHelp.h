// Sort key of the frame's effect list: a list sorted with it holds the deepest effect in view space first.
#pragma once

class ParticleEngine;

class ParticleEngineHelp {
public:
    // Not explicit: the frame builds its list by appending the effects themselves.
    ParticleEngineHelp(ParticleEngine* engine) : engine(engine) {}

    ParticleEngine* getEngine() const { return engine; }
    bool operator<(const ParticleEngineHelp& other) const;

private:
    ParticleEngine* engine;
};
