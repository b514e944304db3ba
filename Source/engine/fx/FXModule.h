/*
    FXModule: the base of every effect of the FX chain.

    The engine creates a module by type name on the message thread, prepares
    it there, and hands it to the audio thread through its command queue. Once
    per block the processor's callback drives every module of the audio-side
    chain: applyModulation, then updateParameters (with the settings' current
    FX lane set to the module's lane), then process for the modules that are
    not bypassed. A module reads its values only through EngineSettings and the
    block's ModulationOutput and never touches the parameter tree.

    Conventions every module follows:
    - Lane binding: updateParameters takes its lane from the settings'
      currentFxLane (a value outside 0..7 means lane 0), remembers it and reads
      every lane array at it; applyModulation reads the remembered lane.
    - Modulation offset: the block's lane amount of a parameter plus, where the
      parameter has a lane-less global destination, that global amount.
    - Resolution: a modulatable value is applyBipolarModulation (base, offset,
      range) over the range its module gives.

    Audio-thread operations neither lock nor allocate; prepare and the
    destructor run on the message thread while the audio thread cannot reach
    the module.

    Silence: a module whose input has been silent (below -120 dBFS) and whose
    output has stayed below -120 dBFS for longer than its longest delay has
    nothing left to say: it reports itself asleep, and the engine then gives
    exact zeros in its place and does not run it until its input returns.
    Asleep, a module keeps its state as it was (what is left of a tail lies
    below -120 dBFS), so it resumes where it stopped, without a click; only
    its parameter ramps wait for it, and glide on when it wakes.
*/
#pragma once

#include "engine/EngineSettings.h"
#include "engine/fx/FxModulationIndex.h"
#include "engine/modulation/ModulationOutput.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <optional>

namespace Vavavovuz
{
class FXModule
{
public:
    FXModule() = default;
    virtual ~FXModule() = default;

    /** Stores the sample rate, sizes every buffer for the given block size and channel count, and clears the audio state.
        Message thread, or while the host holds processing stopped. */
    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;

    /** Processes the context's block in place (channel 0 left, channel 1 right). Audio thread. */
    virtual void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept = 0;

    /** Reads the module's base values for the settings' currentFxLane and remembers that lane. Audio thread. */
    virtual void updateParameters (const OMBRIX::EngineSettings& settings) noexcept = 0;

    /** Stores the module's modulation offsets for the lane the last updateParameters remembered. Audio thread. */
    virtual void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept = 0;

    /** The sample rate in Hz of the last prepare; 44100 before the first. */
    double getSampleRate() const noexcept { return sampleRate; }

    /** Samples by which process delays the signal; the host is told the chain's sum. */
    virtual int getLatencySamples() const noexcept { return 0; }

    //==============================================================================
    /** Below this level (-120 dBFS) a block counts as silent. */
    static constexpr float kSilenceLevel = 1.0e-6f;

    /** The least time a module's input and output stay silent before it sleeps, in seconds: room for the
        ringing of its filters beyond its longest delay. */
    static constexpr double kMinimumQuietSeconds = 0.1;

    /** The longest time, in samples at the module's rate, for which what the module has heard can still come
        out of it at its present settings (its longest delay line, window or latency); 0 for none. */
    virtual int getLongestDelaySamples() const noexcept { return getLatencySamples(); }

    /** True while the module sleeps: the engine gives exact zeros for it and does not run it. Audio thread. */
    bool isAsleep() const noexcept { return asleep; }

    /** The engine, after running the module on a block: whether the block's input and its output were
        silent. Once both have been for longer than the longest delay (and kMinimumQuietSeconds), the module
        sleeps. Audio thread. */
    void noteSilence (bool inputWasSilent, bool outputWasSilent, int numSamples) noexcept;

    /** The engine, when input returns to a sleeping module (and after each prepare): the module runs again
        and counts its quiet time from 0. */
    void wake() noexcept
    {
        asleep = false;
        quietSamples = 0;
    }

    /** The skew of a modulation range start..end whose normalised middle (0.5) sits at the midpoint. */
    static float skewPlacingMiddleAt (float start, float end, float midpoint) noexcept;

    // The entries of a module's value table (see the table steps below).

    /** A float lane setting: the member of EngineSettings that holds its value for each of the eight lanes. */
    using LaneSetting = OMBRIX::EngineSettings::PerLane<float> OMBRIX::EngineSettings::*;

    /** A value's lane-less global destination, or none. */
    using GlobalTarget = std::optional<Vavavovuz::FxGlobalTarget>;

protected:
    /** The settings' current FX lane, or 0 when it lies outside 0..7. */
    static int laneOf (const OMBRIX::EngineSettings& settings) noexcept
    {
        return (unsigned int) settings.currentFxLane < (unsigned int) OMBRIX::kNumFxLanes ? settings.currentFxLane : 0;
    }

    /** A remembered lane clamped into 0..7. */
    static int clampLane (int lane) noexcept { return juce::jlimit (0, OMBRIX::kNumFxLanes - 1, lane); }

