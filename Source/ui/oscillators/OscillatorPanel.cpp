/*
 * Builds one oscillator's panel and keeps its knobs, menus and hexagon views in step with the
 * parameters, the state tree and the skin. Parameter changes gather as bits in a mask that the
 * message thread drains, while changes in the tree's children only raise a flag for the next feed
 * tick. Both lead to updateEngineDependentControls, which applies the engine's view rules to the
 * controls. The same tick then carries the current table and telemetry to the views that are
 * visible. Callbacks count on the controls existing, so listening begins last in the constructor
 * and ends first in prepareForDestruction.
 */
#include "ui/atlas/WavetableAtlasHost.h"
#include "engine/OscillatorNumbering.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/oscillators/OscillatorPanel.h"

#include "ui/controls/ParameterValueFormatting.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/wavetables/WavetableAtlasSource.h"
#include "processor/wavetables/WavetableSelection.h"
#include "ui/common/Fonts.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/HyperUnisonViz.h"
#include "ui/sampleeditor/PitchTimePopup.h"
#include "ui/visualisers/AdvancedOverlayLayer.h"
#include "ui/visualisers/AlienCompassViz.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/PrismOrreryHybrid.h"
#include "ui/visualisers/RdVisualFeed.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"
#include "ui/visualisers/VaWaveformDisplay.h"
#include "ui/visualisers/WavetableVisualizer.h"

namespace OMBRIX::UI
{
namespace
{
// Item ids of the right-click menu. Layers start at 10 and the seven unison modes take 100 to 106;
// handleVisualOptionsResult tells them apart by subtracting the first id, so the ranges must not
// meet. Id 0 stays free because JUCE returns it for a dismissed menu.
constexpr int kBoostKeyFlashesItem = 1, kFirstLayerItem = 10, kFirstUnisonModeItem = 100;
constexpr float kBoostedKeyFlashGain = 1.7f;
// Indexed in step with overlayLayers: the menu loops over that array, so a layer added there needs
// a name here as well.
const char* const kLayerNames[] = { "Show FM constellation", "Show warp ring", "Show mutate ring", "Show unison swarm", "Show LFO trails" };
// The position of a name is the choice index written to UNISON_MODE, so reordering the names would
// select other modes.
const char* const kUnisonModeNames[] = { "Classic (Linear)", "Hyper (Super-Saw)", "Diffused (Gaussian)", "Binaural (Wide)",
                                         "Chaos (Random)", "Shadow (Octaves)", "Fifth (Power)" };

// These three settings live as properties of the state tree and not as parameters, so they travel
// with the saved state but the host cannot automate them.
const juce::Identifier kAtlasEnabled ("ui.atlasPrototypeEnabled");
const juce::Identifier kAtlasAids ("ui.atlasAnalyzerAidsEnabled");
const juce::Identifier kAtlasCamera ("ui.atlasCameraOverride");
constexpr const char* kModeId = "VISUALIZATION_MODE";

/** A user's write: one gesture, a choice by index (which notifies only when it changes), any other
    parameter by its normalised value. */
void writeParameter (juce::RangedAudioParameter* parameter, float value, bool byIndex)
{
    if (parameter == nullptr)
        return;
    // With byIndex the value is a plain index: 1.0f picks the second choice, and a parameter that
    // is no choice has it converted to 0..1 first. Without byIndex the caller must pass a value
    // already in 0..1, as the forge mode's 0.0f and 1.0f are.
    parameter->beginChangeGesture();
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter); choice != nullptr && byIndex)
        *choice = (int) value;
    else
        parameter->setValueNotifyingHost (byIndex ? parameter->convertTo0to1 (value) : value);
    parameter->endChangeGesture();
}

// The pointer is null when the state knows no parameter of that id, and then the fallback counts.
// The cast cuts off the fraction and does not round.
int rawInt (const std::atomic<float>* raw, int fallback) { return raw != nullptr ? (int) raw->load() : fallback; }

int rawInt (const juce::AudioProcessorValueTreeState& state, const juce::String& id, int fallback)
{
    return rawInt (state.getRawParameterValue (id), fallback);
}

/** Reference coordinates are panel B's; panel A is its mirror image across the panel's width. */
struct MirroredLayout
{
    int width;
    bool mirrored;

    // The distance to the left edge becomes the distance to the right edge. For a knob 49 wide
    // centred on 52, centre() passes left = 52 - 24 = 28; in a panel 220 wide the mirrored left is
    // 220 - 49 - 28 = 143.
    int x (int left, int w) const noexcept { return mirrored ? width - w - left : left; }
    void centre (juce::Component& c, int cx, int cy, int w, int h) const { c.setBounds (x (cx - w / 2, w), cy - h / 2, w, h); }
};
} // namespace

// Text of the Semi knob: 3.5 gives "+4 st", 2.5 gives "+2 st" and -0.4 gives "0 st", since the
// sign is chosen after rounding. NaN and infinity read as 0, because converting them to int would
// be undefined.
juce::String formatSemitones (double value)
{
    const auto n = std::isfinite (value) ? (int) std::nearbyint (value) : 0; // the default rounding mode: halves to even
    return (n > 0 ? "+" + juce::String (n) : juce::String (n)) + " st";
}

//==============================================================================
OscillatorPanel::OscillatorPanel (const OscillatorPanelSources& s, EditorServices& e, juce::AudioProcessorValueTreeState& state,
                                  SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                  const ParameterIds& parameterIds, ActivityClock& clock)
    : PanelBase (state, sliders, comboBoxes, buttons), sources (s), editor (e), activity (clock), ids (parameterIds),
      oscillator (parameterIds[0] == "OSC2_ENGINE_TYPE" ? 2 : 1)
{
    // Ids that are not in the ids array are built from this prefix, so it has to be set before the
    // first control is made.
    prefix = "OSC" + juce::String (oscillator) + "_";
    forgeModeId = ids[1];
    zerozizodaId = prefix + "ZEROZIZODA_ENABLE";
    // The state owns these atomics for as long as its parameters exist. Keeping the pointers
    // spares the tick a lookup by id, and the readers supply a fallback for a null one.
    engineTypeValue = state.getRawParameterValue (ids[0]);
    forgeModeValue = state.getRawParameterValue (forgeModeId);
    visualiserModeValue = state.getRawParameterValue (kModeId);
    grainsValue = state.getRawParameterValue (zerozizodaId);
    wavetablePositionValue = state.getRawParameterValue (prefix + "WT_POSITION");

    // The views come first for two reasons: children added later lie in front, so the controls end
    // up over the views, and the steps below already use some of them, as makeEngineBay does with
    // vaDisplay.
    makeVisualiserViews();

    palette = getSkinPaletteFor (editor.getActiveTheme());
    const auto secondaryText = palette.isLight() ? palette.controls.textTertiary : juce::Colours::grey;

    makeEngineBay (secondaryText);
    makeSourceControls();
    makeUnisonControls();
    makePitchAndUnisonKnobs();
    makeForgeLiveControls();
    makeToolButtons (secondaryText);

    // The palettes reach into the views, the bay, the live toggle and the terrain, so this must
    // follow all the make steps; the terrain pointer is still null before makeForgeLiveControls.
    applyControlPalette (palette);
    applyVisualizerPalette (palette);
    updateEngineDependentControls();
    syncEngineBayButtons();

    // Listening starts once every control exists: a change may arrive at once.
    for (const auto& id : { ids[4], ids[0], forgeModeId, juce::String (kModeId), zerozizodaId })
        state.addParameterListener (id, this);
    // A ValueTree keeps its listeners per tree object, so prepareForDestruction must remove the
    // panel from this same member and not from a copy of the tree.
    state.state.addListener (this);
    sources.changes.addChangeListener (this);
    // The subscription comes last because its tick dereferences the views and the Atlas host
    // without testing them.
    feed = activity.subscribe (
        *this, kFeedIntervalMs, [this]
        { timerCallback(); },
        kRestPollMs);
}

