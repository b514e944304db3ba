/*
    EQResponseDisplay: the magnitude response of the three-band EQ module
    drawn from its five parameters alone (no audio): a low shelf at 150 Hz,
    a mid bell and a high shelf at 4 kHz, on a log axis of 20 Hz..20 kHz
    and a gain axis of -18..+18 dB, with a marker per band.

    Every 33 ms of the editor's activity clock (which a parameter change
    wakes, and which ticks only while the display is on screen) it reads the
    parameters' atomic values and repaints only when one of them has moved,
    so a still EQ costs no paints. Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace Vavavovuz
{
class EQResponseDisplay : public juce::Component
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr int kCurvePoints = 160;
    /** Low shelf and high shelf corner frequencies in Hz. */
    static constexpr float kLowShelfHz = 150.0f, kHighShelfHz = 4000.0f;
    /** A parameter must move further than this for the curve to be drawn again. */
    static constexpr float kMoveThreshold = 1.0e-4f;

    /** The band settings in display units. */
    struct Bands
    {
        float lowDb = 0.0f, midHz = 1000.0f, midDb = 0.0f, highDb = 0.0f, midQ = 1.0f;
    };

    /** The lane ids of the low gain, mid frequency, mid gain, high gain and mid Q parameters; an id the
        state lacks leaves the curve and markers undrawn. */
    EQResponseDisplay (OMBRIX::UI::ActivityClock& activity, juce::AudioProcessorValueTreeState& state, const juce::String& lowGainId,
                       const juce::String& midFreqId,
                       const juce::String& midGainId, const juce::String& highGainId, const juce::String& midQId);
    ~EQResponseDisplay() override;

    /** The band settings of raw parameter values (gains 0..1 for -12..+12 dB, frequency 0..1 for 200 Hz..5 kHz,
        Q clamped to 0.1..8). */
    static Bands bandsFromRaw (float lowGain, float midFreq, float midGain, float highGain, float midQ);
    /** The response in dB at a frequency (Hz): logistic shelves and a Gaussian bell on the log axis. */
    static float responseDb (const Bands& bands, float hz);

    /** Whether all five parameters were found. */
    bool hasAllParameters() const noexcept;
    /** The polls the display has run. */
    int getTicksRun() const noexcept { return ticksRun; }
    /** How often the display has painted (for idle checks). */
    int getPaintCount() const noexcept { return paintCount; }

    /** One tick of the poll: repaints when a parameter moved. */
    void tick();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::array<float, 5> readRaw() const;
    void rebuildCurve (const Bands& bands, float pw, float ph);

    std::array<std::atomic<float>*, 5> values {};
    std::array<float, 5> shownRaw {};
    juce::Path curve;
    bool curveValid = false;
    int paintCount = 0;
    int ticksRun = 0;
    OMBRIX::UI::ActivityClock::Subscription polls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EQResponseDisplay)
};
} // namespace Vavavovuz