    /** The block's amount of an FX-lane destination for a lane 0..7. */
    static float laneAmount (const OMBRIX::ModulationOutput& modulation, Vavavovuz::FxLaneTarget target, int lane) noexcept
    {
        return modulation.offsets[(size_t) Vavavovuz::fxLaneOffsetIndex (target, lane)];
    }

    /** The block's amount of a lane-less global FX destination. */
    static float globalAmount (const OMBRIX::ModulationOutput& modulation, Vavavovuz::FxGlobalTarget target) noexcept
    {
        return modulation.offsets[(size_t) target];
    }

    /** applyBipolarModulation of a base value by an offset over a range; a non-finite base counts as the
        range's start and a non-finite offset as 0, so a bad setting never reaches the signal. */
    static float resolve (float base, float offset, const juce::NormalisableRange<float>& range) noexcept;

    // A module whose values are a table (per value a lane setting, a destination, a range and, where it
    // glides, a smoother) shares these steps.

    /** Each value's setting at a lane 0..7. */
    template <size_t N>
    static void readLaneValues (const OMBRIX::EngineSettings& settings, const std::array<LaneSetting, N>& lanes, int lane, std::array<float, N>& values) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            values[i] = (settings.*lanes[i])[(size_t) lane];
    }

    /** The block's amount of each FX-lane destination for a lane 0..7. */
    template <size_t N>
    static void readLaneAmounts (const OMBRIX::ModulationOutput& modulation, const std::array<Vavavovuz::FxLaneTarget, N>& targets, int lane, std::array<float, N>& amounts) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            amounts[i] = laneAmount (modulation, targets[i], lane);
    }

    /** The same, with the amount of each value's global destination, where it has one, added to its lane amount. */
    template <size_t N>
    static void readLaneAmounts (const OMBRIX::ModulationOutput& modulation, const std::array<Vavavovuz::FxLaneTarget, N>& targets, const std::array<GlobalTarget, N>& globals, int lane, std::array<float, N>& amounts) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            amounts[i] = globals[i].has_value() ? laneAmount (modulation, targets[i], lane) + globalAmount (modulation, *globals[i])
                                                : laneAmount (modulation, targets[i], lane);
    }

    /** Value i resolved: its base by its offset over its range (a table may hold more bases than offsets:
        values that are not modulated come after those that are). */
    template <size_t NumBases, size_t N>
    static float resolveValue (size_t i, const std::array<float, NumBases>& base, const std::array<float, N>& offsets, const std::array<juce::NormalisableRange<float>, N>& ranges) noexcept
    {
        static_assert (NumBases >= N);
        return resolve (base[i], offsets[i], ranges[i]);
    }

    /** Each base value resolved by its offset over its range. */
    template <size_t N>
    static std::array<float, N> resolveAll (const std::array<float, N>& base, const std::array<float, N>& offsets, const std::array<juce::NormalisableRange<float>, N>& ranges) noexcept
    {
        std::array<float, N> resolved {};

        for (size_t i = 0; i < N; ++i)
            resolved[i] = resolve (base[i], offsets[i], ranges[i]);

        return resolved;
    }

    /** Each smoother heads for its base value resolved by its offset over its range. */
    template <size_t N>
    static void targetResolved (std::array<juce::SmoothedValue<float>, N>& smoothers, const std::array<float, N>& base, const std::array<float, N>& offsets, const std::array<juce::NormalisableRange<float>, N>& ranges) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            smoothers[i].setTargetValue (resolve (base[i], offsets[i], ranges[i]));
    }

    /** Each smoother heads for its value's setting at a lane 0..7, resolved by its offset over its range. */
    template <size_t N>
    static void targetLaneValues (std::array<juce::SmoothedValue<float>, N>& smoothers, const OMBRIX::EngineSettings& settings, const std::array<LaneSetting, N>& lanes, int lane, const std::array<float, N>& offsets, const std::array<juce::NormalisableRange<float>, N>& ranges) noexcept
    {
        std::array<float, N> base {};
        readLaneValues (settings, lanes, lane, base);
        targetResolved (smoothers, base, offsets, ranges);
    }

    /** Each smoother stands at its start value. */
    template <size_t N>
    static void holdSmoothers (std::array<juce::SmoothedValue<float>, N>& smoothers, const std::array<float, N>& startValues) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            smoothers[i].setCurrentAndTargetValue (startValues[i]);
    }

    /** Each smoother ramps over the given seconds at the rate and stands at its start value. */
    template <size_t N>
    static void resetSmoothers (std::array<juce::SmoothedValue<float>, N>& smoothers, double rampSeconds, double rate, const std::array<float, N>& startValues) noexcept
    {
        for (size_t i = 0; i < N; ++i)
        {
            smoothers[i].reset ((int) std::floor (rampSeconds * rate));
            smoothers[i].setCurrentAndTargetValue (startValues[i]);
        }
    }

    double sampleRate = 44100.0;

private:
    bool asleep = false;
    juce::int64 quietSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXModule)
};
} // namespace Vavavovuz
