/*
 * Runs the sample controls of one oscillator: the waveform with its overview strip or the granular
 * view with its deck, the file and engine buttons, the rail controls and four knobs.
 * syncSampleSnapshot is the hub: loads, clears, engine switches and the watched parameters lead to
 * it, and it brings audio, peaks, views and enabled states in line with the sample store and the
 * parameters. A position drag or an engine switch is first offered to Note DNA and goes to the
 * host parameters only when that does not take it. The knobs are made after construction, once the
 * bay sits under a KnobRouteSource.
 */
#include "ui/sampleeditor/SampleEditorBay.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "engine/samples/SampleAsset.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/UndoHistory.h"
#include "ui/common/Fonts.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/notedna/NoteDnaWriteGesture.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SampleRailLookAndFeel.h"
#include "ui/sampleeditor/SampleValueTexts.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// Index of the sample engine among the choices of ENGINE_TYPE. It is both compared with getIndex
// and written by switchEngine, so it must follow that parameter's order of choices.
constexpr int kSampleEngine = 2;
constexpr const char* kEngineStepName = "Switch Sample Engine";
constexpr const char* kZerozizodaGestureName = "Note DNA Zerozizoda Enable";
constexpr const char* kGrainPositionGestureName = "Note DNA Grain Position";

// The four knobs of the classic control row: parameter, modulation destination of OSC A and OSC B,
// label, tooltip, caption and value text.
struct BayKnobSpec
{
    // Completed by paramId: "SAMPLE_GAIN" becomes "OSC2_SAMPLE_GAIN" on oscillator 2.
    const char* suffix;
    int destinationA, destinationB;
    // Starts with a space because it is appended directly to "OSC A" or "OSC B".
    const char* labelTail;
    const char* tooltip;
    const char* caption;
    // Takes the knob's value in the parameter's own units, not the normalised 0..1 value.
    juce::String (*text) (double);
};

// The position in this table is the index used by getKnob and makeKnob and for knobColumns, so a
// new row also needs a wider knobColumns and new limits in the loops and checks that count to 4.
const BayKnobSpec kBayKnobs[4] = {
    { "SAMPLE_START", ModulationDestinations::sample1Start, ModulationDestinations::sample2Start, " Sample Start", "Sample Start modulation target (same parameter as the Start marker)", "START", samplePercentText },
    { "SAMPLE_GAIN", ModulationDestinations::sample1Gain, ModulationDestinations::sample2Gain, " Sample Gain", "Sample Gain modulation target", "GAIN", sampleRatioText },
    { "SAMPLE_LOOP_XFADE_MS", ModulationDestinations::sample1XFade, ModulationDestinations::sample2XFade, " Sample XFade", "Sample loop XFade modulation target (latched when sample playback starts)", "XFADE",
      sampleMillisecondsText },
    { "SAMPLE_START_RANDOM", ModulationDestinations::sample1Var, ModulationDestinations::sample2Var, " Sample Variance", "Sample start variance modulation target (latched when sample playback starts)", "VAR",
      samplePercentText },
};

// The captions and value labels sit in the control rail, under its inset shade.
juce::Colour captionColour()
{
    // Reads the process-wide palette, so the caller must have called themePaletteFor first, as
    // buildControls, makeKnob and followTheme do.
    return readableInsetText (chromeColour (chromeIsLight() ? 49 : 36).withAlpha ((juce::uint8) 235));
}

// A value's box: the dark field on a dark skin, the light skin's field on a light one, so that its
// text reads enabled and dimmed alike.
juce::Colour valueBackground()
{
    // The alpha of 224 lets a little of the rail through on either skin, which is why valueColour
    // has to reckon with the ground below the box too.
    return (chromeIsLight() ? chromeColour (46) : chromeColour (22).brighter (0.03f)).withAlpha ((juce::uint8) 224);
}

juce::Colour valueColour()
{
    // The box is passed as the wash, so the text is chosen against the box as it looks when laid
    // over the rail, not against the box's bare colour.
    return readableInsetText (chromeIsLight() ? chromeColour (48) : juce::Colours::white.withAlpha ((juce::uint8) 219), valueBackground());
}

void styleCaptionLabel (juce::Component& owner, juce::Label& label, const juce::String& text)
{
    owner.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (ombrix::makeRajdhaniFont (9.5f, juce::Font::bold));
    label.setColour (juce::Label::textColourId, captionColour());
    label.setJustificationType (juce::Justification::centredLeft);
    // Presses pass through the caption to the bay behind it, where they still activate the bay.
    label.setInterceptsMouseClicks (false, false);
}