void OscillatorPanel::makeVisualiserViews()
{
    // Views, in their stacking order; they take no clicks of their own.
    vaDisplay = std::make_unique<VaWaveformDisplay>();
    wavetableDisplay = std::make_unique<WavetableVisualizer>();
    mandala = std::make_unique<MandalaVisualizer> (activity);
    overlay = std::make_unique<AdvancedOverlayLayer> (activity);
    hybrid = std::make_unique<PrismOrreryHybrid> (activity);
    compass = std::make_unique<AlienCompassViz> (activity);
    hyperCore = std::make_unique<HyperUnisonViz> (activity);
    visualFeed = std::make_unique<RdVisualFeed> (oscillator);
    // The views start hidden, and updateEngineDependentControls decides later which of them show.
    // The order of this list becomes the order of the children, from back to front.
    for (auto* view : getVisualiserViews())
    {
        addChildComponent (view);
        view->setInterceptsMouseClicks (false, false);
    }
    vaDisplay->setVisible (true);
    // The sample view lies over the other views and takes its own clicks and drops.
    sampleView = std::make_unique<SampleHexWaveformComponent> (oscillator);
    // The sample view is not part of getVisualiserViews, so its bounds, its visibility and its
    // exemption from image caching are each handled separately.
    addChildComponent (*sampleView);
    bindSampleView();
    readAtlasProperties();
    makeAtlasHost();

    // The mode the sound was saved with decides what shows first.
    const auto mode = getVisualiserMode();
    // The overlay has a component alpha, which the fader animates, and an opacity of its own. Both
    // start at their end values so that a saved mode 1 or 2 shows without a fade. Style 1 belongs
    // to mode 2.
    overlay->setAlpha (mode == 1 || mode == 2 ? 1.0f : 0.0f);
    overlay->setOpacity (mode == 1 || mode == 2 ? 1.0f : 0.0f);
    overlay->setStyle (mode == 2 ? 1 : 0);
    overlay->setLayerSwitches (overlayLayers);
}

void OscillatorPanel::makeEngineBay (juce::Colour secondaryText)
{
    const auto b = oscillator == 2;
    // The order follows OscillatorEngine, because syncEngineBayButtons uses the enum's value as
    // the index into the bay; applyControlPalette lists its accents in the same order.
    static constexpr const char* bayTexts[] = { "VA", "WT", "FORGE", "SMP" };
    static constexpr const char* bayTips[] = { "Virtual Analog: Classic waveforms", "Wavetable: Scannable tables", "Forge: Procedural generation",
                                               "Sample domain: Classic Sample or ZEROZIZODA" };
    for (size_t i = 0; i < bay.size(); ++i)
    {
        auto& button = bay[i];
        button.setButtonText (bayTexts[i]);
        addAndMakeVisible (button);
        button.addListener (this);
        button.setLookAndFeel (&bayLook);
        // A click changes the light before any parameter is written. syncEngineBayButtons
        // afterwards sets the light from the parameters, so a switch that did not happen does not
        // leave the wrong button lit.
        button.setClickingTogglesState (true);
        button.setRadioGroupId (b ? 200 : 100);
        button.setColour (juce::ToggleButton::tickDisabledColourId, secondaryText);
        button.setTooltip (bayTips[i]);
    }

    // Later shapes arrive through the parameter listener, which reports only changes, so the
    // display is given its first shape here. The parameter's own value is normalised and has to be
    // converted back to an index.
    if (auto* wave = parameterState.getParameter (ids[4]))
        vaDisplay->setWaveShape ((int) wave->convertFrom0to1 (wave->getValue()));

    addAndMakeVisible (modeButton);
    modeButton.addListener (this);
    modeButton.setButtonText ("Adv");
    modeButton.setLookAndFeel (&hexLook);
    // The button opens a menu or switches the Atlas and has no on state of its own;
    // handleModeButtonClick clears the toggle state as well.
    modeButton.setClickingTogglesState (false);
    modeButton.setColour (juce::ToggleButton::tickDisabledColourId, secondaryText);
}

void OscillatorPanel::makeSourceControls()
{
    const auto name = "Osc" + juce::String (oscillator) + " ";
    const auto b = oscillator == 2;
    // Knobs, each with its label, attachment and modulation destination.
    wavetablePosition = makeKnob (wavetablePositionLabel, ids[3], "WT Pos", name + "WT Position", "Wavetable Position", b ? 34 : 33);
    sampleStart = makeKnob (sampleStartLabel, prefix + "SAMPLE_START", "Start", name + "Sample Start", "Sample Start (latched at note-on)",
                            b ? 185 : 183);
    // The grain knob passes 0 as its destination and names its target through the separate grain
    // argument, 10 for oscillator 2 and 1 for oscillator 1.
    grainPosition = makeKnob (grainPositionLabel, prefix + "GRAIN_POSITION", "Position", name + "Grain Position", "Grain Position", 0, b ? 10 : 1);
    grainPosition->setTextFromValueFunction ([] (float v)
                                             { return formatNumber (v * 100.0, 1) + "%"; });
    for (auto* hidden : { static_cast<juce::Component*> (sampleStart.get()), static_cast<juce::Component*> (&sampleStartLabel),
                          static_cast<juce::Component*> (grainPosition.get()), static_cast<juce::Component*> (&grainPositionLabel) })
        hidden->setVisible (false);

    addAndMakeVisible (waveBox);
    // The items must be there before the attachment is made, because it selects the parameter's
    // current entry at once and works out the entry from the number of items. Ids begin at 1 since
    // JUCE keeps 0 for no selection.
    waveBox.addItemList ({ "Saw", "Square", "Sine", "Triangle" }, 1);
    comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameterState, ids[4], waveBox));
    waveBox.bind (sources.noteDna, parameterState, ids[4]);
    waveBox.setTooltip ("Select Base Waveform");

    for (auto* box : { &wavetableBox, &forgeLibraryBox, &sampleBox })
    {
        addChildComponent (*box);
        box->setLookAndFeel (&menuLook);
    }
    sampleBox.onChange = [this]
    {
        const auto id = sampleBox.getSelectedId();
        // The box serves as a menu of actions, so nothing stays selected and the same entry can be
        // chosen twice in a row. The id is read before the reset, and the silent reset keeps this
        // handler from running again.
        sampleBox.setSelectedId (0, juce::dontSendNotification);
        handleSampleMenuResult (id, sampleBoxPath);
    };
    wavetableBox.setTooltip ("Select Wavetable");
    wavetableBox.onChange = [this]
    { handleWavetableChosen (wavetableBox.getSelectedId()); };
    forgeLibraryBox.onChange = [this]
    { handleRecipeChosen (forgeLibraryBox.getSelectedId()); };
    rebuildSourceMenus();
    if (forgeLibraryBox.getNumItems() == 0)
        forgeLibraryBox.setTextWhenNothingSelected ("No User Presets");
}

