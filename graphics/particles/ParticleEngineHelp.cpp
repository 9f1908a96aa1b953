/*
 * Orders two effects by their engines' leq comparison, the frame list's sort key.
 */
#include "graphics/particles/ParticleEngineHelp.h"

#include "graphics/particles/ParticleEngine.h"

bool ParticleEngineHelp::operator<(const ParticleEngineHelp& other) const
{
    return engine->leq(other.engine);
}