// Writes a normalised 0..1 value as one complete host gesture. The gesture is opened and closed
// even when the value already matches within 1.0e-6; only the notification is left out then.
void writeInGesture (juce::RangedAudioParameter& p, float normalised)
{
    p.beginChangeGesture();
    if (std::abs (p.getValue() - normalised) > 1.0e-6f)
        p.setValueNotifyingHost (normalised);
    p.endChangeGesture();
}
} // namespace

// An n of 0 becomes 1 and an n of 3 becomes 2, so the ids built by paramId name one of the two
// oscillators. The children are made before the first syncSampleSnapshot at the end, which uses
// them without null checks.
SampleEditorBay::SampleEditorBay (const SampleEditorSources& s, juce::AudioProcessorValueTreeState& state, int n, ActivityClock& activity)
    : sources (s), parameterState (state), oscillator (juce::jlimit (1, 2, n)), look (std::make_unique<SampleRailLookAndFeel>())
{
    pitchTime = std::make_unique<PitchTimeControls> (sources.samples, oscillator, 0, activity);
    addChildComponent (*pitchTime);

    waveform = std::make_unique<SampleWaveformEditor> (parameterState, sources.noteDna, oscillator, peaks);
    addAndMakeVisible (*waveform);
    waveform->onActivate = [this] (int n)
    {
        if (onActivated)
            onActivated (n);
    };
    // The file goes to this bay's oscillator whichever bay is selected, and the sync straight
    // after shows the result without waiting for a later refresh.
    waveform->onFileDropped = [this] (const juce::File& file)
    {
        sources.samples.loadOscillatorSample (oscillator, file.getFullPathName());
        syncSampleSnapshot();
    };
    waveform->onUnsupportedFileDropped = [this] (const juce::File& file)
    { reportUnsupportedFile (file); };

    // The editor and the strip keep one view range: each side's change moves the other quietly.
    strip = std::make_unique<SampleOverviewStrip> (peaks);
    addAndMakeVisible (*strip);
    waveform->onViewRangeChanged = [this] (float start, float end)
    { strip->setViewRange (start, end, false); };
    strip->onViewRangeChanged = [this] (float start, float end)
    { waveform->setViewRange (start, end, false); };
    // The true makes the waveform announce its new range, and onViewRangeChanged then brings the
    // strip along.
    strip->onResetView = [this]
    { waveform->setViewRange (0.0f, 1.0f, true); };

    for (auto* b : { &loadButton, &replaceButton, &locateButton, &clearButton, &classicButton, &grainButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
        styleRailButton (*look, *b, b == &loadButton || b == &replaceButton, b == &clearButton ? "danger" : "");
    }
    classicButton.setTooltip ("Classic Sample playback");
    grainButton.setTooltip ("ZEROZIZODA granular playback");

    grainView = std::make_unique<ZerozIzodaView>();
    grainView->compactStyle = 0;
    grainView->setPeakCache (&peaks);
    // Stays hidden until refreshEngineView finds granular playback on.
    addChildComponent (*grainView);
    // The three callbacks make up one edit: the start picks where the position is written and
    // keeps that in grainPositionEditState, the moves follow that choice, and the end closes what
    // the start opened.
    grainView->onDragStart = [this]
    { beginGrainPositionEdit(); };
    grainView->onPositionChanged = [this] (float position)
    { setGrainPosition (position); };
    grainView->onDragEnd = [this]
    { endGrainPositionEdit(); };
    grainDeck = std::make_unique<GrainControlDeck> (parameterState, oscillator);
    addChildComponent (*grainDeck);

    // Has to come before the first syncSampleSnapshot, which reads the reverse toggle's state and
    // expects the attachment to have set it from the parameter.
    buildControls();
    // Follows engine changes that do not come from the bay's own buttons, such as host automation
    // or undo. ParameterAttachment delivers them on the message thread, where components may be
    // touched.
    for (const char* suffix : { "ENGINE_TYPE", "ZEROZIZODA_ENABLE" })
        if (auto* p = parameterState.getParameter (paramId (suffix)))
            modeWatches.push_back (std::make_unique<juce::ParameterAttachment> (*p, [this] (float)
                                                                                { syncSampleSnapshot(); }));

    peaks.addChangeListener (this);
    // Presses on any child activate the bay too.
    addMouseListener (this, true);
    syncSampleSnapshot();
}

// Builds the rail controls apart from the knobs. A control whose parameter does not exist is left
// without an attachment, but it is still shown and bound.
void SampleEditorBay::buildControls()
{
    themePaletteFor (this);
    const auto id = [this] (const char* suffix)
    { return paramId (suffix); };

    addAndMakeVisible (modeBox);
    // The items must be in the box before the attachment is made, since JUCE spreads the
    // parameter's 0..1 over the number of items: with these three, 0.5 selects index 1, GATE.
    modeBox.addItem ("SHOT", 1);
    modeBox.addItem ("GATE", 2);
    modeBox.addItem ("LOOP", 3);
    if (parameterState.getParameter (id ("SAMPLE_MODE")) != nullptr)
        modeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameterState, id ("SAMPLE_MODE"), modeBox);
    modeBox.bind (sources.noteDna, &parameterState, id ("SAMPLE_MODE"));

    addAndMakeVisible (reverseToggle);
    reverseToggle.setLookAndFeel (look.get());
    reverseToggle.addListener (this);
    // The click itself flips the state; the attachment then writes the new state to the parameter,
    // and buttonClicked only updates the caption and the drawing.
    reverseToggle.setClickingTogglesState (true);
    reverseToggle.getProperties().set ("ombrixPrimary", false);
    if (parameterState.getParameter (id ("SAMPLE_REVERSE")) != nullptr)
        reverseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameterState, id ("SAMPLE_REVERSE"), reverseToggle);
    reverseToggle.bind (sources.noteDna, parameterState, id ("SAMPLE_REVERSE"));

    addAndMakeVisible (rootSlider);
    rootSlider.setPopupDisplayEnabled (false, false, nullptr);
    rootSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white.withAlpha ((juce::uint8) 219));
    rootSlider.setColour (juce::Slider::textBoxBackgroundColourId, chromeColour (22));
    rootSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 14));
    // Set before the style: the slider gives its + and - buttons its tooltip when it makes them.
    rootSlider.setTooltip ("Root note: the key at which the sample plays at its recorded pitch");
    rootSlider.setSliderStyle (juce::Slider::IncDecButtons);
    rootSlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 48, 20);
    if (parameterState.getParameter (id ("SAMPLE_ROOT_NOTE")) != nullptr)
        rootAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, id ("SAMPLE_ROOT_NOTE"), rootSlider);
    rootSlider.bind (sources.noteDna, &parameterState, id ("SAMPLE_ROOT_NOTE"));

    styleCaptionLabel (*this, modeCaption, "MODE");
    styleCaptionLabel (*this, dirCaption, "DIR");
    styleCaptionLabel (*this, rootCaption, "ROOT");
}