void OscillatorPanel::makeUnisonControls()
{
    const auto unisonModeId = prefix + "UNISON_MODE";
    addAndMakeVisible (unisonStrip);
    unisonStrip.setLookAndFeel (&stripLook);
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, unisonModeId, unisonStrip));
    unisonStrip.bind (sources.noteDna, &parameterState, unisonModeId);
    unisonStrip.onValueChange = [this]
    { showUnisonBubble(); };
    addAndMakeVisible (unisonLabel);
    styleControlLabel (unisonLabel, "Unison");
    unisonLabel.setInterceptsMouseClicks (false, false);

    addSlider (voices, voicesLabel, "Voices", false, ids[8].toRawUTF8());
    voices.setTooltip ("Unison Voices (1-16)");
    voicesReadout.attach (voices, &editor.getPopupHost(), &parameterState, ids[8], "Osc" + juce::String (oscillator) + " Unison Voices",
                          juce::Colour (OmbrixPlainSliderReadoutAdapter::kDefaultAccent));
    voicesReadout.setMidiLearnManager (&editor.getKnobServices().midiLearn);
    voicesReadout.bindNoteDna (sources.noteDna);
    voices.onValueChange = [this]
    { unisonStrip.setVoiceCount ((int) std::lround (voices.getValue())); };
    // onValueChange reports only later changes, so the strip gets its starting voice count here,
    // after the slider has been set up.
    unisonStrip.setVoiceCount ((int) std::lround (voices.getValue()));
}

void OscillatorPanel::makePitchAndUnisonKnobs()
{
    const auto name = "Osc" + juce::String (oscillator) + " ";
    const auto b = oscillator == 2;
    // The readout mode at construction decides: Native shows its own card (no tooltip), Legacy
    // JUCE's popup while dragging, Off neither.
    const auto readout = OmbrixNativeReadoutOverlay::readoutMode;
    semitone = makeKnob (semitoneLabel, ids[5], "Semi", name + "Semi",
                         readout == ReadoutMode::Native ? juce::String() : juce::String ("Coarse Pitch (+/- 48 Semitones)"), b ? 3 : 2);
    // JUCE needs a parent for the value popup only in Legacy mode; the other readout modes turn
    // the popup off and pass null.
    semitone->setPopupDisplayEnabled (readout == ReadoutMode::Legacy, false, readout == ReadoutMode::Legacy ? this : nullptr, 2000);
    semitone->setNumDecimalPlacesToDisplay (0);
    semitone->setTextFromValueFunction ([] (float v)
                                        { return formatSemitones (v); });
    fine = makeKnob (fineLabel, ids[6], "Fine", name + "Fine", "Fine Pitch (Cents)", b ? 6 : 5);
    level = makeKnob (levelLabel, ids[7], "Volume", name + "Level", "Oscillator Volume", b ? 22 : 21);
    pulseWidth = makeKnob (pulseWidthLabel, ids[9], "PW", name + "PW", "Pulse Width", b ? 17 : 16);
    detune = makeKnob (detuneLabel, ids[10], "Detune", name + "Detune", "Unison Detune Amount", b ? 25 : 23);
    spread = makeKnob (spreadLabel, ids[11], "Spread", name + "Spread", "Unison Stereo Spread", b ? 26 : 24);
    blend = makeKnob (blendLabel, ids[12], "Blend", name + "Blend", "Unison Blend (Center vs Side)", b ? 30 : 27);
    drift = makeKnob (driftLabel, prefix + "UNISON_DRIFT", "Drift", name + "Drift", "Analog Drift Simulation", b ? 32 : 29);
}

void OscillatorPanel::makeForgeLiveControls()
{
    const auto b = oscillator == 2;
    // Diver Uror: the LIVE toggle, its engine box and position knob, and the terrain the hybrid shows.
    forgeLivePosition = std::make_unique<ModulatableKnob> (parameterState, 0, -1, juce::String(), juce::String(), 0);
    // This knob is made without makeKnob because it has no fixed parameter to attach. It stays
    // disabled while forgeLivePositionControlId is empty, even when the rules show it.
    addChildComponent (*forgeLivePosition);
    addChildComponent (forgeLivePositionLabel);
    styleControlSlider (*forgeLivePosition, false);
    styleControlLabel (forgeLivePositionLabel, "Position");
    forgeLivePosition->setTooltip ("Live engine Position (Realtime DNA)");
    addChildComponent (forgeLiveToggle);
    forgeLiveToggle.onClick = [this]
    { onForgeLiveToggleClicked(); };
    addChildComponent (forgeLiveEngineBox);
    forgeLiveEngineBox.setLookAndFeel (&menuLook);
    forgeLiveEngineBox.setTooltip ("Realtime DNA engine for this oscillator");
    forgeLiveEngineBox.onChange = [this]
    { onForgeLiveEngineChosen(); };
    // The terrain is never added as a child of the panel. The panel owns it, and the hybrid shows
    // it through setHostedView while LIVE is on, so the hybrid must let go of it before it is
    // destroyed.
    forgeLiveTerrain = std::make_unique<obfl::ui::ForgeLiveTerrainView>();
    forgeLiveTerrain->accentColour = juce::Colour (b ? 0xffe8963a : 0xff2fc8e2);
    forgeLiveTerrain->showPositionReadout = false;
    forgeLiveTerrain->hexMode = true;
    forgeLiveTerrain->setInterceptsMouseClicks (false, false);
    refreshForgeLiveControls();
}

void OscillatorPanel::makeToolButtons (juce::Colour secondaryText)
{
    addAndMakeVisible (loadButton);
    loadButton.setLookAndFeel (&iconLook);
    loadButton.addListener (this);
    loadButton.setTooltip ("Load User Wavetable");

    addAndMakeVisible (labelsToggle);
    labelsToggle.setLookAndFeel (&hexLook);
    labelsToggle.setClickingTogglesState (true);
    labelsToggle.setToggleState (true, juce::dontSendNotification);
    labelsToggle.setColour (juce::ToggleButton::tickDisabledColourId, secondaryText);
    labelsToggle.setTooltip ("Toggle Knob Labels");
    // The click has already flipped the toggle when onClick runs, so its state is read as it
    // stands and not negated.
    labelsToggle.onClick = [this]
    {
        showKnobLabels = labelsToggle.getToggleState();
        updateKnobLabelVisibility();
    };
}

