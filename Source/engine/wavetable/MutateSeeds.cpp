/*
 * Draws random seeds from a per-thread generator and derives repeatable ones by hashing an
 * oscillator number and source text; neither makeFreshSeed nor makeAutoMutateSeed returns 0.
 */
#include "engine/wavetable/MutateSeeds.h"

#include "engine/wavetable/MutateEngine.h"

#include <random>

namespace OMBRIX::Wavetable
{
std::uint64_t nextThreadRandomSeed()
{
    thread_local std::mt19937_64 generator { []
                                             {
                                                 // Runs once per thread: seed_seq spreads four
                                                 // entropy draws over the generator's large state,
                                                 // and later calls only advance it.
                                                 std::random_device entropy;
                                                 std::seed_seq sequence { entropy(), entropy(), entropy(), entropy() };
                                                 return std::mt19937_64 (sequence);
                                             }() };
    return generator();
}

juce::int64 makeFreshSeed (juce::int64 previous)
{
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto candidate = (juce::int64) nextThreadRandomSeed();

        if (candidate != 0 && candidate != previous)
            return candidate;
    }

    const auto mixed = (juce::int64) (nextThreadRandomSeed() ^ (std::uint64_t) juce::Time::currentTimeMillis());

    if (mixed != 0)
        return mixed;

    // Picks a non-zero value that still differs from previous: 1 gives 2, anything else gives 1.
    return previous == 1 ? 2 : 1;
}

juce::int64 makeAutoMutateSeed (int osc, bool forge, const juce::String& source)
{
    // The "forge:" and "wt:" prefixes keep equal source names apart. Changing any part of this
    // text changes the derived seeds.
    const auto text = "OMBRIX_AUTO_MUTATE_SEED|osc=" + juce::String (osc) + "|src=" + (forge ? "forge:" : "wt:") + source;
    const auto hash = text.hashCode64();

    if (hash != 0)
        return hash;

    return forge ? (juce::int64) 0x4f6a9d3b21c5e77dll : (juce::int64) 0x356b8f12d4e90c31ll;
}

int dnaFluxModeToMutateMode (int mode) noexcept
{
    return mode >= 0 && mode < kNumMutateModes ? mode : mutateModeWavefold;
}
} // namespace OMBRIX::Wavetable