bool SampleEditorBay::hasEditorAncestor() const
{
    // The ancestor may be any number of levels up, so this can turn true when a distant parent is
    // attached.
    return findParentComponentOfClass<KnobRouteSource>() != nullptr;
}

// Null for an index outside 0..3 and also for a knob that has not been made yet, so callers must
// check the result.
ModulatableKnob* SampleEditorBay::getKnob (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, 4) ? knobColumns[(size_t) index].knob.get() : nullptr;
}

// Can be called repeatedly: it returns early without a KnobRouteSource ancestor, and later calls
// fill only empty columns, so existing knobs survive a move to another parent. New knobs need
// updateControlStates because the last sync may have run before they existed.
void SampleEditorBay::ensureKnobs()
{
    if (! hasEditorAncestor())
        return;
    grainDeck->attachToEditor (sources.noteDna);
    bool made = false;
    for (int i = 0; i < 4; ++i)
        if (knobColumns[(size_t) i].knob == nullptr)
        {
            makeKnob (i);
            made = true;
        }
    if (made)
        updateControlStates();
}

// Makes one column's knob, caption and value label. Index 1 on oscillator 2, for example, gives
// the parameter "OSC2_SAMPLE_GAIN", the destination sample2Gain and the label "OSC B Sample Gain".
void SampleEditorBay::makeKnob (int index)
{
    themePaletteFor (this);
    const auto& spec = kBayKnobs[index];
    auto& column = knobColumns[(size_t) index];
    const auto id = paramId (spec.suffix);
    column.knob = std::make_unique<ModulatableKnob> (parameterState, oscillator == 1 ? spec.destinationA : spec.destinationB, -1, id,
                                                     juce::String (oscillator == 1 ? "OSC A" : "OSC B") + spec.labelTail, 0);
    auto& knob = *column.knob;
    addAndMakeVisible (knob);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setPopupDisplayEnabled (false, false, nullptr);
    knob.setTooltip (spec.tooltip);
    styleCaptionLabel (*this, column.caption, spec.caption);

    auto& value = column.value;
    addAndMakeVisible (value);
    value.setFont (ombrix::makeRajdhaniFont (11.0f, juce::Font::bold));
    value.setJustificationType (juce::Justification::centred);
    value.setInterceptsMouseClicks (false, false);
    value.setColour (juce::Label::textColourId, valueColour());
    value.setColour (juce::Label::backgroundColourId, valueBackground());
    value.setColour (juce::Label::outlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 15));
    const auto text = spec.text;
    // Set before the attachment is made, so that the value the attachment loads already reaches
    // the label. The references stay good because knob and label belong to the same column.
    knob.onValueChange = [&knob, &value, text]
    { value.setText (text (knob.getValue()), juce::dontSendNotification); };

    // The one raised last lies on top where they overlap: the value over the knob, the knob over
    // the caption. The false leaves the keyboard focus where it is.
    column.caption.toFront (false);
    knob.toFront (false);
    value.toFront (false);
    if (parameterState.getParameter (id) != nullptr)
        column.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, id, knob);
    // The slider calls onValueChange only when its value changes, so the text is set once here for
    // a parameter that equals the slider's starting value or does not exist.
    value.setText (text (knob.getValue()), juce::dontSendNotification);
}

