/*
    Delay: the echo of the FX chain. The stereo input, summed to mono, feeds
    one delay line with feedback; a sine LFO at control rate moves the read
    position, a low-pass and a high-pass colour the echo, and the character
    stage saturates it. Eight weighted, panned taps spread the one echo over
    the stereo field and share its feedback; their pans come from the spread
    control (alternating sides with ping-pong), their display times from the
    rhythm pattern. Tempo sync replaces the time by a note division. Its lane
    binds it to the lane parameters vavavovuz_<lane>_delay_<suffix>.

    The line is fed whatever the mix, so raising the mix plays the echo that
    is already there. A non-finite echo clears the line, the filters and the
    character stage, so one bad sample cannot keep circulating. Nothing is
    allocated after prepare: the tap display list is a fixed array.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/modules/DelayCharacter.h"
#include "engine/fx/modules/DelayTapFrame.h"

#include <array>

namespace Vavavovuz
{
class Delay : public FXModule
{
public:
    /** Number of taps. */
    static constexpr int kNumTaps = 8;

    /** Samples the delay line holds; reads reach at most two fewer. */
    static constexpr int kLineCapacity = 262144;
    static constexpr float kMaxReadSamples = 262142.0f;

    /** The modulated values in the order of their destinations. */
    enum Value
    {
        time,      ///< ms, when not synced
        feedback,  ///< 0..0.99
        mix,       ///< 0..1
        tone,      ///< 0..1
        modRate,   ///< Hz
        modDepth,  ///< 0..1
        rhythm,    ///< 0..1, the pattern in quarters
        spread,    ///< 0..1
        character, ///< 0..1
        kNumValues
    };

    Delay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** Length in quarter-note beats of a rate-sync division index 0..15; 1 for any other index. */
    static double divisionBeats (int rateSyncIndex) noexcept;

    /** The current delay time in samples, 1..262142. */
    float getDelaySamples() const noexcept { return delaySamples; }

    /** The delay time with the LFO's widest swing of the last block. */
    int getLongestDelaySamples() const noexcept override { return (int) std::ceil (delaySamples + modulationSwing); }

    /** The taps of the last block: delay seconds, meter 0..1, pan -1..1. */
    const std::array<DelayTapEntry, kNumTaps>& getTapDisplay() const noexcept { return tapDisplay; }

    /** Number of times the input envelope rose above the onset threshold since prepare. */
    int getOnsetCount() const noexcept { return onsetCount; }

    /** The delay line's capacity in seconds at the current sample rate. */
    double getMaximumDelaySeconds() const noexcept { return kLineCapacity / juce::jmax (sampleRate, 1.0); }

    /** Fills a frame for the delay panel from this module and the block's settings. */
    void fillTapFrame (const OMBRIX::EngineSettings& settings, DelayTapFrame& frame) const noexcept;

private:
    struct TapState
    {
        float delaySeconds = 0.0f;
        float level = 0.0f;         ///< 0..1
        float pan = 0.0f;           ///< -1..1
        float feedbackShare = 0.0f; ///< 0..1
        float meter = 0.0f;
    };

    void setDefaultTaps() noexcept;
    void updateFeedbackNormalisation() noexcept;
    void updateTapStates() noexcept;
    void updateToneFilters (float resolvedTone) noexcept;
    void clearEcho() noexcept;

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line { kLineCapacity };
    float delaySamples = 4410.0f;
    float modulationSwing = 0.0f; ///< samples the LFO moves the read position either way
    bool pingPong = false;

    juce::dsp::IIR::Filter<float> toneLowPass, toneHighPass;

    juce::dsp::Oscillator<float> lfo;
    int lfoUpdateInterval = 64; ///< samples between LFO steps
    int lfoCountdown = 0;
    float lfoValue = 0.0f;

    float lastTone;

    std::array<float, kNumValues> base;
    std::array<float, kNumValues> offsets {};

    std::array<float, kNumTaps> tapTimeMultiplier {}, tapLevel {}, tapPan {}, tapFeedbackParameter {},
        tapEffectiveFeedback {};
    std::array<TapState, kNumTaps> taps {};
    float feedbackNormalisation = 1.0f;

    DelayCharacter characterStage;
    std::array<DelayTapEntry, kNumTaps> tapDisplay {};

    float envelopeAttack = 0.0f, envelopeRelease = 0.0f; ///< one-pole coefficients of the onset follower
    float inputEnvelope = 0.0f;
    bool aboveThreshold = false;
    int onsetCount = 0;
    static constexpr float kOnsetThreshold = 0.1f;

    int lane = 0;
};
} // namespace Vavavovuz
