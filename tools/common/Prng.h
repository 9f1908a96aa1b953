// Fixed-seed pseudo-random numbers for the data tools: the same seed gives the same sequence on every
// machine, so the generated files are the same bytes on every run.
#pragma once

#include <cstdint>

class Prng {
public:
    explicit Prng(std::uint64_t seed) : state(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [lo, hi).
    float range(float lo, float hi);
    // Uniform integer in [0, n).
    int below(int n);

private:
    std::uint64_t state;
};