OscillatorPanel::~OscillatorPanel()
{
    prepareForDestruction();

    // Every child lets go of the panel's looks before they are destroyed, whichever look it holds.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

// Makes a knob, adds it with its label and attachment through addSlider, and then tells it which
// parameter it edits and under what name modulation lists it. The caller owns the knob, which must
// live no longer than the label and the panel's attachments allow.
std::unique_ptr<ModulatableKnob> OscillatorPanel::makeKnob (juce::Label& label, const juce::String& parameterId, const juce::String& labelText,
                                                            const juce::String& modulationName, const juce::String& tooltip, int destination,
                                                            int grain)
{
    auto knob = std::make_unique<ModulatableKnob> (parameterState, destination, -1, juce::String(), juce::String(), grain);
    addSlider (*knob, label, labelText, false, parameterId.toRawUTF8());
    knob->setParameterId (parameterId, modulationName);
    knob->setTooltip (tooltip);
    return knob;
}

// The stacking order from back to front. Layout, hit testing and the choice of cached children all
// loop over this list, so a new view in the hexagon belongs here to get its bounds and to stay out
// of the image cache.
juce::Array<juce::Component*> OscillatorPanel::getVisualiserViews() const
{
    return { vaDisplay.get(), wavetableDisplay.get(), mandala.get(), hybrid.get(), overlay.get(), compass.get(), hyperCore.get() };
}

void OscillatorPanel::prepareForDestruction()
{
    // The exchange makes a second call do nothing, so an owner may call this early and the
    // destructor calls it again. The flag is raised before anything is detached, so callbacks that
    // still arrive return at their own test of it.
    if (destroying.exchange (true))
        return;

    // The feed goes first so that no tick runs against a panel that is half taken down.
    feed.reset();
    parameterState.state.removeListener (this);
    sources.changes.removeChangeListener (this);
    // This list must match the one in the constructor, or the state would keep a pointer to a
    // destroyed panel.
    for (const auto& id : { ids[4], ids[0], forgeModeId, juce::String (kModeId), zerozizodaId })
        parameterState.removeParameterListener (id, this);
    for (auto& button : bay)
        button.removeListener (this);
    modeButton.removeListener (this);
    loadButton.removeListener (this);
    forgeLiveToggle.onClick = nullptr;
    forgeLiveEngineBox.onChange = nullptr;
    // The hybrid may still be showing the terrain, which the panel owns, so the link is cut while
    // both exist.
    hybrid->setHostedView (nullptr);
    // With false, running fades stop where they are and do not jump to their end position.
    overlayFader.cancelAllAnimations (false);
    // The panel registers its interest in grains under its own address, so the entry has to be
    // withdrawn before that address becomes invalid.
    sources.grainInterest (oscillator, this, false);
    chooser.reset();
    pitchTimePopup.reset();
}

//==============================================================================
OscillatorEngine OscillatorPanel::getEffectiveEngine() const
{
    // Without an engine parameter the type falls back to 1 and the forge mode to 0, which together
    // give the wavetable engine.
    return effectiveOscillatorEngine (rawInt (engineTypeValue, 1), forgeModeValue != nullptr ? forgeModeValue->load() : 0.0f);
}

int OscillatorPanel::getVisualiserMode() const
{
    return rawInt (visualiserModeValue, 0);
}

bool OscillatorPanel::isAtlasAllowedForEngine() const
{
    // This asks for the raw type and not the effective engine: wavetable, Forge and sample all
    // pass, and only virtual analog is refused.
    return rawInt (engineTypeValue, 1) != 0;
}

void OscillatorPanel::syncEngineBayButtons()
{
    // The enum's value is the bay index. The lights are set without notification, because a
    // notifying change would come back through buttonClicked and write the parameters again.
    const auto lit = (size_t) getEffectiveEngine();
    for (size_t i = 0; i < bay.size(); ++i)
        bay[i].setToggleState (i == lit, juce::dontSendNotification);
}

// Recomputes what shows from the current parameters and tree, so it can be called after any change
// and needs no knowledge of the earlier screen. fadeModeViews asks for a soft change of the
// overlay and is meant for a change of the mode alone; other callers get a hard cut.
void OscillatorPanel::updateEngineDependentControls (bool fadeModeViews)
{
    const auto engine = getEffectiveEngine();
    const auto grains = rawInt (grainsValue, 0) != 0;
    const auto r = computeEngineViewRules (engine, grains, getVisualiserMode(), isForgeLiveTerrainShown());

    vaDisplay->setVisible (r.vaDisplay);
    // The Orrery view covers the classic display; the hybrid is not opaque, so a classic display
    // left visible under it would be painted again on every one of the hybrid's frames.
    wavetableDisplay->setVisible (r.wavetableDisplay && ! r.hybrid);
    mandala->setVisible (r.mandala);
    hybrid->setEngineMode (r.hybridEngineMode);
    hybrid->setVisible (r.hybrid);
    // Behind the sample view the hybrid keeps its own place among the views: sent to the very back it
    // would stay hidden behind the wavetable display once the engine changes again.
    if (r.hybridBehindSample)
        hybrid->toBehind (overlay.get());
    sampleView->setZerozizodaMode (r.zerozizodaView);
    sampleView->setVisible (r.sampleView);
    overlay->setStyle (r.overlayClockwork ? 1 : 0);
    // Sample and the live terrain are excluded even for a change of mode, because there the
    // overlay has to stay off and there is nothing to fade between.
    if (fadeModeViews && engine != OscillatorEngine::sample && ! isForgeLiveTerrainShown())
    {
        fadeOverlay (r.overlay);
    }
    else
    {
        // A fade still under way would go on writing its alpha over the values set below. With
        // false it stops at once without jumping to its target.
        overlayFader.cancelAnimation (overlay.get(), false);
        overlay->setOpacity (r.overlay ? 1.0f : 0.0f);
        overlay->setAlpha (r.overlay ? 1.0f : 0.0f);
        overlay->setVisible (r.overlay);
    }
    compass->setVisible (r.compass);
    hyperCore->setVisible (r.hyperCore);
    modeButton.setEnabled (r.modeButtonEnabled);
    updateVisualizerButton();

    loadButton.setVisible (r.loadButton);
    loadButton.setTooltip (r.loadButtonLoadsSample ? "Load Sample" : "Load User Wavetable");
    wavetablePosition->setVisible (r.wavetablePosition);
    sampleStart->setVisible (r.sampleStart);
    grainPosition->setVisible (r.grainPosition);
    waveBox.setVisible (r.waveBox);
    wavetableBox.setVisible (r.wavetableBox);
    forgeLibraryBox.setVisible (r.forgeLibraryBox);
    sampleBox.setVisible (r.sampleDropdown);
    // The sample box has just come into view, so its contents are brought up to date now and not
    // only at the next tick.
    if (r.sampleDropdown)
        refreshSampleState();
    pulseWidth->setVisible (r.pulseWidth);
    forgeLiveToggle.setVisible (r.forgeLiveToggle);
    forgeLiveEngineBox.setVisible (r.forgeLiveEngineBox);
    forgeLivePosition->setVisible (r.forgeLivePosition);
    forgeLivePosition->setEnabled (r.forgeLivePosition && forgeLivePositionControlId.isNotEmpty());
    // The terrain is handed over only while it shows; null in the other cases gives the hybrid
    // back to its own drawing.
    hybrid->setHostedView (r.terrainInHybrid ? forgeLiveTerrain.get() : nullptr);
    // This stays after the setVisible calls, because the labels copy the visibility of their
    // knobs.
    updateKnobLabelVisibility();
}

void OscillatorPanel::updateKnobLabelVisibility()
{
    for (auto* label : { &semitoneLabel, &fineLabel, &levelLabel, &voicesLabel, &detuneLabel, &spreadLabel, &blendLabel, &driftLabel, &unisonLabel })
        label->setVisible (showKnobLabels);
    // These five knobs share one place, so their labels do too and each must follow its own knob,
    // or the texts would lie on top of one another. isVisible is the knob's own flag, so the
    // result also holds while the panel itself is off screen.
    for (auto [label, knob] : { std::pair<juce::Label*, juce::Component*> { &pulseWidthLabel, pulseWidth.get() },
                                { &wavetablePositionLabel, wavetablePosition.get() },
                                { &sampleStartLabel, sampleStart.get() },
                                { &grainPositionLabel, grainPosition.get() },
                                { &forgeLivePositionLabel, forgeLivePosition.get() } })
        label->setVisible (showKnobLabels && knob->isVisible());
    repaint();
}

//==============================================================================
void OscillatorPanel::parameterChanged (const juce::String& parameterId, float)
{
    if (destroying.load())
        return;

    // Any listened id other than the wave and the mode counts as an engine change: engine type,
    // forge mode and the ZEROZIZODA switch.
    const auto change = parameterId == ids[4] ? waveChanged : parameterId == kModeId ? modeChanged
                                                                                     : engineChanged;
    // Bits are added and not assigned, so changes from several threads between two ticks merge
    // into one update and none is lost.
    pendingChanges.fetch_or (change);

    // The host may automate from its own threads: components are touched only on the message thread.
    if (messageThread.isCurrentThread())
        applyPendingParameterChanges();
}

// Runs on the message thread, either straight from parameterChanged or from the next feed tick
// when the change came from another thread.
void OscillatorPanel::applyPendingParameterChanges()
{
    // Reading and clearing are one step, so a change that arrives during the work below sets its
    // bit again and is handled on the next call.
    const auto changes = pendingChanges.exchange (0);
    if (changes == 0 || destroying.load())
        return;

    if ((changes & waveChanged) != 0)
        vaDisplay->setWaveShape (rawInt (parameterState, ids[4], 0));
    if ((changes & engineChanged) != 0)
        syncEngineBayButtons();
    // The overlay fades only when the mode changed without the engine. With both bits set, as
    // after a preset load, the argument is false and the views switch at once.
    if ((changes & (engineChanged | modeChanged)) != 0)
        updateEngineDependentControls ((changes & engineChanged) == 0);
}

void OscillatorPanel::fadeOverlay (bool show)
{
    // The overlay's own opacity takes its end value at once; what the fader moves is the
    // component's alpha.
    overlay->setOpacity (show ? 1.0f : 0.0f);
    if (show)
    {
        // Only a hidden overlay starts from 0. One that is visible, perhaps still fading in,
        // carries on from the alpha it has, so repeated calls do not flicker.
        if (! overlay->isVisible())
            overlay->setAlpha (0.0f);
        overlay->setVisible (true);
        overlayFader.animateComponent (overlay.get(), overlay->getBounds(), 1.0f, kModeFadeMs, false, 1.0, 1.0);
        return;
    }
    if (! overlay->isVisible())
        return;
    // A proxy fades out in the overlay's place while the overlay itself is hidden at once.
    if (overlay->isShowing())
        overlayFader.animateComponent (overlay.get(), overlay->getBounds(), 0.0f, kModeFadeMs, true, 1.0, 1.0);
    overlay->setAlpha (0.0f);
    overlay->setVisible (false);
}

void OscillatorPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Trees compare equal only when they are the same node, so this branch takes changes in the
    // child trees, where the Realtime DNA slots lie, and leaves the root's own properties to the
    // test below.
    if (tree != parameterState.state)
        return forgeLiveSlotMayHaveChanged();
    if (destroying.load())
        return;

    // A restore replaces the properties one by one: each of the three is read again.
    if (property == kAtlasEnabled || property == kAtlasAids || property == kAtlasCamera)
    {
        readAtlasProperties();
        updateEngineDependentControls();
    }
}

