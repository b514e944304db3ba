/*
    NetworkControls: what the three feedback-network algorithms (Event
    Horizon, Prism, Singularity) share around their lines: the five linear
    smoothers of size, tone, low decay, character and freeze, the freeze and
    bypass flags, and the counter that recomputes the coefficients once every
    16 samples rather than per sample.

    Freeze: a change of the flag ramps the freeze smoother to 1 or 0 over
    40 ms. At its value F the decay filters and the saturation are bypassed by
    F and the input is cut while the flag is set (faded back in by 1 - F after
    it clears), so a frozen network recirculates without loss. While frozen the
    lengths, the modulation and the coefficients stand still.
*/
#pragma once

#include "engine/fx/modules/reverb/NetworkBlocks.h"
#include "engine/fx/modules/reverb/ReverbEngine.h"

namespace Vavavovuz
{
class NetworkControls
{
public:
    /** One sample's smoothed values. */
    struct Values
    {
        float size, tone, lowDecay, character, freeze;
    };

    /** Ramps of 20, 20, 25, 40 and 40 ms; start values 0.5, 0.5, 0.5, 0 and 0; freeze off. */
    void prepare (double sampleRate) noexcept;

    /** Takes the freeze flag (ramping the freeze smoother on a change), the clamped targets and the bypass flag. */
    void setParameters (const ReverbEngineParams& params) noexcept;

    /** Advances every smoother by one sample. */
    Values next() noexcept
    {
        return { size.getNextValue(), tone.getNextValue(), lowDecay.getNextValue(), character.getNextValue(),
                 freeze.getNextValue() };
    }

    /** Counts the sample while not frozen; true on every 16th, when the coefficients are due. */
    bool refreshDue() noexcept
    {
        if (frozen || ++refreshCounter < kRefreshInterval)
            return false;

        refreshCounter = 0;
        return true;
    }

    void resetRefresh() noexcept { refreshCounter = 0; }

    bool isFrozen() const noexcept { return frozen; }
    bool isBypassed() const noexcept { return bypassed; }

    /** The gain of the input into the network: 0 while frozen, else 1 - F. */
    float inputGain (float freezeValue) const noexcept { return frozen ? 0.0f : 1.0f - freezeValue; }

    /** The decay filter's output y blended back toward its input x by F. */
    static float bypassDecay (float x, float y, float freezeValue) noexcept
    {
        return y + std::clamp (freezeValue, 0.0f, 1.0f) * (x - y);
    }

    /** The saturated y blended back toward y by F. */
    static float bypassSaturation (float y, float freezeValue) noexcept
    {
        const auto s = softSaturate (y);
        return s + freezeValue * (y - s);
    }

    /** Samples between two coefficient refreshes. */
    static constexpr int kRefreshInterval = 16;

private:
    juce::SmoothedValue<float> size { 0.5f }, tone { 0.5f }, lowDecay { 0.5f }, character { 0.0f }, freeze { 0.0f };
    bool frozen = false, bypassed = false;
    int refreshCounter = 0;
};
} // namespace Vavavovuz