SampleEditorBay::~SampleEditorBay()
{
    // The watches go first, so that no parameter change can start a syncSampleSnapshot while the
    // bay is being taken apart.
    modeWatches.clear();
    // Must run while the grain view and the waveform still exist: it compares the gesture's
    // component with the one and ends a marker drag on the other.
    cancelActiveGesture();
    removeMouseListener (this);
    peaks.removeChangeListener (this);
    // The grain view holds a plain pointer to the bay's peak cache, so it is told to let go before
    // either is destroyed.
    grainView->setPeakCache (nullptr);
    for (auto* b : { &loadButton, &replaceButton, &locateButton, &clearButton, &classicButton, &grainButton })
    {
        b->removeListener (this);
        // The bay owns the look, and JUCE requires that no component still uses a look when it is
        // deleted.
        b->setLookAndFeel (nullptr);
    }
    reverseToggle.removeListener (this);
    reverseToggle.setLookAndFeel (nullptr);
    // The interest was registered under this bay's address, so it has to be withdrawn before that
    // address goes stale.
    if (grainInterest && sources.grainInterest)
        sources.grainInterest (oscillator, this, false);
}

// "GRAIN_POSITION" on oscillator 1 gives "OSC1_GRAIN_POSITION". The forge mode parameter has a
// lower-case id outside this scheme, which switchEngine builds itself.
juce::String SampleEditorBay::paramId (const char* suffix) const
{
    return "OSC" + juce::String (oscillator) + "_" + suffix;
}

// True only when the sample engine is selected and the enable parameter is on. An enable left on
// under another engine counts as off, and so does a missing parameter.
bool SampleEditorBay::isZerozizodaActive() const
{
    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    // The parameter's own value, not the state's copy: a watch of the parameter hears of a change
    // before the copy follows.
    auto* enable = parameterState.getParameter (paramId ("ZEROZIZODA_ENABLE"));
    return engine != nullptr && enable != nullptr && engine->getIndex() == kSampleEngine && enable->getValue() > 0.5f;
}

// Re-reads the oscillator's sample and brings the whole bay in line with it. It may be called as
// often as needed: peaks are requested only for a different sample, and the layout at the end runs
// only when something that was compared has changed.
void SampleEditorBay::syncSampleSnapshot()
{
    const auto before = snapshot;
    const bool heldBefore = asset != nullptr;
    // Noted now because refreshEngineView sets both toggle states below; the comparison at the end
    // needs the old ones.
    const bool classicBefore = classicButton.getToggleState(), grainBefore = grainButton.getToggleState();

    snapshot = sources.samples.getOscillatorSampleInfo (oscillator);
    // Take the published sample only when the oscillator's sample changed: a copy keeps the audio
    // alive, so one held past a clear would keep a large sample in memory.
    if (snapshot.status != OscSampleStatus::Loaded)
        asset.reset();
    else if (snapshot.generation != before.generation || before.status != snapshot.status || asset == nullptr)
        asset = sources.samples.getSamplePublication (oscillator).acquire();

    // The generation counts both oscillators' changes: only a sample of this oscillator's own is
    // worth a new build.
    if (asset != peaks.getSample())
        peaks.requestPeaks (asset);

    // Snapshot and audio are handed over together, after both have been updated, so the waveform
    // does not get the name of one sample with the audio of another.
    waveform->setSampleSnapshot (snapshot, asset);
    // The marker editor draws the sample the way it plays.
    waveform->setDisplayReversed (reverseToggle.getToggleState());
    syncMarkersToStrip();
    // Must come before the comparison below, which looks at the engine buttons this call sets.
    refreshEngineView();
    updateControlStates();
    reverseToggle.setButtonText (reverseToggle.getToggleState() ? "REV" : "FWD");

    // The audio is compared only by whether it is held; a swap of one sample for another shows up
    // as a new generation.
    const bool changed = before.generation != snapshot.generation || before.status != snapshot.status
                         || before.displayName != snapshot.displayName || heldBefore != (asset != nullptr)
                         || classicBefore != classicButton.getToggleState() || grainBefore != grainButton.getToggleState();
    if (changed)
    {
        resized();
        repaint();
    }
}