// Loading a state can swap single children or the whole tree, so all four structural callbacks end
// in the same flag.
void OscillatorPanel::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { forgeLiveSlotMayHaveChanged(); }
void OscillatorPanel::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { forgeLiveSlotMayHaveChanged(); }
void OscillatorPanel::valueTreeChildOrderChanged (juce::ValueTree&, int, int) { forgeLiveSlotMayHaveChanged(); }
void OscillatorPanel::valueTreeRedirected (juce::ValueTree&) { forgeLiveSlotMayHaveChanged(); }

void OscillatorPanel::forgeLiveSlotMayHaveChanged() noexcept
{
    // Only an atomic is written here, because one restore can call the listener many times and on
    // whichever thread changes the tree. The feed tick does a single lookup afterwards.
    forgeLiveSlotChanged.store (true);
}

void OscillatorPanel::readAtlasProperties()
{
    // A property that is missing reads as off or as camera 0, so a state saved without them
    // behaves like the defaults.
    const auto& tree = parameterState.state;
    atlasPrototypeEnabled = (bool) tree.getProperty (kAtlasEnabled, false);
    atlasAnalyzerAids = (bool) tree.getProperty (kAtlasAids, false);
    atlasCameraOverride = (int) tree.getProperty (kAtlasCamera, 0);
    forwardAtlasSettings();
}

void OscillatorPanel::makeAtlasHost()
{
    // The source is made before the host that is built on it, and the hybrid must already exist
    // because the host is attached to it below.
    atlasSource = sources.makeAtlasSource();
    atlasHost = std::make_unique<ombrix::ui::WavetableAtlasHost> (*atlasSource, oscillator, prefix + "WT_POSITION", ids[0], forgeModeId);
    atlasHost->attachHybrid (hybrid.get());
    atlasHost->useStandardOscillatorHost();
    atlasHost->useLowCadence();
    atlasHost->setProjectionMode (0);
    atlasHost->setPresentationLevel (7);
    forwardAtlasSettings();
}

void OscillatorPanel::forwardAtlasSettings()
{
    // The constructor reads the properties before the host is made, so the first call ends here;
    // makeAtlasHost forwards the settings again once there is a host.
    if (atlasHost == nullptr)
        return;
    atlasHost->setAnalyzerAidsEnabled (atlasAnalyzerAids);
    atlasHost->setCameraOverride (atlasCameraOverride);
    atlasHost->setAtlasEnabled (atlasPrototypeEnabled);
    // The visibility is worked out last so that it takes the three settings above into account.
    atlasHost->updateVisibility();
}

void OscillatorPanel::setAtlasPrototypeEnabled (bool on)
{
    // A missing property counts as off, so switching off something never switched on writes
    // nothing to the saved state. A real write comes back through valueTreePropertyChanged before
    // the next line runs. The null undo manager keeps it out of the undo history.
    if ((bool) parameterState.state.getProperty (kAtlasEnabled, false) != on)
        parameterState.state.setProperty (kAtlasEnabled, on, nullptr);
    atlasPrototypeEnabled = on;
    forwardAtlasSettings();
    updateEngineDependentControls();
}

void OscillatorPanel::setVisualiserMode (int mode)
{
    // Choosing the mode that is already set is dropped here, so the host does not see an empty
    // gesture.
    if (getVisualiserMode() != mode)
        writeParameter (parameterState.getParameter (kModeId), (float) mode, true);
}

// True when three things hold: the Forge is the effective engine, Realtime DNA is active in this
// oscillator's slot, and the slot names an engine the catalog knows. With an unknown engine id the
// panel keeps the mandala. The answer comes from the state tree at every call and is not cached.
bool OscillatorPanel::isForgeLiveTerrainShown() const
{
    const auto& tree = parameterState.state;
    const auto slot = (int) indexOfOscillator (oscillator);
    return getEffectiveEngine() == OscillatorEngine::forge && obfl::RdnaCoordinator::isOscRealtimeDnaActive (tree, slot)
           && obdna::isKnownRealtimeDnaEngineId (obfl::RdnaCoordinator::getOscRdnaEngineId (tree, slot));
}

void OscillatorPanel::updateVisualizerButton()
{
    const auto mode = getVisualiserMode();
    const auto terrain = isForgeLiveTerrainShown();
    modeButton.setButtonText (visualiserModeButtonText (mode, atlasPrototypeEnabled, terrain));
    // The chosen mode stays in its parameter while the terrain covers it, so nothing needs to be
    // restored when LIVE goes off.
    if (terrain)
        return modeButton.setTooltip ("Diver Uror: this oscillator shows its Live engine's TERRAIN while LIVE is on. Your visualization "
                                      "mode returns when LIVE is off.");
    modeButton.setTooltip ("Select Visualization Mode. Current: " + visualiserModeName (mode, atlasPrototypeEnabled) + ". "
                           + (atlasPrototypeEnabled ? "Atlas WT is active in premium host mode." : "Atlas WT available from the visualization menu.")
                           + " Camera=" + (atlasCameraOverride == 1 ? "True Isometric" : "Auto")
                           + ". Option+Click toggles ATLAS isometric QA view.");
}

//==============================================================================
void OscillatorPanel::buttonClicked (juce::Button* button)
{
    if (destroying.load())
        return;

    // Lighting one bay button turns the others off with a click message of their own: only the
    // button that ends up lit was clicked.
    for (size_t i = 0; i < bay.size(); ++i)
        if (button == &bay[i])
            return button->getToggleState() ? onBayClicked ((int) i) : void();

    if (button == &loadButton)
        return launchLoadChooser();

    if (button == &modeButton)
    {
        // The keys held at the press count as well as those held now, because the click is
        // reported on release and the user may have let go of the key by then.
        const auto mods = juce::ModifierKeys::getCurrentModifiers();
        const auto shift = modeButton.takeShiftAtPress() || mods.isShiftDown();
        const auto alt = modeButton.takeAltAtPress() || mods.isAltDown();
        handleModeButtonClick (shift, alt);
    }
}

