/*
    OscillatorPanel: one oscillator's section of the Synth page, bound to the
    thirteen parameter ids of that oscillator (engine type, forge mode,
    wavetable table and position, wave, semitone, fine, level, unison voices,
    pulse width, unison detune, spread and blend). It knows which oscillator
    it shows from its ids; panel A is the mirror image of panel B.

    The engine bay writes the engine parameters and nothing else: the lit
    button, the controls and the views follow from the parameters, so a
    host automation or a preset load looks exactly like a click. Parameter
    callbacks may come from any thread; off the message thread they only
    set dirty bits that the 30 Hz tick picks up.
*/
#pragma once

#include "platform/MessageThreadId.h"
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "engine/forge/RdnaPreviewService.h"
#include "ui/oscillators/EngineBayLookAndFeel.h"
#include "ui/oscillators/ForgeLiveToggle.h"
#include "ui/oscillators/ForgeLiveWarpedPreview.h"
#include "ui/oscillators/OscillatorEngineViews.h"
#include "ui/oscillators/OscillatorPanelSources.h"
#include "ui/oscillators/SampleMenu.h"
#include "ui/oscillators/UnisonModeStrip.h"
#include "ui/oscillators/UnisonModeStripLookAndFeel.h"
#include "ui/oscillators/VisualiserModes.h"
#include "ui/oscillators/WavetableMenuLookAndFeel.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <atomic>
#include <memory>

namespace OMBRIX::Processor
{
class WavetableAtlasSource;
struct OscSampleInfo;
} // namespace OMBRIX::Processor

namespace ombrix::ui
{
class WavetableAtlasHost;
}

namespace obfl::ui
{
class ForgeLiveTerrainView;
}

