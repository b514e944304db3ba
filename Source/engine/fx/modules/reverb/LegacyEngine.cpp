#include "engine/fx/modules/reverb/LegacyEngine.h"

#include "engine/dsp/BlockPeak.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
LegacyEngine::LegacyEngine()
{
    parameters.roomSize = 0.5f;
    parameters.damping = 0.5f;
    parameters.wetLevel = 0.33f;
    parameters.dryLevel = 0.4f;
    parameters.width = 1.0f;
    parameters.freezeMode = 0.0f;
    reverb.setParameters (parameters);
}

void LegacyEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec);
    sampleRate = spec.sampleRate;
    tailBoundDb = kClearedDb;
    quietSamples = 0;
    cleared = false;
}

void LegacyEngine::reset() noexcept
{
    reverb.reset();
    tailBoundDb = kClearedDb;
    quietSamples = 0;
    cleared = false;
}

void LegacyEngine::setParameters (const ReverbEngineParams& params) noexcept
{
    using OMBRIX::Math::clampUnit;
    parameters.roomSize = clampUnit (params.size);
    parameters.damping = clampUnit (params.tone);
    parameters.wetLevel = clampUnit (params.mix);
    parameters.dryLevel = 0.0f;
    parameters.width = clampUnit (params.width);
    parameters.freezeMode = params.freeze ? 1.0f : 0.0f;
    reverb.setParameters (parameters);
}

void LegacyEngine::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto channels = context.getOutputBlock().getNumChannels();

    if (context.isBypassed || (channels != 1 && channels != 2))
        return;

    auto& block = context.getOutputBlock();
    const auto numSamples = (int) block.getNumSamples();
    const auto inputPeak = OMBRIX::DSP::peakOf (block);

    if (inputPeak == 0.0f && cleared)
        return; // exact zeros in, nothing inside: exact zeros out

    reverb.process (context);
    cleared = false;

    // What the block gave, scaled to full wet (12 dB above it, for the combs' states behind it); with the
    // wet near 0 it tells nothing.
    constexpr float kLeastWet = 0.01f;
    const auto toDb = [] (float x)
    { return 20.0 * std::log10 (std::max (x, 1.0e-20f)); };
    const auto heardDb = parameters.wetLevel >= kLeastWet ? toDb (OMBRIX::DSP::peakOf (block) / parameters.wetLevel) + kHeadroomDb
                                                          : kHeardNothingDb;

    if (inputPeak >= kSilenceLevel)
    {
        // The input is in the combs before it reaches the output: it bounds the tail too, raised by the most
        // the combs and all-passes can gain over it.
        tailBoundDb = std::max (heardDb, toDb (inputPeak) + kLargestGainDb);
        quietSamples = 0;
        return;
    }

    // Frozen, the combs lose nothing.
    if (parameters.freezeMode >= 0.5f)
        return;

    // The tail falls at least as fast as its slowest comb; once what was heard last has been through the
    // lines, it is no louder than what comes out, with room.
    quietSamples += numSamples;
    tailBoundDb -= slowestDecayDbPerSecond() * numSamples / std::max (sampleRate, 1.0);

    if (quietSamples > (juce::int64) (kLinesSeconds * sampleRate))
        tailBoundDb = std::min (tailBoundDb, heardDb);

    if (tailBoundDb < kFloorDb)
    {
        reverb.reset();
        block.clear();
        tailBoundDb = kClearedDb;
        cleared = true;
    }
}

double LegacyEngine::slowestDecayDbPerSecond() const noexcept
{
    // JUCE's feedback for a room size, and its longest comb (the right side's last) at this rate.
    const auto feedback = (double) parameters.roomSize * 0.28 + 0.7;
    const auto longestComb = std::max (1.0, (double) ((int) sampleRate * (1617 + 23) / 44100));
    return -20.0 * std::log10 (feedback) * sampleRate / longestComb;
}
} // namespace Vavavovuz
