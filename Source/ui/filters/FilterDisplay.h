/*
    FilterDisplay: the hexagonal response display of one filter column on
    the Synth page. It draws its filter's magnitude response at the
    modulated cutoff (and, with the filters linked, the other filter's) on a
    log axis from 20 Hz to Nyquist, +24 dB at the top and -24 dB at the
    bottom. Dragging edits cutoff (across, on the 0.45-power cutoff scale)
    and resonance (up) as one gesture, or writes Note DNA values while WRITE
    is armed; a double-click asks for the filter page.

    Every 33 ms, while shown and while the editor's activity clock is
    awake, it rebuilds its curves only when what they depend on changed,
    through one prepared filter model per curve. At rest it does nothing:
    the modulated cutoff moves only while something sounds, and every
    parameter change wakes the clock.
*/
#pragma once

#include "engine/filters/FilterMagnitudeDisplay.h"
#include "ui/controls/ParameterGestureGuard.h"
#include "ui/filters/FilterGraphSources.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace OMBRIX::UI
{
class FilterDisplay : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The period of the display's refreshes while the clock is awake, in ms. */
    static constexpr int kTimerIntervalMs = 33;

    /** filterIndex 0 shows filter 1, any other filter 2. */
    FilterDisplay (const FilterGraphSources& sources, juce::AudioProcessorValueTreeState& parameters, int filterIndex, ActivityClock& clock);
    ~FilterDisplay() override;

    /** Called on a double-click; empty does nothing. */
    std::function<void()> onDoubleClicked;

    /** The curves as last built (tests). */
    const juce::Path& getResponsePath() const noexcept { return responsePath; }
    /** Curve rebuilds since construction (tests). */
    int getNumRebuilds() const noexcept { return numRebuilds; }
    /** The plot area inside the inner hexagon. */
    juce::Rectangle<float> getPlotArea() const noexcept;

    /** Rebuilds the curves and repaints when what they depend on changed: what each frame does. */
    void refresh();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    /** Everything a curve depends on; equal inputs need no rebuild. */
    struct Inputs
    {
        OMBRIXFilters::FilterDisplaySettings own, other;
        float modulatedCutoff = 0.0f;
        double sampleRate = 0.0;
        bool linked = false;
        int width = 0, height = 0;
        bool operator== (const Inputs&) const noexcept;
    };

    Inputs readInputs() const;
    OMBRIXFilters::FilterDisplaySettings readSettings (int index) const;
    void updateResponsePaths (const Inputs& inputs);
    void buildResponsePath (juce::Path& path, const OMBRIXFilters::FilterDisplaySettings& settings, float cutoff, double sampleRate);
    /** The raw values a filter's curve is drawn from, looked up once: the display reads them at every frame. */
    struct RawSettings
    {
        const std::atomic<float>* type = nullptr;
        const std::atomic<float>* cutoff = nullptr;
        const std::atomic<float>* resonance = nullptr;
        const std::atomic<float>* drive = nullptr;
        const std::atomic<float>* character = nullptr;
    };
    RawSettings findRawSettings (int index) const;

    FilterGraphSources sources;
    juce::AudioProcessorValueTreeState& parameters;
    const int filterIndex;
    juce::RangedAudioParameter* cutoffParameter = nullptr;
    juce::RangedAudioParameter* resonanceParameter = nullptr;
    std::array<RawSettings, 2> rawSettings;
    const std::atomic<float>* rawLink = nullptr;

    juce::Path responsePath, linkedResponsePath;
    Inputs lastInputs;
    bool built = false;
    int numRebuilds = 0;
    std::vector<double> frequencies, magnitudes; ///< one per plot column; sized when the plot resizes

    float dragStartCutoff = 0.0f, dragStartResonance = 0.0f;
    juce::Point<int> dragStartPosition;
    ParameterGestureGuard dragGestures;
    bool noteDnaDragActive = false;
    ActivityClock::Subscription refreshes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterDisplay)
};
} // namespace OMBRIX::UI