// Lights the engine button in use and swaps the waveform and strip for the granular view and deck.
// With another engine than the sample engine neither button is lit, and the waveform stays in
// view.
void SampleEditorBay::refreshEngineView()
{
    const bool grain = isZerozizodaActive();
    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    const bool sampleEngine = engine != nullptr && engine->getIndex() == kSampleEngine;
    // No notification is sent, since the states only mirror the parameters here and must not act
    // like a click that switches the engine.
    classicButton.setToggleState (sampleEngine && ! grain, juce::dontSendNotification);
    grainButton.setToggleState (grain, juce::dontSendNotification);
    classicButton.getProperties().set ("ombrixPrimary", sampleEngine && ! grain);
    grainButton.getProperties().set ("ombrixPrimary", grain);

    // isVisible reports the view's own flag, whether or not the bay is on screen, so the layout
    // below is redone just when the two views swap.
    const bool wasShown = grainView->isVisible();
    waveform->setVisible (! grain);
    strip->setVisible (! grain);
    grainView->setVisible (grain);
    grainDeck->setVisible (grain);
    if (grainDeck->isActive() != grain)
        grainDeck->setActive (grain);
    grainView->setEnabled (grain);
    if (wasShown != grain)
        resized();

    updateGrainInterest();
    if (grain)
        refreshGrainView();
}

// Asks for grain frames only while the bay is on screen and granular playback is on. The early
// return reports each change once: repeated calls while the view stays open send nothing, and
// hiding the bay sends a single false.
void SampleEditorBay::updateGrainInterest()
{
    const bool wanted = isShowing() && isZerozizodaActive();
    if (wanted == grainInterest)
        return;
    grainInterest = wanted;
    if (sources.grainInterest)
        sources.grainInterest (oscillator, this, wanted);
}

// Feeds the granular view with the latest frame, the audio and the parameters. Without a frame
// source the view gets a default frame marked as not valid.
void SampleEditorBay::refreshGrainView()
{
    Oscillators::GrainTelemetry frame;
    const bool valid = sources.grainFrame && sources.grainFrame (oscillator, frame);
    grainView->setTelemetry (frame, valid);
    grainView->setSource (asset, (std::int64_t) snapshot.generation);

    // Reads the parameter in its own units; absent is the value used when the state has no such
    // parameter.
    const auto raw = [this] (const char* name, float absent)
    {
        // The temporary string lives until the end of this statement and paramId copies its
        // characters, so the raw pointer is valid for as long as it is used.
        auto* value = parameterState.getRawParameterValue (paramId ((juce::String ("GRAIN_") + name).toRawUTF8()));
        return value != nullptr ? value->load() : absent;
    };
    // While the drag writes the note's lock the parameter stays where it was: the line follows the drag.
    const bool noteDrag = grainPositionEditState == 1 && grainView->isDragging();
    grainView->setParameters (noteDrag ? grainView->getPosition() : raw ("POSITION", 0.5f), raw ("SPRAY", 0.08f), raw ("SIZE_MS", 90.0f),
                              raw ("SCAN_RATE", 0.0f), raw ("COHERENCE", 0.72f), raw ("ANCHOR", 0.0f), (int) raw ("DIRECTION", 0.0f),
                              raw ("FREEZE", 0.0f) > 0.5f, isZerozizodaActive());
}

// Derives the enabled states from the snapshot and the held audio, so it must run after both are
// updated. A Missing sample with a record, for example, leaves locate and clear enabled but the
// mode, reverse, root and knob controls disabled.
void SampleEditorBay::updateControlStates()
{
    const bool hasRecord = snapshot.hasRecord;
    const bool missing = snapshot.status == OscSampleStatus::Missing;
    loadButton.setEnabled (true);
    replaceButton.setEnabled (true);
    locateButton.setEnabled (missing || hasRecord);
    locateButton.getProperties().set ("ombrixPrimary", missing);
    // A record without audio can be cleared too, which is how a missing sample is dismissed.
    clearButton.setEnabled (hasRecord || asset != nullptr);

    // The status alone is not enough: the bay must also hold the published audio.
    const bool editable = snapshot.status == OscSampleStatus::Loaded && asset != nullptr;
    modeBox.setEnabled (editable);
    reverseToggle.setEnabled (editable);
    rootSlider.setEnabled (editable);
    for (auto& column : knobColumns)
        if (column.knob != nullptr)
        {
            column.knob->setEnabled (editable);
            column.caption.setEnabled (editable);
            column.value.setEnabled (editable);
            // Fades the whole label, its box as well as its text.
            column.value.setAlpha (editable ? 1.0f : kDisabledTextOpacity);
        }
}