// Turns a bay click into parameter writes. The forge mode is written before the engine type
// because each write on the message thread updates the panel at once: going from VA to Forge sets
// the forge mode while type 0 still shows VA, and the type then leads straight to the Forge. In
// the opposite order the wavetable screen would appear in between.
void OscillatorPanel::onBayClicked (int index)
{
    auto* engineType = parameterState.getParameter (ids[0]);
    auto* forgeMode = parameterState.getParameter (forgeModeId);
    auto& generated = sources.generatedWavetables;

    switch (index)
    {
        case bayVirtualAnalog:
            generated.clearGeneratedWavetableAssignment (oscillator);
            writeParameter (forgeMode, 0.0f, false);
            writeParameter (engineType, 0.0f, true);
            break;
        case bayWavetable:
            // Unlike the VA and Forge cases, this one leaves a generated table assigned to the
            // oscillator.
            writeParameter (forgeMode, 0.0f, false);
            writeParameter (engineType, 1.0f, true);
            break;
        case bayForge:
            generated.clearGeneratedWavetableAssignment (oscillator);
            writeParameter (forgeMode, 1.0f, false);
            // The Forge shares engine type 1 with the wavetable engine, so coming from there only
            // the forge mode changes and no second gesture is sent.
            if (rawInt (engineTypeValue, 1) != 1)
                writeParameter (engineType, 1.0f, true);
            break;
        default:
            // The samples object makes this switch itself and reports whether it worked, so the
            // panel refreshes on success without waiting for a parameter callback. After a refusal
            // the sync at the end lights the previous engine's button again.
            if (sources.samples.switchOscillatorToSampleEngine (oscillator))
            {
                syncEngineBayButtons();
                updateEngineDependentControls();
            }
            break;
    }

    // A write that changed nothing leaves the clicked button lit by the click alone.
    syncEngineBayButtons();
}

void OscillatorPanel::launchLoadChooser()
{
    // The kind of file is fixed when the dialog opens and is captured by value, so a change of
    // engine while it is open does not make a sample be read as a wavetable.
    const auto sample = getEffectiveEngine() == OscillatorEngine::sample;
    // The chooser is a member because it must outlive this call: JUCE reports the result later,
    // and destroying the chooser would close the dialog.
    chooser = std::make_unique<juce::FileChooser> (sample ? "Select a Sample File" : "Select a Wavetable File", juce::File(),
                                                   sample ? "*.wav;*.aif;*.aiff;*.flac" : "*.wav");
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe, sample] (const juce::FileChooser& fc)
                          {
                              if (safe == nullptr || safe->destroying.load())
                                  return;
                              // A cancelled dialog gives an empty file, which fails the existence
                              // test in both branches.
                              const auto file = fc.getResult();
                              if (! sample)
                                  safe->handleUserWavetableChosen (file);
                              else if (file.existsAsFile() && safe->ensureSampleEngine())
                              {
                                  safe->sources.samples.loadOscillatorSample (safe->oscillator, file.getFullPathName());
                                  safe->refreshSampleState();
                              }
                          });
}

void OscillatorPanel::handleUserWavetableChosen (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    // A slot above 0 means the file was read and added. The engine and the selection are touched
    // only after that, so a bad file leaves the oscillator as it was.
    const auto slot = sources.wavetableSelection.addUserWavetable (file);
    if (slot <= 0)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Wavetable Load Failed",
                                                "Could not read the selected audio file. Please ensure it is a valid wavetable "
                                                "(mono, 2048 samples per frame).");
        return;
    }

    // The engine is set before the table is selected, since a wavetable can also be chosen while
    // another engine is active.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (ids[0])))
        *choice = 1;
    sources.wavetableSelection.selectOscillatorWavetable (oscillator, slot);
}

//==============================================================================
juce::PopupMenu OscillatorPanel::makeVisualiserMenu() const
{
    return buildVisualiserMenu (getVisualiserMode(), atlasPrototypeEnabled, isAtlasAllowedForEngine(), atlasCameraOverride);
}

void OscillatorPanel::showVisualiserMenu()
{
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    makeVisualiserMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&modeButton),
                                        [safe] (int result)
                                        {
                                            if (safe != nullptr && ! safe->destroying.load())
                                                safe->handleVisualiserMenuResult (result);
                                        });
}

void OscillatorPanel::handleVisualiserMenuResult (int itemId)
{
    // This menu item takes the same path as an Alt click, so it also toggles: choosing it again
    // returns the camera to automatic.
    if (itemId == VisualiserMenuId::trueIsometricCamera)
        return handleModeButtonClick (false, true);
    // A dismissed menu returns 0, which falls outside the range and changes nothing.
    if (itemId < VisualiserMenuId::classic || itemId > VisualiserMenuId::atlas)
        return;

    const auto atlas = itemId == VisualiserMenuId::atlas;
    // The engine may have changed while the menu was open, so the permission is asked again here.
    if (atlas && ! isAtlasAllowedForEngine())
        return;

    // The Atlas switch comes before the mode, because writing the mode rebuilds the button's text
    // and the views at once and both depend on the switch. The Atlas draws in the hybrid's place,
    // which is why it needs mode 3; other items map by their distance from classic, which is mode
    // 0.
    setAtlasPrototypeEnabled (atlas);
    setVisualiserMode (atlas ? 3 : itemId - VisualiserMenuId::classic);
    updateVisualizerButton();
}

// A plain click opens the menu; Alt toggles the isometric camera and wins over Shift, which
// toggles the Atlas. Starting with the Atlas off and camera 0, an Alt click gives camera 1, Atlas
// on and mode 3; a second one returns to camera 0 and leaves the Atlas and the mode alone. A Shift
// click that turns the Atlas off also keeps mode 3, so the Orrery shows there.
void OscillatorPanel::handleModeButtonClick (bool shift, bool alt)
{
    modeButton.setToggleState (false, juce::dontSendNotification);

    if (! shift && ! alt)
        return showVisualiserMenu();

    // An Atlas that is already on can still be changed under virtual analog; only turning it on
    // needs an engine that allows it.
    if (! atlasPrototypeEnabled && ! isAtlasAllowedForEngine())
        return;

    if (alt)
    {
        const auto wasIsometric = atlasCameraOverride == 1;
        atlasCameraOverride = wasIsometric ? 0 : 1;
        parameterState.state.setProperty (kAtlasCamera, atlasCameraOverride, nullptr);
        forwardAtlasSettings();
        if (wasIsometric)
            return updateVisualizerButton();
        setAtlasPrototypeEnabled (true);
    }
    else
    {
        const auto wasOn = atlasPrototypeEnabled;
        setAtlasPrototypeEnabled (! wasOn);
        if (wasOn)
            return updateVisualizerButton();
    }

    setVisualiserMode (3);
    updateVisualizerButton();
}

juce::PopupMenu OscillatorPanel::makeVisualOptionsMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("VISUALIZATION");
    menu.addItem (kBoostKeyFlashesItem, "Boost key flashes", true, boostKeyFlashes);
    for (size_t i = 0; i < overlayLayers.size(); ++i)
        menu.addItem (kFirstLayerItem + (int) i, kLayerNames[i], true, overlayLayers[i]);
    menu.addSeparator();
    menu.addSectionHeader ("UNISON MODE");
    juce::PopupMenu modes;
    const auto current = rawInt (parameterState, prefix + "UNISON_MODE", 0);
    for (int i = 0; i < (int) std::size (kUnisonModeNames); ++i)
        modes.addItem (kFirstUnisonModeItem + i, kUnisonModeNames[i], true, i == current);
    menu.addSubMenu ("Select Mode", modes);
    return menu;
}

