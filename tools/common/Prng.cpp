#include "tools/common/Prng.h"

// SplitMix64: tiny, fast and well mixed enough for textures and scenery.
std::uint64_t Prng::next()
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Prng::uniform()
{
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Prng::range(float lo, float hi)
{
    return lo + (hi - lo) * uniform();
}

int Prng::below(int n)
{
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}