// Returns early when nothing changes, so repeated activation of the selected bay does not set the
// focus again. Deselecting leaves the focus oscillator as it is.
void SampleEditorBay::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    if (selected)
        sources.samples.setFocusOscillator (oscillator);
    waveform->setActive (selected);
    strip->setActive (selected);
    repaint();
}

// Drops an unfinished note edit of the grain position and any marker drag. It is called before the
// sample is cleared and on destruction.
void SampleEditorBay::cancelActiveGesture()
{
    if (grainPositionEditState == 1 && sources.noteDna != nullptr)
    {
        // The write gesture is shared with other controls, so it is reverted only if it is still
        // active and belongs to this bay's grain view.
        auto& gesture = sources.noteDna->writeGesture;
        if (gesture.isActive() && gesture.getComponent() == grainView.get())
            gesture.revert();
    }
    grainPositionEditState = 0;
    waveform->cancelMarkerDrag();
}

// Chooses where the drag writes. Result 1 means Note DNA takes the values, 2 means that it refuses
// the edit, and any other result, or no Note DNA at all, leads to state 0 and a gesture on the
// host parameter.
void SampleEditorBay::beginGrainPositionEdit()
{
    const auto id = paramId ("GRAIN_POSITION");
    if (sources.noteDna != nullptr)
    {
        const auto result = sources.noteDna->writeGesture.begin (grainView.get(), juce::StringArray (id), kGrainPositionGestureName);
        if (result == 1 || result == 2)
        {
            grainPositionEditState = result;
            return;
        }
    }
    grainPositionEditState = 0;
    if (auto* p = parameterState.getParameter (id))
        p->beginChangeGesture();
}

// Writes one step of the drag along the route chosen at its start. The position is in the
// parameter's own units: Note DNA gets it as it is, while the host path converts it to 0..1.
void SampleEditorBay::setGrainPosition (float position)
{
    const auto id = paramId ("GRAIN_POSITION");
    if (grainPositionEditState == 1)
    {
        if (sources.noteDna != nullptr)
            sources.noteDna->writeGesture.setContinuousValue (id, position);
    }
    else if (grainPositionEditState == 0)
    {
        if (auto* p = parameterState.getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (position));
    }
    // A refused write moves nothing: the line goes back to the parameter at once.
    if (grainPositionEditState == 2)
        refreshGrainView();
}

// Closes what beginGrainPositionEdit opened: the note gesture in state 1, the host gesture in
// state 0. State 2 opened nothing that this bay has to close.
void SampleEditorBay::endGrainPositionEdit()
{
    if (grainPositionEditState == 1 && sources.noteDna != nullptr)
    {
        // The shared gesture may have ended or passed to another control during the drag, so
        // ownership is checked before it is finished.
        auto& gesture = sources.noteDna->writeGesture;
        if (gesture.isActive() && gesture.getComponent() == grainView.get())
            gesture.finish();
    }
    else if (grainPositionEditState == 0)
    {
        if (auto* p = parameterState.getParameter (paramId ("GRAIN_POSITION")))
            p->endChangeGesture();
    }
    // Cleared before the refresh, because in state 1 refreshGrainView keeps the dragged position
    // for as long as the view reports a drag.
    grainPositionEditState = 0;
    if (isZerozizodaActive())
        refreshGrainView();
}

// Shows the full sample in both views. The strip is set directly as well, so it does not depend on
// the waveform announcing a change.
void SampleEditorBay::fitView()
{
    waveform->setViewRange (0.0f, 1.0f, true);
    strip->setViewRange (0.0f, 1.0f, false);
}

void SampleEditorBay::syncMarkersToStrip()
{
    // Limits each marker to 0..1, the span the strip draws. Missing parameters fall back to the
    // ends, so the markers then enclose the whole sample.
    const auto read = [this] (const char* suffix, float absent)
    {
        auto* raw = parameterState.getRawParameterValue (paramId (suffix));
        return juce::jlimit (0.0f, 1.0f, raw != nullptr ? raw->load() : absent);
    };
    strip->setMarkers (read ("SAMPLE_START", 0.0f), read ("SAMPLE_END", 1.0f), read ("SAMPLE_LOOP_START", 0.0f), read ("SAMPLE_LOOP_END", 1.0f));
}

