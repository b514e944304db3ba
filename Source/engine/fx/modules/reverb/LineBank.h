/*
    LineBank: the lines of a feedback delay network with what each line's
    feedback passes before it is written back: a warp all-pass, a three-band
    decay filter and the soft saturator, the last two bypassed by the freeze
    value. Event Horizon and Prism each hold one (through FeedbackNetworkEngine,
    which runs it) and differ only in how they mix the lines between the read
    and the write.
*/
#pragma once

#include "engine/fx/modules/reverb/ModulatedDelayLine.h"
#include "engine/fx/modules/reverb/NetworkControls.h"

#include <array>

namespace Vavavovuz
{
template <size_t NumLines>
struct LineBank
{
    /** Sizes every line for three seconds with 30 ms length glides. Allocates. */
    void prepare (double sampleRate)
    {
        for (auto& line : lines)
            line.prepare (sampleRate, (int) (3.0 * sampleRate), 0.03);
    }

    /** Gives every line its length target. */
    void setLengthTargets (const std::array<float, NumLines>& lengths) noexcept
    {
        for (size_t i = 0; i < NumLines; ++i)
            lines[i].setLengthTarget (lengths[i]);
    }

    /** Makes the targets the lengths now. */
    void adoptLengths() noexcept
    {
        for (auto& line : lines)
            line.adoptLength();
    }

    /** Each line's decay filter at the crossovers (Hz), with the band gains that give the band decay
        times (seconds) over that line's current length. */
    void setDecay (double sampleRate, float lowCrossover, float highCrossover, float low, float mid, float high) noexcept
    {
        for (size_t i = 0; i < NumLines; ++i)
        {
            const auto n = lines[i].modulatedLength;
            decayFilters[i].setCoefficients (sampleRate, lowCrossover, highCrossover, decayGain (low, n, sampleRate),
                                             decayGain (mid, n, sampleRate), decayGain (high, n, sampleRate));
        }
    }

    /** Clears the lines and the filter states. */
    void reset() noexcept
    {
        for (auto& line : lines)
            line.reset();

        for (auto& warp : warps)
            warp.reset();

        for (auto& filter : decayFilters)
            filter.reset();
    }

    /** Reads every line (before any is written). */
    void read (std::array<float, NumLines>& out, float depth, bool frozen, double sampleRate) noexcept
    {
        for (size_t i = 0; i < NumLines; ++i)
            out[i] = lines[i].read (depth, frozen, sampleRate);
    }

    /** Writes each line's feedback back through its filters, adding the input scaled by inputGain: the
        left input into the first half of the lines, the right into the second. */
    void write (const std::array<float, NumLines>& feedback, float freezeValue, float inputGain, float left, float right) noexcept
    {
        for (size_t i = 0; i < NumLines; ++i)
        {
            const auto u = warps[i].process (feedback[i]);
            const auto decayed = NetworkControls::bypassDecay (u, decayFilters[i].process (u), freezeValue);
            const auto w = NetworkControls::bypassSaturation (decayed, freezeValue);
            lines[i].write (w + inputGain * (i < NumLines / 2 ? left : right));
        }
    }

    std::array<ModulatedDelayLine, NumLines> lines;
    std::array<WarpAllpass, NumLines> warps;
    std::array<ThreeBandDecayFilter, NumLines> decayFilters;
};

/** Clears the states of a chain of JUCE filters. */
template <typename Chain>
void resetChain (Chain& chain) noexcept
{
    for (auto& filter : chain)
        filter.reset();
}

/** One sample through a chain of JUCE filters, first to last. */
template <typename Chain>
float processChain (Chain& chain, float x) noexcept
{
    for (auto& filter : chain)
        x = filter.processSample (x);

    return x;
}
} // namespace Vavavovuz
