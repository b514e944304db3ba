/*
    The arpeggiator's random generator: a 32-bit Mersenne Twister whose
    outputs are used as 24-bit fractions in [0, 1). Seeded from the clock in
    seconds unless a test seeds it.
*/
#pragma once

#include <cstdint>
#include <ctime>
#include <random>

namespace OMBRIX::Arp
{
class ArpRandom
{
public:
    ArpRandom() noexcept : engine ((std::uint32_t) std::time (nullptr)) {}

    void seed (std::uint32_t value) noexcept { engine.seed (value); }

    /** The next value in [0, 1): an output shifted right by 8 and scaled by 2^-24. */
    double nextFraction() noexcept { return (double) ((std::uint32_t) engine() >> 8) * (1.0 / 16777216.0); }

private:
    std::mt19937 engine;
};
} // namespace OMBRIX::Arp