// The error is stored with the oscillator's sample record first; the sync then reads it back for
// display.
void SampleEditorBay::reportUnsupportedFile (const juce::File& file)
{
    sources.samples.reportSampleError (oscillator, "Unsupported sample file: " + file.getFileName());
    syncSampleSnapshot();
}

// The peak cache is the broadcaster the bay registers with, so news of the peaks repaints just the
// status area and leaves the layout alone.
void SampleEditorBay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint (statusBounds);
}

// Also receives presses on nested children, through the listener added in the constructor. Their
// positions are relative to the child, so they are converted to the bay's coordinates before the
// test against statusBounds.
void SampleEditorBay::mouseDown (const juce::MouseEvent& e)
{
    if (onActivated)
        onActivated (oscillator);
    if (statusBounds.contains (e.getEventRelativeTo (this).getPosition()))
        repaint (statusBounds);
}

// On showing, refreshEngineView also brings the grain interest up to date; on hiding, only the
// interest has to be withdrawn.
void SampleEditorBay::visibilityChanged()
{
    if (isShowing())
        refreshEngineView();
    else
        updateGrainInterest();
}

// Makes the knobs when the bay first comes under a KnobRouteSource. JUCE calls this for changes
// further up the tree too, so most of the work is guarded against repetition.
void SampleEditorBay::parentHierarchyChanged()
{
    // Column 0 stands for all four, since ensureKnobs fills every empty column in one go.
    const auto before = knobColumns[0].knob != nullptr;
    ensureKnobs();
    if (before != (knobColumns[0].knob != nullptr))
        resized();
    // A new parent can put the bay on or off the screen without changing its own visible flag.
    updateGrainInterest();
}

void SampleEditorBay::lookAndFeelChanged()
{
    followTheme();
}

// Labels and slider keep copies of the colours they were given, so those that depend on the theme
// must be set again. The palette call comes first because the colour helpers read the shared
// palette.
void SampleEditorBay::followTheme()
{
    themePaletteFor (this);
    for (auto* caption : { &modeCaption, &dirCaption, &rootCaption })
        caption->setColour (juce::Label::textColourId, captionColour());
    for (auto& column : knobColumns)
    {
        // The labels belong to the column itself, so they can be coloured before its knob is made.
        column.caption.setColour (juce::Label::textColourId, captionColour());
        column.value.setColour (juce::Label::textColourId, valueColour());
        column.value.setColour (juce::Label::backgroundColourId, valueBackground());
    }
    rootSlider.setColour (juce::Slider::textBoxBackgroundColourId, chromeColour (22));

    // The + and - faces let the rail show through: their words are read over its grounds. The slider
    // hands the list to the buttons it makes on a change of look; the ones it has take it here.
    juce::Array<juce::var> grounds;
    // Widened to 64 bits because an opaque ARGB value does not fit a signed 32-bit integer:
    // 0xff000000 is 4278190080.
    for (const auto ground : insetGrounds())
        grounds.add ((juce::int64) ground.getARGB());
    rootSlider.getProperties().set ("ombrixTextGround", grounds);
    for (auto* child : rootSlider.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->getProperties().set ("ombrixTextGround", grounds);
}

// A click on any of these buttons activates the bay before the button's own action runs.
void SampleEditorBay::buttonClicked (juce::Button* b)
{
    if (onActivated)
        onActivated (oscillator);
    if (b == &reverseToggle)
    {
        reverseToggle.setButtonText (reverseToggle.getToggleState() ? "REV" : "FWD");
        waveform->setDisplayReversed (reverseToggle.getToggleState());
    }
    else if (b == &loadButton || b == &replaceButton)
        chooseAndLoad (false);
    else if (b == &locateButton)
        chooseAndLoad (true);
    else if (b == &clearButton)
    {
        // The drag is ended first, while the sample it edits is still loaded.
        cancelActiveGesture();
        sources.samples.clearOscillatorSample (oscillator);
        syncSampleSnapshot();
    }
    else if (b == &classicButton)
        switchEngine (false);
    else if (b == &grainButton)
        switchEngine (true);
}

// Loads or locates a sample through the supplied chooser, or through a native file dialog when
// there is none. Either may answer long after this method has returned.
void SampleEditorBay::chooseAndLoad (bool locate)
{
    // The bay can be closed while the dialog is open; the safe pointer turns null then and the
    // answer is ignored.
    juce::Component::SafePointer<SampleEditorBay> safe (this);
    auto chosen = [safe, locate] (const juce::File& file)
    {
        // A cancelled dialog yields an empty file, which is filtered here together with paths that
        // are folders or no longer exist.
        if (safe == nullptr || file.getFullPathName().isEmpty() || ! file.existsAsFile())
            return;
        if (locate)
            safe->sources.samples.locateMissingSample (safe->oscillator, file.getFullPathName());
        else
            safe->sources.samples.loadOscillatorSample (safe->oscillator, file.getFullPathName());
        safe->syncSampleSnapshot();
    };
    if (sources.chooseFile)
    {
        sources.chooseFile (locate, std::move (chosen));
        return;
    }
    // Kept in a member because the FileChooser must stay alive until its asynchronous dialog has
    // answered.
    chooser = std::make_unique<juce::FileChooser> (locate ? "Locate Missing Sample" : "Select a Sample File", juce::File(),
                                                   "*.wav;*.aif;*.aiff;*.flac");
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [chosen] (const juce::FileChooser& fc)
                          { chosen (fc.getResult()); });
}