void OscillatorPanel::handleVisualOptionsResult (int itemId)
{
    // Example: id 12 gives layer 2. Id 103 gives 93, which is no layer, and is read further down
    // as unison mode 3. A dismissed menu's 0 gives -10 and -100 and fails both tests.
    const auto layer = itemId - kFirstLayerItem;
    const bool isLayer = layer >= 0 && layer < (int) overlayLayers.size();
    if (itemId == kBoostKeyFlashesItem || isLayer)
    {
        if (isLayer)
        {
            overlayLayers[(size_t) layer] = ! overlayLayers[(size_t) layer];
            overlay->setLayerSwitches (overlayLayers);
        }
        else
        {
            boostKeyFlashes = ! boostKeyFlashes;
        }
        visualFeed->setSensitivity (boostKeyFlashes ? kBoostedKeyFlashGain : 1.0f);
        return;
    }

    const auto mode = itemId - kFirstUnisonModeItem;
    if (mode >= 0 && mode < (int) std::size (kUnisonModeNames))
        writeParameter (parameterState.getParameter (prefix + "UNISON_MODE"), (float) mode, true);
}

float OscillatorPanel::getKeyFlashGain() const noexcept
{
    return visualFeed->getSensitivity();
}

bool OscillatorPanel::hitsVisualiser (const juce::MouseEvent& e) const
{
    // The event may come from a child, so its position is converted to the panel's coordinates
    // first. The sample view is not in the list, but the hybrid behind it is visible with the same
    // bounds in the sample engine and so answers for it.
    const auto point = getLocalPoint (e.eventComponent, e.getPosition());
    for (auto* view : getVisualiserViews())
        if (view->isVisible() && view->getBounds().contains (point))
            return true;
    return false;
}

void OscillatorPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu() || destroying.load())
        return;
    // With the sample engine, a right click on the hexagon belongs to the sample menu; elsewhere
    // on the panel it still opens the visual options.
    if (getEffectiveEngine() == OscillatorEngine::sample && hitsVisualiser (e))
        return showSampleMenu();

    juce::Component::SafePointer<OscillatorPanel> safe (this);
    // The screen position is taken now, because the event is gone by the time the menu closes. The
    // 1 by 1 target area makes the menu open at the pointer and not along the panel's edge.
    const auto at = e.getScreenPosition();
    makeVisualOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea ({ at.x, at.y, 1, 1 }),
                                           [safe] (int result)
                                           {
                                               if (safe != nullptr && ! safe->destroying.load())
                                                   safe->handleVisualOptionsResult (result);
                                           });
}

void OscillatorPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || destroying.load() || ! hitsVisualiser (e))
        return;
    if (getEffectiveEngine() == OscillatorEngine::sample)
        editor.showSampleEditor (oscillator);
    else
        editor.showRdPanel();
}

//==============================================================================
void OscillatorPanel::timerCallback()
{
    if (destroying.load())
        return;
    // On a hidden page nothing here has anyone to show itself to: the grain telemetry stops, and
    // the first tick back applies what changed meanwhile and feeds the views again.
    if (isOnHiddenPage (*this))
        return sources.grainInterest (oscillator, this, false);
    // Changes left by other threads are applied before anything below reads the engine or the
    // mode, so the tick feeds views that already fit them.
    applyPendingParameterChanges();
    if (! isShowingThisFrame (*this))
        sources.grainInterest (oscillator, this, false);
    if (getEffectiveEngine() == OscillatorEngine::sample)
    {
        refreshSampleState();
        refreshGrainState();
    }
    showPendingTable();

    // The oscillator's Realtime DNA slot lies in the state tree: it is looked for again only after
    // the tree changed, not at every frame.
    if (forgeLiveSlotChanged.exchange (false))
    {
        // The flag was cleared before these reads, so a change that lands during them raises it
        // again for the next tick.
        const auto slot = (int) indexOfOscillator (oscillator);
        const auto& tree = parameterState.state;
        const auto liveEngine = obfl::RdnaCoordinator::getOscRdnaEngineId (tree, slot);
        const auto live = obfl::RdnaCoordinator::isOscRealtimeDnaActive (tree, slot);
        // The active state and the engine id are compared as one string, "1:" or "0:" followed by
        // the id. A change elsewhere in the tree gives the same string and costs no rebuild of the
        // controls.
        if (forgeLiveShownState != (live ? "1:" : "0:") + liveEngine)
        {
            refreshForgeLiveControls();
            updateEngineDependentControls();
        }
    }

    // At rest nothing sounds and nobody edits: the views keep the still frame they settled into.
    if (activity.isAtRest())
        return;
    // While LIVE is on the terrain stands in for the other views, so its update ends the tick and
    // the table copy and telemetry below are skipped.
    if (isForgeLiveTerrainShown())
        return updateForgeLiveTerrain();
    const auto engine = getEffectiveEngine();
    static const juce::Identifier forgeLiveViz ("forgeLiveViz");
    getProperties().set (forgeLiveViz, juce::String());

    // One copy of the table serves the mandala, the wavetable display, the hybrid and the compass
    // in this tick, so they show the same frame.
    sources.display.copyForgePreviewTable (oscillator, displayFrame);
    if (engine == OscillatorEngine::forge)
    {
        if (mandala->isVisible())
            mandala->pushWaveform (displayFrame);
    }
    else if (wavetableDisplay->isVisible())
    {
        wavetableDisplay->pushFrame (displayFrame);
    }

    // The feed turns the telemetry into the state that the views share. It has to run before
    // getState, or they would draw the figures of the tick before.
    visualFeed->update (sources.settings, sources.display.getTelemetry().getOscillatorVisualTelemetry (indexOfOscillator (oscillator)), parameterState);
    const auto& state = visualFeed->getState();
    if (overlay->isVisible() && overlay->getAlpha() > 0.0f)
    {
        if (wavetablePositionValue != nullptr)
            overlay->setPositionMarker (wavetablePositionValue->load());
        overlay->setForgeActive (engine == OscillatorEngine::forge);
        overlay->advance (state, getVisualiserMode());
    }
    // Behind the sample view the hybrid is visible but draws nothing, so it gets no frames there.
    if (hybrid->isVisible() && engine != OscillatorEngine::sample)
    {
        hybrid->setVfoLabel (engine == OscillatorEngine::forge);
        // The host decides afresh whether the Atlas is live, and then one of the two gets the
        // frame. While the Atlas draws, the hybrid only counts the frame it was not given.
        atlasHost->updateVisibility();
        if (atlasHost->isAtlasLive())
        {
            atlasHost->pushFrame (state);
            hybrid->countHostSkip();
        }
        else
        {
            hybrid->pushFrame (state, displayFrame);
        }
    }
    if (compass->isVisible())
        compass->pushFrame (state, displayFrame);
    if (hyperCore->isVisible())
        hyperCore->setUnisonState (state);
}

//==============================================================================
void OscillatorPanel::applyTheme (const ThemeEntry& entry)
{
    // The panel's copy is replaced first, since later calls such as updates of the skin-dependent
    // colours read it from here.
    palette = getSkinPaletteFor (entry);
    menuLook.applyTheme (entry);
    unisonStrip.applySkin (palette.isLight(), palette.visualizer.trace);
    for (auto* box : { &wavetableBox, &forgeLibraryBox, &sampleBox })
    {
        // The boxes keep the same look object and only its colours changed. JUCE announces a look
        // only when the pointer changes, so the boxes have to be told by hand.
        box->lookAndFeelChanged();
        box->repaint();
    }
    applyControlPalette (palette);
    applyVisualizerPalette (palette);

    const auto disabled = palette.isLight() ? palette.controls.textTertiary : juce::Colours::grey;
    for (auto* button : { &bay[0], &bay[1], &bay[2], &bay[3], static_cast<juce::ToggleButton*> (&modeButton), &labelsToggle })
        button->setColour (juce::ToggleButton::tickDisabledColourId, disabled);

    // Dark skins keep the mandala's own pair whatever the palette holds.
    if (palette.isLight())
        mandala->setColours (palette.visualizer.trace, palette.visualizer.traceAlt);
    else
        mandala->setColours (juce::Colour (0xff20a0e0), juce::Colour (0xffd05c00));
    hybrid->applySkinPalette (palette);
    compass->applySkinPalette (palette);
    wavetableDisplay->setPalette (palette.visualizer, palette.isLight());
    if (palette.isLight())
        wavetableDisplay->setTraceColours (palette.accents.primary, palette.accents.secondary);
    repaint();
}