namespace OMBRIX::UI
{
struct ThemeEntry;
class AdvancedOverlayLayer;
class AlienCompassViz;
class HyperUnisonViz;
class MandalaVisualizer;
class ModulatableKnob;
class PitchTimePopup;
class PrismOrreryHybrid;
class RdVisualFeed;
class SampleHexWaveformComponent;
class VaWaveformDisplay;
class WavetableVisualizer;

/** The Semi knob's readout: the nearest whole semitone (halves to even), signed when above 0. */
juce::String formatSemitones (double value);

class OscillatorPanel : public PanelBase,
                        private juce::AudioProcessorValueTreeState::Listener,
                        private juce::Button::Listener,
                        private juce::ValueTree::Listener,
                        private juce::ChangeListener,
                        public juce::FileDragAndDropTarget
{
public:
    /** The thirteen ids, in the order above. */
    using ParameterIds = std::array<juce::String, 13>;

    enum BayButton
    {
        bayVirtualAnalog,
        bayWavetable,
        bayForge,
        baySample
    };

    OscillatorPanel (const OscillatorPanelSources& sources, EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState,
                     SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                     ButtonAttachmentList& buttonAttachments, const ParameterIds& parameterIds, ActivityClock& activity);
    ~OscillatorPanel() override;

    /** 1 or 2, from the ids' "OSC1_" or "OSC2_" prefix. */
    int getOscillator() const noexcept { return oscillator; }
    const ParameterIds& getParameterIds() const noexcept { return ids; }
    /** The unison voices slider (1 to 16). */
    OmbrixNoteDnaPlainSlider& getVoicesSlider() noexcept { return voices; }

    /** Takes the theme into the panel, its controls and its visualisers. */
    void applyTheme (const ThemeEntry& entry);

    /** Stops the timer and detaches the panel from its views, the parameter state and the processor
        before it is deleted; runs once. Later callbacks do nothing. */
    void prepareForDestruction();

    //==============================================================================
    OscillatorEngine getEffectiveEngine() const;
    int getVisualiserMode() const;
    bool isAtlasOn() const noexcept { return atlasPrototypeEnabled; }
    int getAtlasCameraOverride() const noexcept { return atlasCameraOverride; }
    /** A Forge oscillator that is live with a known engine: its terrain replaces the visualisers. */
    bool isForgeLiveTerrainShown() const;
    /** False for the virtual-analog engine only. */
    bool isAtlasAllowedForEngine() const;

    /** Shows and hides the controls and views for the engine, the mode and the atlas; with fadeModeViews
        (a change of the visualiser mode alone) the overlay fades in or out over kModeFadeMs. */
    void updateEngineDependentControls (bool fadeModeViews = false);
    static constexpr int kModeFadeMs = 200;
    /** Lights the bay button of the effective engine, without notification. */
    void syncEngineBayButtons();

    /** Applies what parameter callbacks from other threads left for the message thread. */
    void applyPendingParameterChanges();

    /** The load button's chooser result: adds the file as a user wavetable and selects it; a file that
        is no wavetable shows "Wavetable Load Failed" and changes nothing. */
    void handleUserWavetableChosen (const juce::File& file);

    /** Rebuilds the Forge Library box and the wavetable box from the processor, silently. */
    void rebuildSourceMenus();
    /** The wavetable box's choice: a slot that is not there, missing or cannot be selected puts the box back
        on the last accepted slot and changes nothing. A file not decoded yet is taken and decoded on a worker. */
    void handleWavetableChosen (int itemId);
    /** Dims the wavetable box, with a tooltip that says so, while the chosen table waits for its decode or a
        Mutate table for the oscillator is being built. */
    void showPendingTable();
    /** The two source boxes' tooltips: a pending table says so; otherwise a name the box shortens is named whole. */
    void refreshSourceTooltips();
    /** The Forge Library box's choice: loads recipe itemId (1-based) and remembers its file name once it loaded. */
    void handleRecipeChosen (int itemId);

    /** The sample menu, for the sample as it is now, and its result for the file path the menu was built
        with. Load, convert, reveal and the rest act only while they still can. */
    SampleMenuState readSampleMenuState() const;
    /** Copies the sample's state into the sample box: its label, items and tooltip. */
    void refreshSampleState();
    /** Switches the oscillator to the Sample engine; false when it cannot be. */
    bool ensureSampleEngine();
    void showSampleMenu();
    void handleSampleMenuResult (int itemId, const juce::String& path);

    /** The sample view's taps: the sample mode cycles 0, 1, 2, 0 and reverse flips, each as one gesture
        on the parameter or, while Note DNA WRITE targets a note, as the note's lock. */
    void cycleSampleMode();
    void toggleSampleReverse();
    /** A marker drag (kind 1 start, 2 end, 3 loop start, 4 loop end): one gesture from start to end;
        each move is clamped to 0..1 and sent only when it moves the value by 5e-5 or more. */
    void beginSampleMarkerEdit (int kind);
    void moveSampleMarker (int kind, float value);
    void endSampleMarkerEdit (int kind);
    /** Opens the pitch/time popup over the whole editor beside the sample view, replacing one already
        open; nothing without an editor among the parents or without a sample view. */
    void showPitchTimePopup();
    /** The open (or closed but not yet released) pitch/time popup, or null. */
    PitchTimePopup* getPitchTimePopup() const noexcept { return pitchTimePopup.get(); }
    /** A dropped or chosen file that is no sample: reported as the oscillator's sample error. */
    void reportUnsupportedSampleFile (const juce::File& file);

    /** The sample view's engine hexagons: classic sample playback or ZEROZIZODA; false when the
        oscillator cannot switch to the Sample engine. */
    bool selectClassicSample();
    bool selectZerozizoda();
    /** The grain taps (direction 0..3 cycling, freeze flipping) and the grain position drag. */
    void cycleGrainDirection();
    void toggleGrainFreeze();
    void beginGrainPositionEdit();
    void moveGrainPosition (float value);
    void endGrainPositionEdit();
    /** Feeds the grain display and keeps the voices' grain telemetry on only while it shows. */
    void refreshGrainState();
    /** "OSCn_GRAIN_" + suffix. */
    juce::String getGrainParameterId (const juce::String& suffix) const;

    /** The mode button's menu and its result. */
    juce::PopupMenu makeVisualiserMenu() const;
    void handleVisualiserMenuResult (int itemId);
    /** The mode button's click with the modifiers held: none opens the menu, Shift flips the atlas,
        Alt flips the atlas camera (switching the atlas on and selecting mode 3 when it goes to True
        Isometric). */
    void handleModeButtonClick (bool shift, bool alt);

    /** The right-click menu: the overlay's optional layers and the unison mode. */
    juce::PopupMenu makeVisualOptionsMenu() const;
    void handleVisualOptionsResult (int itemId);

    /** The LIVE click: asks the coordinator for the other live state; a switch on puts the Forge page
        into its live view on this oscillator. */
    void onForgeLiveToggleClicked();
    /** The Diver Uror engine box's choice (item id = catalogue index + 1). */
    void onForgeLiveEngineChosen();
    /** Mirrors the oscillator's live state, engine and position control in the LIVE controls. */
    void refreshForgeLiveControls();
    /** Requests previews (every third call while the terrain shows) and shows the newest, warped. */
    void updateForgeLiveTerrain();

    /** The 30 Hz step on the activity clock: applies pending changes, copies the display frame and feeds
        the visible views; at rest, every kRestPollMs, only what changes without activity (a table or
        sample that finished loading, the live state) is looked at, and no view is fed. */
    void timerCallback();
    static constexpr int kFeedIntervalMs = 33, kRestPollMs = 250;

    //==============================================================================
    juce::ToggleButton& getBayButton (int index) noexcept { return bay[(size_t) juce::jlimit (0, 3, index)]; }
    VisualiserModeButton& getModeButton() noexcept { return modeButton; }
    juce::ToggleButton& getKnobLabelsToggle() noexcept { return labelsToggle; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    OmbrixNoteDnaDiscreteComboBox& getWaveBox() noexcept { return waveBox; }
    juce::ComboBox& getWavetableBox() noexcept { return wavetableBox; }
    juce::ComboBox& getForgeLibraryBox() noexcept { return forgeLibraryBox; }
    juce::ComboBox& getSampleBox() noexcept { return sampleBox; }
    UnisonModeStrip& getUnisonStrip() noexcept { return unisonStrip; }
    juce::Label& getUnisonLabel() noexcept { return unisonLabel; }
    /** The "UNISON: " bubble, once a user change on the strip showed it. */
    juce::BubbleMessageComponent* getUnisonBubble() const noexcept { return unisonBubble.get(); }
    /** The strip's value change: names the mode in a bubble when the user made it. */
    void showUnisonBubble();
    ModulatableKnob& getSemitoneKnob() const noexcept { return *semitone; }
    ModulatableKnob& getWavetablePositionKnob() const noexcept { return *wavetablePosition; }
    ModulatableKnob& getPulseWidthKnob() const noexcept { return *pulseWidth; }
    juce::Label& getSemitoneLabel() noexcept { return semitoneLabel; }
    juce::Label& getPulseWidthLabel() noexcept { return pulseWidthLabel; }
    juce::Label& getFineLabel() noexcept { return fineLabel; }
    VaWaveformDisplay& getVaDisplay() const noexcept { return *vaDisplay; }
    WavetableVisualizer& getWavetableDisplay() const noexcept { return *wavetableDisplay; }
    MandalaVisualizer& getMandala() const noexcept { return *mandala; }
    SampleHexWaveformComponent& getSampleView() const noexcept { return *sampleView; }
    AdvancedOverlayLayer& getOverlay() const noexcept { return *overlay; }
    PrismOrreryHybrid& getHybrid() const noexcept { return *hybrid; }
    AlienCompassViz& getCompass() const noexcept { return *compass; }
    /** The key-flash gain the visual feed applies: 1.7 while "Boost key flashes" is on. */
    float getKeyFlashGain() const noexcept;
    HyperUnisonViz& getHyperCore() const noexcept { return *hyperCore; }
    ForgeLiveToggle& getForgeLiveToggle() noexcept { return forgeLiveToggle; }
    juce::ComboBox& getForgeLiveEngineBox() noexcept { return forgeLiveEngineBox; }
    ModulatableKnob& getForgeLivePositionKnob() const noexcept { return *forgeLivePosition; }
    obfl::ui::ForgeLiveTerrainView& getForgeLiveTerrain() const noexcept { return *forgeLiveTerrain; }

    void resized() override;
    /** A right click opens the visual options; in the sample engine the visualiser area keeps it for
        the sample's own menu. */
    void mouseDown (const juce::MouseEvent&) override;
    /** A double click in the visualiser area opens the sample editor (sample engine) or the R&D page. */
    void mouseDoubleClick (const juce::MouseEvent&) override;

    /** Files dragged over the panel: interesting when one is an existing file. A drop on the central views
        loads the first sample file it holds, or reports the first other file as unsupported. */
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    bool isDropOnCentralView (int x, int y) const;

private:
    enum PendingChange : std::uint32_t
    {
        waveChanged = 1u << 0,
        engineChanged = 1u << 1,
        modeChanged = 1u << 2
    };

    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void buttonClicked (juce::Button*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;
    void valueTreeRedirected (juce::ValueTree&) override;
    /** Any change below the state tree may be one of the oscillator's Realtime DNA slot. */
    void forgeLiveSlotMayHaveChanged() noexcept;
    /** The processor's change broadcast: the menus and the panel are refreshed on a later message. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::Identifier rememberedRecipeProperty() const;

    // The constructor's steps, in the order the children stack.
    /** The visualisers, the sample view over them and the atlas host, in the mode the sound was saved with. */
    void makeVisualiserViews();
    /** The VA/WT/FORGE/SMP bay and the Adv button. */
    void makeEngineBay (juce::Colour secondaryText);
    /** The position knobs of the wavetable, the sample and the grains, the wave box and the source menus. */
    void makeSourceControls();
    /** The unison mode strip and the voices slider. */
    void makeUnisonControls();
    /** Semi, Fine, Volume, PW and the unison knobs. */
    void makePitchAndUnisonKnobs();
    /** Diver Uror's LIVE toggle, engine box, position knob and terrain. */
    void makeForgeLiveControls();
    /** The load button and the labels toggle. */
    void makeToolButtons (juce::Colour secondaryText);
    std::unique_ptr<ModulatableKnob> makeKnob (juce::Label& label, const juce::String& parameterId, const juce::String& labelText,
                                               const juce::String& modulationName, const juce::String& tooltip, int destination,
                                               int grain = 0);
    void onBayClicked (int index);
    void launchLoadChooser();
    void launchLocateChooser();
    void showVisualiserMenu();
    bool hitsVisualiser (const juce::MouseEvent&) const;
    void setAtlasPrototypeEnabled (bool on);
    void readAtlasProperties();
    /** The atlas host for this oscillator, attached to the hybrid as the standard host at 30 Hz. */
    void makeAtlasHost();
    /** Hands the atlas settings to the host and lets it show or hide the hybrid's atlas. */
    void forwardAtlasSettings();
    void setVisualiserMode (int mode);
    void updateVisualizerButton();
    void updateKnobLabelVisibility();
    void applyControlPalette (const SkinPalette& palette);
    void applyVisualizerPalette (const SkinPalette& palette);
    juce::Array<juce::Component*> getVisualiserViews() const;
    void fadeOverlay (bool show);
    void bindSampleView();
    void refreshSampleView (const OMBRIX::Processor::OscSampleInfo& info);
    juce::String markerParameterId (int kind) const;
    /** A drag of a continuous parameter: begins the note's lock edit when Note DNA takes it (1) or refuses
        it (2), else the parameter's gesture (0); returns that mode, which the end takes. */
    int beginContinuousEdit (const juce::String& id, const juce::String& gestureName);
    void endContinuousEdit (const juce::String& id, int mode);
    bool selectEngineVariant (int zerozizoda);
    /** One tap on a discrete parameter: the note's lock (next of its current value) while Note DNA takes
        the gesture, else plainEdit; returns the gesture's begin result (0 plain, 1 written, 2 refused). */
    int runNoteDnaTap (const juce::String& id, const juce::String& gestureName, juce::Component& writer,
                       const std::function<int (int)>& next, const std::function<void()>& plainEdit);

    const OscillatorPanelSources sources;
    EditorServices& editor;
    ActivityClock& activity;
    ActivityClock::Subscription feed;
    ParameterIds ids;
    int oscillator = 1;
    juce::String prefix, forgeModeId, zerozizodaId;
    /** The raw values the frames read, looked up by name once: a tree's parameters are fixed. */
    const std::atomic<float>* engineTypeValue = nullptr;
    const std::atomic<float>* forgeModeValue = nullptr;
    const std::atomic<float>* visualiserModeValue = nullptr;
    const std::atomic<float>* grainsValue = nullptr;
    const std::atomic<float>* wavetablePositionValue = nullptr;
    std::atomic<bool> destroying { false };
    std::atomic<std::uint32_t> pendingChanges { 0 };
    const OMBRIX::Platform::MessageThreadId messageThread; ///< parameter callbacks ask it without a lock

    // The looks outlive every control (declared first); the destructor still detaches them first.
    HexagonalToggleLookAndFeel hexLook;
    IconicHexLookAndFeel iconLook;
    EngineBayLookAndFeel bayLook;
    WavetableMenuLookAndFeel menuLook;
    UnisonModeStripLookAndFeel stripLook;
    SkinPalette palette;

    std::array<juce::ToggleButton, 4> bay;
    juce::Label semitoneLabel, wavetablePositionLabel, sampleStartLabel, grainPositionLabel, fineLabel, levelLabel, pulseWidthLabel,
        detuneLabel, spreadLabel, blendLabel, driftLabel, voicesLabel, unisonLabel;
    std::unique_ptr<ModulatableKnob> semitone, wavetablePosition, sampleStart, grainPosition, fine, level, pulseWidth, detune, spread,
        blend, drift;
    OmbrixNoteDnaPlainSlider voices;
    OmbrixPlainSliderReadoutAdapter voicesReadout; ///< the voices' value card and right-click menu with MIDI learn
    OmbrixNoteDnaDiscreteComboBox waveBox;
    juce::ComboBox wavetableBox, forgeLibraryBox, sampleBox;
    juce::String sampleBoxPath; ///< the sample path the sample box's items were built for
    int lastAcceptedWavetableId = 1;
    UnisonModeStrip unisonStrip { activity };
    std::unique_ptr<juce::BubbleMessageComponent> unisonBubble;
    juce::TextButton loadButton;
    juce::ToggleButton labelsToggle;
    VisualiserModeButton modeButton;
    bool showKnobLabels = true;
    /** FM constellation, warp ring, mutate ring, unison swarm, LFO trails; not saved. */
    std::array<bool, 5> overlayLayers { true, true, true, true, true };
    /** Not saved either: every new panel starts with the feed's plain gain. */
    bool boostKeyFlashes = false;

    std::unique_ptr<VaWaveformDisplay> vaDisplay;
    std::unique_ptr<WavetableVisualizer> wavetableDisplay;
    std::unique_ptr<MandalaVisualizer> mandala;
    std::unique_ptr<AdvancedOverlayLayer> overlay;
    std::unique_ptr<PrismOrreryHybrid> hybrid;
    std::unique_ptr<AlienCompassViz> compass;
    std::unique_ptr<HyperUnisonViz> hyperCore;
    juce::ComponentAnimator overlayFader;
    std::unique_ptr<SampleHexWaveformComponent> sampleView;
    int markerEditMode = 0; ///< 0 parameter, 1 Note DNA write, 2 Note DNA refused
    std::unique_ptr<PitchTimePopup> pitchTimePopup;
    int grainPositionEditMode = 0; ///< as markerEditMode

    ForgeLiveToggle forgeLiveToggle;
    juce::ComboBox forgeLiveEngineBox;
    juce::Label forgeLivePositionLabel;
    std::unique_ptr<ModulatableKnob> forgeLivePosition;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> forgeLivePositionAttachment;
    int forgeLivePositionControlIndex = -1;
    juce::String forgeLivePositionControlId;
    juce::String forgeLiveShownState;                ///< live flag and engine id the LIVE controls were last refreshed for
    std::atomic<bool> forgeLiveSlotChanged { true }; ///< the state tree changed since the frame last compared them
    std::unique_ptr<obfl::ui::ForgeLiveTerrainView> forgeLiveTerrain;
    obfl::RdnaPreviewResult forgeLivePreview;
    obfl::RdnaPreviewLastSent forgeLiveLastSent;
    obfl::ui::ForgeLiveWarpedPreview forgeLiveWarped;
    int forgeLiveRequestTicks = 0;
    std::uint64_t forgeLiveShownVersion = 0;

    juce::AudioBuffer<float> displayFrame { 1, 256 };
    std::unique_ptr<RdVisualFeed> visualFeed;
    std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource> atlasSource;
    std::unique_ptr<ombrix::ui::WavetableAtlasHost> atlasHost; ///< feeds the hybrid's atlas while it shows
    bool atlasPrototypeEnabled = false, atlasAnalyzerAids = false;
    int atlasCameraOverride = 0;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorPanel)
};
} // namespace OMBRIX::UI
