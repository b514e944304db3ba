/*
    SampleEditorBay: the editor of one sample oscillator, OSC A (1) or OSC B
    (2). A status column (the card with the oscillator's emblem, ACTIVE or
    STANDBY, the sample's status, name and facts, and the CLASSIC and GRAIN
    engine switch at its foot), the main column with the sample's regions,
    the compact pitch/time controls and the LOAD, REPLACE, LOCATE and CLEAR
    actions.

    It keeps nothing that outlives a refresh: syncSampleSnapshot pulls the
    oscillator's snapshot and, on a new generation only, its published
    sample; everything it changes goes to parameters, to the Note DNA write
    gesture while WRITE is armed, or to the samples' own operations. It
    repaints only when what it shows changed. Classic or granular follows
    the parameters, not the buttons.

    The published sample is held only until the generation moves on, so a
    cleared sample's audio is freed once the views let it go. Message
    thread only.
*/
#pragma once

#include "processor/samples/OscillatorSampleRecords.h"
#include "ui/sampleeditor/SampleEditorSources.h"
#include "ui/sampleeditor/SamplePeakCache.h"
#include "ui/sampleeditor/SampleOverviewStrip.h"
#include "ui/sampleeditor/SampleWaveformEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class ActivityClock;
class PitchTimeControls;
class SampleRailLookAndFeel;

class SampleEditorBay : public juce::Component, private juce::Button::Listener, private juce::ChangeListener
{
public:
    /** Oscillators below 1 become 1, above 2 become 2. */
    SampleEditorBay (const SampleEditorSources& sources, juce::AudioProcessorValueTreeState& parameterState, int oscillator,
                     ActivityClock& activity);
    ~SampleEditorBay() override;

    /** Told the oscillator on every press inside the bay. */
    std::function<void (int oscillator)> onActivated;

    /** Pulls the snapshot (and on a new generation the published sample); repaints on a change. */
    void syncSampleSnapshot();

    /** The bay the user works in ("ACTIVE"); selecting it makes its oscillator the focused one. */
    void setSelected (bool selected);
    bool isSelected() const noexcept { return selected; }

    /** Ends a marker drag of the waveform editor's. */
    void cancelActiveGesture();

    /** The waveform editor's view back to the whole sample. */
    void fitView();

    /** "Unsupported sample file: " and the file's name, as the oscillator's error. */
    void reportUnsupportedFile (const juce::File& file);

    /** CLASSIC (false) or GRAIN (true): the sample engine with ZEROZIZODA off or on, Forge mode off,
        as one undo step; while WRITE is armed only the note's ZEROZIZODA lock. */
    void switchEngine (bool grain);

    /** Sample engine selected and ZEROZIZODA on. */
    bool isZerozizodaActive() const;

    /** "kick.wav / 48.0k / Stereo / 0.52s": name, the missing file's path, rate, channels, length. */
    juce::String sampleInfoText() const;
    static juce::String sampleInfoText (const OscSampleInfo& info);

    int getOscillator() const noexcept { return oscillator; }
    const OscSampleInfo& getSnapshot() const noexcept { return snapshot; }
    bool holdsSample() const noexcept { return asset != nullptr; }

    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getReplaceButton() noexcept { return replaceButton; }
    juce::TextButton& getLocateButton() noexcept { return locateButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::TextButton& getClassicButton() noexcept { return classicButton; }
    juce::TextButton& getGrainButton() noexcept { return grainButton; }
    PitchTimeControls& getPitchTimeControls() noexcept { return *pitchTime; }
    SamplePeakCache& getPeakCache() noexcept { return peaks; }
    SampleWaveformEditor& getWaveformEditor() noexcept { return *waveform; }
    SampleOverviewStrip& getOverviewStrip() noexcept { return *strip; }
    juce::Rectangle<int> getStatusBounds() const noexcept { return statusBounds; }
    juce::Rectangle<int> getPitchTimeBounds() const noexcept { return pitchTimeBounds; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void drawMiniPeaks (juce::Graphics&, juce::Rectangle<float> band) const;
    void chooseAndLoad (bool locate);
    void updateControlStates();
    void syncMarkersToStrip();
    void refreshEngineView();
    juce::String paramId (const char* suffix) const;
    bool placeholderShown() const noexcept;
    void layoutClassic (juce::Rectangle<int> main);
    void layoutGranular (juce::Rectangle<int> main);
    void drawStatusCard (juce::Graphics&, juce::Rectangle<float>) const;
    void drawInsetPanel (juce::Graphics&, juce::Rectangle<float>) const;
    void drawWaveRegionFrame (juce::Graphics&, juce::Rectangle<float>) const;
    juce::Colour frameColour() const;

    SampleEditorSources sources;
    juce::AudioProcessorValueTreeState& parameterState;
    const int oscillator;
    bool selected = false;

    OscSampleInfo snapshot;
    std::shared_ptr<const Sampling::SampleAsset> asset;
    SamplePeakCache peaks;
    std::unique_ptr<SampleWaveformEditor> waveform;
    std::unique_ptr<SampleOverviewStrip> strip;
    mutable std::vector<PeakBucket> miniBuckets;

    std::unique_ptr<SampleRailLookAndFeel> look;
    std::unique_ptr<PitchTimeControls> pitchTime;
    juce::TextButton loadButton { "LOAD" }, replaceButton { "REPLACE" }, locateButton { "LOCATE" }, clearButton { "CLEAR" },
        classicButton { "CLASSIC" }, grainButton { "GRAIN" };
    std::unique_ptr<juce::FileChooser> chooser;

    juce::Rectangle<int> statusBounds, mainBounds, waveBounds, stripBounds, controlBounds, pitchTimeBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleEditorBay)
};
} // namespace OMBRIX::UI