// Switches between classic and granular playback, either as a lock on the note being edited or in
// the parameters. A begin result of 0 means that Note DNA does not take the edit and the
// parameters are written; any other result ends here, whether or not the note was changed.
void SampleEditorBay::switchEngine (bool grain)
{
    auto* owner = grain ? &grainButton : &classicButton;
    const auto enableId = paramId ("ZEROZIZODA_ENABLE");

    if (sources.noteDna != nullptr && isDiscreteNoteDnaTarget (enableId))
    {
        auto& gesture = sources.noteDna->writeGesture;
        const auto result = gesture.begin (owner, juce::StringArray (enableId), kZerozizodaGestureName);
        if (result == 1)
        {
            // Checked before the write and again after it, since setting the value may itself end
            // the gesture or hand it to another control.
            const auto owned = [&gesture, owner]
            { return gesture.isActive() && gesture.getComponent() == owner; };
            const bool written = owned() && gesture.setDiscreteValue (enableId, grain ? 1 : 0);
            if (owned())
            {
                if (written)
                    gesture.finish();
                else
                    gesture.revert();
            }
        }
        if (result != 0)
        {
            // Sets the buttons and views from the actual state, also when the write was refused.
            syncSampleSnapshot();
            return;
        }
    }

    auto* engine = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (paramId ("ENGINE_TYPE")));
    auto* enable = parameterState.getParameter (enableId);
    // Checked before the first write, so a missing parameter leaves the other ones untouched.
    if (engine == nullptr || enable == nullptr)
        return;

    // Three parameters, one undo step: the switch reads as one edit.
    if (sources.undo != nullptr)
        sources.undo->beginTransaction (kEngineStepName);
    // The forge mode is set to 0 before the engine changes; where the parameter does not exist
    // this step is skipped.
    if (auto* forge = parameterState.getParameter ("osc" + juce::String (oscillator) + "_forge_mode"))
        writeInGesture (*forge, 0.0f);
    // The index is converted to the normalised value the host expects: with five choices, for
    // example, index 2 becomes 0.5.
    writeInGesture (*engine, engine->convertTo0to1 ((float) kSampleEngine));
    writeInGesture (*enable, grain ? 1.0f : 0.0f);
    if (sources.undo != nullptr)
        sources.undo->endTransaction();

    // The watches answer only to values that changed, so this call also covers a click on the
    // engine already in use.
    syncSampleSnapshot();
}

juce::String SampleEditorBay::sampleInfoText() const
{
    return sampleInfoText (snapshot);
}

// Builds the status line from the parts that are known. "Kick" with 88200 samples at 44100 Hz in
// two channels reads "Kick / 44.1k / Stereo / 2.00s".
juce::String SampleEditorBay::sampleInfoText (const OscSampleInfo& info)
{
    auto text = info.displayName.isEmpty() ? juce::String ("No sample") : info.displayName;
    if (info.status == OscSampleStatus::Missing && info.originalPath.isNotEmpty())
        text << " / " << info.originalPath;
    // The rate must be positive because the length is divided by it; without a length or a rate
    // the format part is left out.
    if (info.lengthSamples > 0 && info.sourceSampleRate > 0.0)
        text << " / " << juce::String (info.sourceSampleRate / 1000.0, 1) << "k" << (info.numChannels > 1 ? " / Stereo" : " / Mono")
             << " / " << juce::String ((double) info.lengthSamples / info.sourceSampleRate, 2) << "s";
    return text;
}

// Missing counts along with Empty, since the bay holds no audio in either; any other status,
// loaded or not, shows no placeholder.
bool SampleEditorBay::placeholderShown() const noexcept
{
    return snapshot.status == OscSampleStatus::Empty || snapshot.status == OscSampleStatus::Missing;
}
} // namespace OMBRIX::UI