void OscillatorPanel::applyControlPalette (const SkinPalette& skin)
{
    // The bay's look works out the engine accents from the skin, so it must take the new palette
    // before they are read below.
    bayLook.applyPalette (skin);
    const auto& accents = bayLook.getAccents();
    const juce::Colour engineAccents[] = { accents.virtualAnalog, accents.wavetable, accents.forge, accents.sample };
    forgeLiveToggle.accent = accents.forge;
    forgeLiveToggle.repaint();
    forgeLiveTerrain->backgroundColour = skin.visualizer.backgroundDeepest;
    forgeLiveTerrain->repaint();
    for (size_t i = 0; i < bay.size(); ++i)
    {
        bay[i].setColour (juce::ToggleButton::tickColourId, engineAccents[i].withAlpha ((juce::uint8) 235));
        bay[i].repaint();
    }

    // Light skins take the accent from the palette, dark skins a fixed orange. The alphas 209 and
    // 184 of 255 come to about 82 and 72 percent, so the labels toggle is a little fainter than
    // the mode button.
    const auto c = skin.isLight() ? skin.controls.thumb : juce::Colour (0xffff8c00);
    modeButton.setColour (juce::ToggleButton::tickColourId, c.withAlpha ((juce::uint8) 209));
    labelsToggle.setColour (juce::ToggleButton::tickColourId, c.withAlpha ((juce::uint8) 184));
    modeButton.repaint();
    labelsToggle.repaint();
}

void OscillatorPanel::applyVisualizerPalette (const SkinPalette& skin)
{
    // On a dark skin these default colours are passed on unchanged, which also puts the display
    // back after a light skin.
    VaWaveformColours colours;
    if (skin.isLight())
    {
        const auto trace = skin.visualizer.trace;
        colours.trace = trace;
        colours.glow = trace.brighter (0.34f).withAlpha ((juce::uint8) 214);
        colours.accent = skin.visualizer.traceAlt.withAlpha ((juce::uint8) 128);
        colours.background = skin.visualizer.background;
        colours.secondTrace = skin.visualizer.traceGlow.interpolatedWith (trace, 0.38f);
    }
    vaDisplay->setColours (colours);
    hyperCore->applySkinPalette (skin);
    sampleView->applySkinPalette (skin);
}

//==============================================================================
void OscillatorPanel::resized()
{
    const MirroredLayout m { getWidth(), oscillator == 1 };

    m.centre (*drift, 20, 25, 35, 35);
    m.centre (*level, 197, 25, 35, 35);
    m.centre (*detune, 205, 127, 35, 35);
    m.centre (*blend, 14, 127, 35, 35);
    m.centre (*fine, 170, 285, 49, 49);
    // The view rules show one of these five at a time, so they can share this place.
    for (auto* shared : { wavetablePosition.get(), forgeLivePosition.get(), sampleStart.get(), grainPosition.get(), pulseWidth.get() })
        m.centre (*shared, 52, 285, 49, 49);
    m.centre (forgeLiveToggle, 110, 99, 34, 12);
    m.centre (voices, 40, 79, 36, 36);
    m.centre (unisonStrip, 110, 82, 122, 24);
    m.centre (*spread, 182, 79, 36, 36);
    m.centre (loadButton, 28, 226, 17, 17);
    m.centre (labelsToggle, 190, 226, 21, 21);
    m.centre (modeButton, 112, 274, 17, 17);
    for (auto* box : { static_cast<juce::ComboBox*> (&waveBox), &wavetableBox, &forgeLibraryBox, &forgeLiveEngineBox, &sampleBox })
    {
        // The room between the Volume and Drift knobs; a table's long name ("Void Texture Scramble") narrows
        // to fit it, where it ended in an ellipsis.
        box->getProperties().set ("ombrixNarrowestText", 0.7f);
        m.centre (*box, 110, 16, 140, 16);
    }
    refreshSourceTooltips();

    // The Semi label sits above its knob while the others sit below theirs, so it is placed here
    // and left out of the label loop.
    semitone->setBounds (m.x (82, 60), 310, 60, 60);
    semitoneLabel.setBounds (semitone->getX() + semitone->getWidth() / 2 - 30, semitone->getY() - 18, 60, 15);

    // The bay is mirrored as a group; its order stays VA, WT, FORGE, SMP from left to right.
    const auto x0 = oscillator == 2 ? 43 : getWidth() - 177;
    // The four buttons span 3 * 34 + 32 = 134 pixels. Oscillator 2 starts at 43, so the mirrored
    // group starts at width - 43 - 134, the width - 177 above.
    for (size_t i = 0; i < bay.size(); ++i)
        bay[i].setBounds (x0 + 34 * (int) i, 33, 32, 32);

    // Hidden views get the same box, so a change of engine or mode needs no new layout.
    const juce::Rectangle<int> box (m.x (25, 170), 93, 170, 170);
    for (auto* view : getVisualiserViews())
        view->setBounds (box);
    sampleView->setBounds (box);

    for (auto [label, knob] : { std::pair<juce::Label*, juce::Component*> { &fineLabel, fine.get() },
                                { &levelLabel, level.get() },
                                { &detuneLabel, detune.get() },
                                { &voicesLabel, &voices },
                                { &unisonLabel, &unisonStrip },
                                { &spreadLabel, spread.get() },
                                { &blendLabel, blend.get() },
                                { &driftLabel, drift.get() },
                                { &wavetablePositionLabel, wavetablePosition.get() },
                                { &sampleStartLabel, sampleStart.get() },
                                { &grainPositionLabel, grainPosition.get() },
                                { &pulseWidthLabel, pulseWidth.get() },
                                { &forgeLivePositionLabel, forgeLivePosition.get() } })
    {
        label->setFont (ombrix::makeRajdhaniFont (10.0f));
        label->setJustificationType (juce::Justification::centredTop);
        label->setBorderSize ({});
        // Each label is 24 wider than its knob, 12 on either side: a knob 49 wide gets a label of
        // 73, which starts at x + 24 - 36 = x - 12.
        const auto w = knob->getWidth() + 24;
        label->setBounds (knob->getX() + knob->getWidth() / 2 - w / 2, knob->getBottom() + 1, w, 14);
    }

    // The controls round the visualiser reach into its box, so each of its frames paints them again:
    // each is drawn once into an image of its own and laid from that until it changes, by a blit
    // that passes over the image's clear corners at almost no cost.
    const auto views = getVisualiserViews();
    // This runs after the bounds are set, because the overlap with the box decides which children
    // get an image. Views are left out since they redraw with their frames and a cached image
    // would gain nothing. The null test keeps a second resize from replacing an image, and JUCE
    // takes ownership of the object passed in.
    for (auto* child : getChildren())
        if (! views.contains (child) && child != sampleView.get() && child != forgeLiveTerrain.get() && child->getBounds().intersects (box)
            && child->getCachedComponentImage() == nullptr)
            child->setCachedComponentImage (new BlittedComponentImage (*child));
}
} // namespace OMBRIX::UI
