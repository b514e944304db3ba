/*
    SampleAdvancedDock: the collapsible side dock of the sampler page. It
    describes the oscillator whose bay is shown. Expanded, a header with two
    tabs: KORRIN, the prompt-to-sample generator's view (given by the
    editor), and INFO, a
    read-only board of the sample (view and edit state, the markers' times,
    the file's facts and an energy trace with peak and RMS meters).
    Collapsed, a narrow face with a glyph, the oscillator's letter and the
    title on its side.

    It writes nothing. Each refresh re-reads the oscillator's snapshot, its
    published sample and its sample parameters, and repaints only when
    something it shows changed. The energy trace moves with the editor's
    activity clock, so it settles into a still frame with the rest of the
    editor. Message thread only.
*/
#pragma once

#include "processor/samples/OscillatorSampleRecords.h"
#include "ui/rendering/ActivityClock.h"
#include "ui/sampleeditor/SampleDockSlot.h"
#include "ui/sampleeditor/SampleEditorSources.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class SampleAdvancedDock : public SampleDockSlot, private juce::Button::Listener
{
public:
    static constexpr int kTraceFrameMs = 33;

    /** korrin: the generator's dock view for the KORRIN tab; null shows only the tab's title (an
        instance without a generator session). */
    SampleAdvancedDock (const SampleEditorSources& sources, juce::AudioProcessorValueTreeState& parameterState, ActivityClock& activity,
                        std::unique_ptr<juce::Component> korrin = nullptr);
    ~SampleAdvancedDock() override;

    bool isCollapsed() const override { return collapsed; }
    void setCollapsed (bool collapsed) override;
    int getShownOscillator() const override { return oscillator; }
    void setShownOscillator (int oscillator) override;
    void syncSampleSnapshot() override;
    bool getSnapToZero() const override { return snapZeroShown; }
    void setSnapToZero (bool on) override;

    /** 0 KORRIN, 1 INFO. */
    int getSelectedTab() const noexcept { return selectedTab; }
    /** Picks a tab as a press on its label does. */
    void showTab (int tab);
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::Component& getKorrinView() noexcept { return *korrinView; }
    juce::Rectangle<int> getTabHitBounds (int tab) const noexcept { return tabHits[tab == 0 ? 0 : 1]; }
    /** The INFO sections, top to bottom: view status, nav readout, edit state, markers, info, signal analyzer. */
    juce::Rectangle<int> getSectionBounds (int index) const noexcept { return sections[(size_t) juce::jlimit (0, 5, index)]; }
    /** Times the dock repainted itself, for the tests of its rest. */
    int getRepaintRequests() const noexcept { return repaintRequests; }

    /** "0.000 s" for none; 3 decimals below 10 s, 2 from there. */
    static juce::String formatSeconds (double t);

    /** The INFO section's rows as drawn: label and value. */
    struct Row
    {
        juce::String label, value;
    };
    std::vector<Row> infoRows() const;
    /** The markers table's times: start, loop start, loop end, end. */
    std::array<juce::String, 4> markerTimes() const;
    /** True when the info describes a loaded sample with a length, a rate and channels. */
    bool hasSampleInfo() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    struct DockLookAndFeel : juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    void buttonClicked (juce::Button*) override;
    void requestRepaint();
    void showKorrinViewIfDue();
    float parameter (const char* suffix, float fallback, bool& present) const;
    std::int64_t lengthSamples() const;
    double sampleRate() const;
    int channelCount() const;
    std::uint64_t shownKey() const;

    void paintCollapsed (juce::Graphics&);
    void paintExpanded (juce::Graphics&);
    void paintHeader (juce::Graphics&);
    float drawTab (juce::Graphics&, juce::Rectangle<float> row, const juce::String& text, juce::Colour accent, bool selected, int tab);
    void paintSectionFrame (juce::Graphics&, juce::Rectangle<float> section, const juce::String& title) const;
    void drawLabelValueRow (juce::Graphics&, juce::Rectangle<float> r, const juce::String& label, const juce::String& value, juce::Colour colour) const;
    void paintMarkers (juce::Graphics&, juce::Rectangle<float> section) const;
    void paintInfo (juce::Graphics&, juce::Rectangle<float> section) const;
    void paintAnalyzer (juce::Graphics&, juce::Rectangle<float> section) const;
    juce::Rectangle<float> analyzerBox() const;

    OMBRIX::Processor::OscillatorSamples& samples;
    juce::AudioProcessorValueTreeState& parameterState;
    ActivityClock& activity;
    ActivityClock::Subscription traceFrames;
    int oscillator = 1;
    bool collapsed = false;
    bool snapZeroShown = true;
    OMBRIX::Processor::OscSampleInfo info;
    std::shared_ptr<const Sampling::SampleAsset> sample;
    std::uint64_t acquiredGeneration = 0;
    std::uint64_t lastShownKey = 0;
    int repaintRequests = 0;
    DockLookAndFeel look;
    juce::TextButton closeButton;
    int selectedTab = 0;
    std::unique_ptr<juce::Component> korrinView;
    std::array<juce::Rectangle<int>, 2> tabHits;
    juce::Rectangle<int> header;
    std::array<juce::Rectangle<int>, 6> sections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleAdvancedDock)
};
} // namespace OMBRIX::UI
