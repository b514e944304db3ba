/*
    PitchTimeControls: how one sample oscillator (1 = A, 2 = B) plays its
    sample: PLAYBACK Repitch or Keep Length, TEMPO Off or Fit to Project,
    COMPARE Original or Processed; with the source tempo (typed in when the
    user clicks it), the project tempo, the resulting stretch, the pitch/time
    service's status and a warning when the processed renders peak louder.

    Holds nothing that sounds: it reads the processor every 83 ms on the
    editor's activity clock, and every 250 ms at rest, when a render or the
    host's tempo may still change what it shows; it repaints only what
    changed, and sends every choice through the processor's setters. Two layouts: a compact
    two-line strip (0) and the large card layout (1). Message thread only.
*/
#pragma once

#include "engine/samples/PitchTimeStatus.h"
#include "engine/samples/SampleTempoSettings.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::Processor
{
class OscillatorSamples;
}

namespace OMBRIX::UI
{
class PitchTimeControls : public juce::Component
{
public:
    /** Oscillators below 1 become 1, above 2 become 2. Reads the processor once, then on the clock. */
    PitchTimeControls (OMBRIX::Processor::OscillatorSamples& samples, int oscillator, int layout, ActivityClock& activity);
    ~PitchTimeControls() override;

    /** Stops the polls and lets go of the tempo entry's callbacks: a focus loss while the editor comes
        apart must commit nothing. */
    void prepareForDestruction();

    /** Reads the processor; repaints when anything shown changed, or always when forced. */
    void refreshFromProcessor (bool force);

    /** The tempo as shown: whole within 0.005 of an integer, else up to two decimals without trailing zeros. */
    static juce::String formatTempo (double bpm);

    /** The clickable element under a point: options 1..6 as their table, 7 the source readout, else 0. */
    int optionAt (int x, int y) const noexcept;

    /** The sample has a finite source tempo above 0. */
    bool hasSourceTempo() const noexcept;

    /** The stretch readout's value and suffix ("—" and empty without a ratio). */
    std::pair<juce::String, juce::String> stretchText() const;

    juce::TextEditor& getTempoEditor() noexcept { return tempoEditor; }
    juce::Rectangle<int> getOptionBounds (int option) const noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    enum Element
    {
        repitch,
        keepLength,
        tempoOff,
        fitToProject,
        original,
        processed,
        sourceReadout,
        projectReadout,
        stretchReadout,
        statusRow,
        peakBadge,
        playbackLabel,
        tempoLabel,
        compareLabel,
        divider,
        cacheNote,
        elementCount
    };

    void beginTempoEdit();
    void commitTempoEdit();
    void layoutCompact();
    void layoutLarge();
    void placeTempoEditor();
    bool processedShown() const noexcept { return info.processedAvailable && ! info.compareOriginal; }
    juce::Rectangle<int>& element (Element e) noexcept { return bounds[(size_t) e]; }
    const juce::Rectangle<int>& element (Element e) const noexcept { return bounds[(size_t) e]; }

    void drawReadout (juce::Graphics&, Element, const juce::String& label, const juce::String& value, const juce::String& suffix,
                      bool highlightAllowed) const;
    void drawOptionButton (juce::Graphics&, Element, const juce::String& text, bool selected, bool enabled) const;
    juce::Font sectionLabelFont() const;
    void drawSectionLabel (juce::Graphics&, Element, const juce::String& text) const;
    void drawStatusRow (juce::Graphics&) const;
    void drawPeakBadge (juce::Graphics&) const;
    void drawDivider (juce::Graphics&) const;

    OMBRIX::Processor::OscillatorSamples& samples;
    const int oscillator;
    const int layout;
    Sampling::SampleTempoSettings settings {};
    Sampling::PitchTimeStatus info;
    double projectBpm = 0.0;
    bool hasSample = false;
    int hoveredOption = 0;
    std::array<juce::Rectangle<int>, elementCount> bounds {};
    juce::TextEditor tempoEditor;

    ActivityClock::Subscription polls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTimeControls)
};
} // namespace OMBRIX::UI
