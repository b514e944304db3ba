/*
    SampleEditorBay: the editor of one sample oscillator, OSC A (1) or OSC B
    (2). A status column (the card with the oscillator's emblem, ACTIVE or
    STANDBY, the sample's status, name and facts, and the CLASSIC and GRAIN
    engine switch at its foot), the main column with the sample's regions
    (the marker editor, the overview strip and the compact pitch/time
    controls in classic mode; the grain field and the grain deck in
    granular mode), the LOAD, REPLACE, LOCATE and CLEAR actions, and in
    classic mode the playback mode, reverse and root controls and four
    modulatable knobs (start, gain, loop cross-fade, start variance), which
    appear once the bay is inside the editor.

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
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/sampleeditor/GrainControlDeck.h"
#include "ui/sampleeditor/SampleEditorSources.h"
#include "ui/sampleeditor/SamplePeakCache.h"
#include "ui/sampleeditor/SampleOverviewStrip.h"
#include "ui/sampleeditor/SampleSurfaceCache.h"
#include "ui/sampleeditor/SampleWaveformEditor.h"
#include "ui/sampleeditor/ZerozIzodaView.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class ActivityClock;
class ModulatableKnob;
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

    /** Puts back a running Note DNA write of the grain position and ends a marker drag of the
        waveform editor's. */
    void cancelActiveGesture();

    /** The grain view's drag: a host gesture on OSCn_GRAIN_POSITION, or while WRITE is armed a Note
        DNA write of it (refused: the drag moves nothing). */
    void beginGrainPositionEdit();
    void setGrainPosition (float position);
    void endGrainPositionEdit();
    /** Asks for the voices' grain frames while the bay shows with ZEROZIZODA on, and lets them go
        otherwise; the panel calls it when it shows or hides. */
    void updateGrainInterest();
    bool holdsGrainInterest() const noexcept { return grainInterest; }

    /** 0 none or a host gesture, 1 a Note DNA write runs, 2 a refused write swallows the drag. */
    int getGrainPositionEditState() const noexcept { return grainPositionEditState; }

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
    static juce::String sampleInfoText (const OMBRIX::Processor::OscSampleInfo& info);

    int getOscillator() const noexcept { return oscillator; }
    const OMBRIX::Processor::OscSampleInfo& getSnapshot() const noexcept { return snapshot; }
    bool holdsSample() const noexcept { return asset != nullptr; }

    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getReplaceButton() noexcept { return replaceButton; }
    juce::TextButton& getLocateButton() noexcept { return locateButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::TextButton& getClassicButton() noexcept { return classicButton; }
    juce::TextButton& getGrainButton() noexcept { return grainButton; }
    OmbrixNoteDnaDiscreteDropdown& getModeBox() noexcept { return modeBox; }
    OmbrixNoteDnaDiscreteToggleButton& getReverseToggle() noexcept { return reverseToggle; }
    OmbrixNoteDnaPlainSlider& getRootSlider() noexcept { return rootSlider; }
    /** Knob 0 start, 1 gain, 2 loop cross-fade, 3 start variance; null until the bay is in the editor. */
    ModulatableKnob* getKnob (int index) const noexcept;
    juce::Label& getValueLabel (int index) noexcept { return knobColumns[(size_t) juce::jlimit (0, 3, index)].value; }
    juce::Label& getKnobCaption (int index) noexcept { return knobColumns[(size_t) juce::jlimit (0, 3, index)].caption; }
    ZerozIzodaView& getGrainView() noexcept { return *grainView; }
    GrainControlDeck& getGrainDeck() noexcept { return *grainDeck; }
    PitchTimeControls& getPitchTimeControls() noexcept { return *pitchTime; }
    SamplePeakCache& getPeakCache() noexcept { return peaks; }
    SampleWaveformEditor& getWaveformEditor() noexcept { return *waveform; }
    SampleOverviewStrip& getOverviewStrip() noexcept { return *strip; }
    juce::Rectangle<int> getPitchTimeBounds() const noexcept { return pitchTimeBounds; }
    /** Times the bay's own drawing was rendered into its image. */
    int getSurfaceRenders() const noexcept { return surface.getRenders(); }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

private:
    /** Gives the captions, the value labels and the root's text box the colours of the theme that
        governs the bay: they copy them when styled, so a theme applied later reaches them only here. */
    void followTheme();
    /** A knob's column: its caption, the knob once made and its value label. */
    struct KnobColumn
    {
        juce::Label caption, value;
        std::unique_ptr<ModulatableKnob> knob;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    };

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void drawMiniPeaks (juce::Graphics&, juce::Rectangle<float> band) const;
    void chooseAndLoad (bool locate);
    void updateControlStates();
    void syncMarkersToStrip();
    void refreshEngineView();
    void refreshGrainView();
    void buildControls();
    void ensureKnobs();
    void makeKnob (int index);
    bool hasEditorAncestor() const;
    void setClassicControlsVisible (bool visible);
    void layoutControlRow();
    juce::String paramId (const char* suffix) const;
    bool placeholderShown() const noexcept;
    void layoutClassic (juce::Rectangle<int> main);
    void layoutGranular (juce::Rectangle<int> main);
    std::uint64_t surfaceKey() const;
    void paintSurface (juce::Graphics&) const;
    /** The status card's shapes (texts false) or its texts. */
    void drawStatusCard (juce::Graphics&, juce::Rectangle<float>, bool texts) const;
    void drawInsetPanel (juce::Graphics&, juce::Rectangle<float>) const;
    void drawWaveRegionFrame (juce::Graphics&, juce::Rectangle<float>) const;
    juce::Colour frameColour() const;

    SampleEditorSources sources;
    juce::AudioProcessorValueTreeState& parameterState;
    const int oscillator;
    bool selected = false;

    OMBRIX::Processor::OscSampleInfo snapshot;
    std::shared_ptr<const Sampling::SampleAsset> asset;
    SamplePeakCache peaks;
    std::unique_ptr<SampleWaveformEditor> waveform;
    std::unique_ptr<SampleOverviewStrip> strip;
    mutable std::vector<PeakBucket> miniBuckets;

    std::unique_ptr<ZerozIzodaView> grainView;
    std::unique_ptr<GrainControlDeck> grainDeck;
    int grainPositionEditState = 0;
    bool grainInterest = false;

    std::unique_ptr<SampleRailLookAndFeel> look;
    std::unique_ptr<PitchTimeControls> pitchTime;
    juce::TextButton loadButton { "LOAD" }, replaceButton { "REPLACE" }, locateButton { "LOCATE" }, clearButton { "CLEAR" },
        classicButton { "CLASSIC" }, grainButton { "GRAIN" };
    OmbrixNoteDnaDiscreteDropdown modeBox;
    OmbrixNoteDnaDiscreteToggleButton reverseToggle { "FWD" };
    OmbrixNoteDnaPlainSlider rootSlider;
    juce::Label modeCaption, dirCaption, rootCaption;
    std::array<KnobColumn, 4> knobColumns;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> modeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> reverseAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rootAttachment;
    std::unique_ptr<juce::FileChooser> chooser;
    /** Classic or granular follows the engine and ZEROZIZODA parameters at once, undo and automation
        included, not at the next refresh. */
    std::vector<std::unique_ptr<juce::ParameterAttachment>> modeWatches;

    juce::Rectangle<int> statusBounds, mainBounds, waveBounds, stripBounds, controlBounds, pitchTimeBounds;
    SampleSurfaceCache surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleEditorBay)
};
} // namespace OMBRIX::UI
