/*
 * Shows and edits one envelope, or either of two in the compact dual strip, as DAHDSR stage knobs
 * or as a drawn MSEG shape. Choosing an envelope rebinds the knobs, boxes and mode buttons to its
 * parameters and brings back its saved view. From then on the parameters lead: a click on a mode
 * button only writes the mode, and the frame callback reads it back, switches the presentation,
 * refreshes the controls and moves the playhead. Parameter attachments exist only while the panel
 * is on the screen.
 */
#include "ui/envelopes/AdvancedEnvelopePanel.h"

#include "engine/modulation/ModulationDestinationIds.h"
#include "ui/controls/ShowingThisFrame.h"

#include "processor/telemetry/DisplayTelemetry.h"
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/envelopes/EnvelopePanelUtilities.h"
#include "ui/envelopes/MsegShapeEdits.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <tuple>

namespace OMBRIX::UI
{
namespace
{
// About 30 frames a second. With the fade step below, a full playhead is gone after nine frames,
// about 0.3 s.
constexpr int kFrameIntervalMs = 33;
constexpr float kPlayheadFadePerTick = 0.12f;
const juce::Colour kActiveModeColour { 0xff00c2ff };
const juce::Colour kInactiveModeColour { 0xff808080 };
const juce::Colour kTitleColour { 0xfff5f5f5 };

// What each knob slot sets, for a player who sees the compact strip without its labels.
const char* const kKnobTips[] = {
    "Delay: the time before the envelope starts.",
    "Attack: the time the envelope takes to rise to its peak.",
    "Hold: the time the envelope stays at its peak.",
    "Decay: the time the envelope takes to fall to the sustain level.",
    "Sustain: the level the envelope holds while the key is down.",
    "Release: the time the envelope takes to fall to silence after the key is released.",
    "Curve: how the envelope's segments bend.",
    "Time: how long the drawn shape takes to play.",
    "Release: the time the drawn shape takes to fall to silence after the key is released.",
};

// Modulation destinations of the knobs: delay .. curve, then MSEG time and release, per envelope.
constexpr int kFirstDahdsrDestination = ModulationDestinations::ampDly;
constexpr int kFirstMsegTimeDestination = ModulationDestinations::ampMsegTime;
constexpr int kFirstMsegReleaseDestination = ModulationDestinations::ampMsegRel;

// A slot counts knobs on the strips, 0 to 8, not parameter ids. The seven DAHDSR destinations lie
// envelope after envelope, so envelope 2, slot 3 gives the first one plus 17. The MSEG time and
// release destinations lie one per envelope, so slot 8 of envelope 2 is the release base plus 2.
// An envelope index outside 0 to 3 gives 0.
int destinationOf (int envelopeIndex, int slot) noexcept
{
    if (envelopeIndex < 0 || envelopeIndex > 3)
        return 0;

    if (slot < 7)
        return kFirstDahdsrDestination + envelopeIndex * 7 + slot;

    return (slot == 7 ? kFirstMsegTimeDestination : kFirstMsegReleaseDestination) + envelopeIndex;
}

/** Each envelope's own MSEG time parameter; the hosts pass the global one. */
AdvancedEnvelopePanel::ParameterIds withOwnMsegTime (AdvancedEnvelopePanel::ParameterIds ids, int envelopeIndex)
{
    // Indexed by envelope; an index outside 0 to 3 keeps the id the host passed.
    static const char* const own[] = { "AMP_MSEG_TIME", "FILTER_MSEG_TIME", "MOD1_MSEG_TIME", "MOD2_MSEG_TIME" };

    if (envelopeIndex >= 0 && envelopeIndex < 4)
        ids[AdvancedEnvelopePanel::msegTimeId] = own[envelopeIndex];

    return ids;
}

/** The ids' values; null where the state has no such parameter. */
AdvancedEnvelopePanel::ParameterValues valuesOf (juce::AudioProcessorValueTreeState& state, const AdvancedEnvelopePanel::ParameterIds& ids)
{
    // The pointers are looked up once and read on later frames through readParameter, which gives
    // 0 for a null one. The state owns the values, so it must outlive the panel.
    AdvancedEnvelopePanel::ParameterValues values {};
    for (size_t i = 0; i < ids.size(); ++i)
        values[i] = state.getRawParameterValue (ids[i]);
    return values;
}

// The shape buttons and the shape kinds they apply across the whole shape.
constexpr std::array<const char*, 8> kShapeButtonTexts { "SIN", "TRI", "SAWUP", "SAWDN", "SQR", "S&H", "S&G", "CHAOS" };
// Paired with the texts by position. The kinds do not run in button order: SQR, the fifth button,
// applies kind 2.
constexpr std::array<int, 8> kShapeButtonKinds { 0, 1, 3, 4, 2, 11, 12, 13 };
} // namespace

AdvancedEnvelopePanel::AdvancedEnvelopePanel (const EnvelopePanelSources& s, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                              const juce::String& displayName, int envelopeIndex, int mode, const ParameterIds& ids, ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), layoutMode (mode), sources (s), titleA (displayName), indexA (envelopeIndex),
      activeIndex (envelopeIndex), idsA (ids), clock (activity)
{
    // The bound ids and their values come first, since setActiveEnvelope reads them. buildControls
    // also comes before it, because it makes the source handle and the mode binding that
    // setActiveEnvelope uses.
    boundA = withOwnMsegTime (idsA, indexA);
    valuesA = valuesOf (state, boundA);
    buildControls();
    setActiveEnvelope (false);
    updateOpacity();
}

AdvancedEnvelopePanel::AdvancedEnvelopePanel (const EnvelopePanelSources& s, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                              const juce::String& captionA, const juce::String& captionB, int envelopeIndexA,
                                              int envelopeIndexB, int mode, const ParameterIds& laneA, const ParameterIds& laneB,
                                              ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), layoutMode (mode), sources (s), titleA (captionA), titleB (captionB),
      indexA (envelopeIndexA), indexB (envelopeIndexB), activeIndex (envelopeIndexA), idsA (laneA), idsB (laneB), clock (activity)
{
    boundA = withOwnMsegTime (idsA, indexA);
    boundB = withOwnMsegTime (idsB, indexB);
    valuesA = valuesOf (state, boundA);
    valuesB = valuesOf (state, boundB);
    buildControls();
    setActiveEnvelope (false);
    updateOpacity();
}

AdvancedEnvelopePanel::~AdvancedEnvelopePanel()
{
    sources.changes.removeChangeListener (this);
    // The frame subscription goes before the controls its callback touches, and the attachments go
    // while their sliders, boxes and buttons, members of this panel, still exist.
    frames.reset();
    ownSliders.clear();
    ownComboBoxes.clear();
    ownButtons.clear();
}

//==============================================================================
void AdvancedEnvelopePanel::buildControls()
{
    sources.changes.addChangeListener (this);
    const auto compact = layoutMode == 1;

    addAndMakeVisible (display);
    display.compact = compact;
    display.onOpenFullScreenEditor = [this]
    {
        if (onPageRequest)
            onPageRequest();
    };
    display.onChange = [this] (const juce::String& text)
    { commitShapeEdit (text); };

    lockButton.onClick = [this]
    { setLockState (lockButton.getToggleState()); };
    addAndMakeVisible (lockButton);
    addAndMakeVisible (dahdsrStrip);
    addAndMakeVisible (msegStrip);
    sourceHandle = makeModSourceComponent();
    addAndMakeVisible (*sourceHandle);

    makeKnobs (knobsA, indexA);

    // Only a dual panel has a second lane; otherwise knobsB stays full of null pointers, which the
    // loops over both sets check for.
    if (indexB >= 0)
        makeKnobs (knobsB, indexB);

    dahdsrButton.setButtonText (compact ? "D" : "DAHDSR");
    msegButton.setButtonText (compact ? "M" : "MSEG");
    dahdsrButton.setTooltip ("DAHDSR: shape the envelope with its stage knobs.");
    msegButton.setTooltip ("MSEG: draw the envelope's shape.");
    dahdsrButton.onClick = [this]
    { writeMode (dahdsrButton, 0.0f); };
    msegButton.onClick = [this]
    { writeMode (msegButton, 1.0f); };
    addAndMakeVisible (dahdsrButton);
    addAndMakeVisible (msegButton);

    static const char* const compactLabels[] = { "Dly", "Atk", "Hld", "Dec", "Sus", "Rel", "Crv", "Time", "Rel" };
    static const char* const fullLabels[] = { "Delay", "Attack", "Hold", "Decay", "Sustain", "Release", "Curve", "Time", "Release" };

    for (size_t i = 0; i < knobLabels.size(); ++i)
    {
        knobLabels[i].setText (compact ? compactLabels[i] : fullLabels[i], juce::dontSendNotification);
        knobLabels[i].setJustificationType (juce::Justification::centred);
        knobLabels[i].setFont (juce::Font (12.0f));
        // Clicks pass through the captions to what lies under them.
        knobLabels[i].setInterceptsMouseClicks (false, false);
        (i < 7 ? dahdsrStrip : msegStrip).addAndMakeVisible (knobLabels[i]);
    }

    loopToggle.setButtonText (compact ? "" : "Loop");
    loopToggle.setTooltip ("Loop: repeat the drawn shape while the key is down.");
    loopToggle.setColour (juce::ToggleButton::tickColourId, juce::Colours::white);
    loopToggle.setColour (juce::ToggleButton::tickDisabledColourId, kInactiveModeColour);
    // Added hidden: frame() shows it when the shape plays as an envelope, and hides it again for
    // an LFO.
    msegStrip.addChildComponent (loopToggle);

    for (auto* box : { &playModeBox, &syncRateBox })
    {
        box->setJustificationType (juce::Justification::centred);
        msegStrip.addAndMakeVisible (*box);
    }

    syncRateBox.addItemList (makeMsegSyncRateNames(), 1);
    playModeBox.setTooltip ("MSEG Mode\nPlay the drawn shape once per note as an envelope, or repeat it as an LFO restarted by each "
                            "note (Retrig) or locked to the tempo (Sync).");

    // The item ids are the division counts themselves, so the choice goes straight into
    // loopSnapDivisions. Id 0 means nothing is chosen and is ignored.
    stepsBox.addItem ("8", 8);
    stepsBox.addItem ("16", 16);
    stepsBox.addItem ("32", 32);
    stepsBox.setSelectedId (16, juce::dontSendNotification);
    stepsBox.onChange = [this]
    {
        if (const auto id = stepsBox.getSelectedId(); id > 0 && id != display.view.loopSnapDivisions)
        {
            display.view.loopSnapDivisions = id;
            display.repaint();
        }
    };
    msegStrip.addChildComponent (stepsBox);
    stepsLabel.setText ("Steps", juce::dontSendNotification);
    stepsLabel.setJustificationType (juce::Justification::centred);
    msegStrip.addChildComponent (stepsLabel);

    if (isCompactDual())
    {
        // The title names the shown envelope; the swap toggle, reading its last character, shows the other.
        titleLabel.setJustificationType (juce::Justification::centredLeft);
        titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
        titleLabel.setColour (juce::Label::textColourId, kTitleColour);
        titleLabel.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (titleLabel);
        // The button flips before onClick runs, so the handler reads the state just chosen.
        swapToggle.setClickingTogglesState (true);
        swapToggle.setTooltip ("Show the other envelope.");
        swapToggle.onClick = [this]
        { setActiveEnvelope (swapToggle.getToggleState()); };
        addAndMakeVisible (swapToggle);
    }

    if (compact)
    {
        labelsToggle.setButtonText ("L");
        labelsToggle.setClickingTogglesState (true);
        labelsToggle.setToggleState (labelsShown, juce::dontSendNotification);
        labelsToggle.setTooltip ("Show/Hide Control Labels");
        labelsToggle.onClick = [this]
        {
            labelsShown = labelsToggle.getToggleState();
            resized();
        };
        addAndMakeVisible (labelsToggle);
    }
    else
    {
        lfoLabel.setText ("LFO", juce::dontSendNotification);
        lfoLabel.setJustificationType (juce::Justification::centred);
        lfoLabel.setFont (juce::Font (12.0f));
        lfoLabel.setBorderSize ({});
        lfoLabel.setAlpha (0.4f);
        addAndMakeVisible (lfoLabel);
        shapesToggle.setClickingTogglesState (true);
        shapesToggle.onClick = [this]
        { resized(); };
        addAndMakeVisible (shapesToggle);

        for (size_t i = 0; i < shapeButtons.size(); ++i)
        {
            shapeButtons[i].setButtonText (kShapeButtonTexts[i]);
            // Each handler holds its own copy of the kind, since the loop index is gone by the
            // time it runs.
            shapeButtons[i].onClick = [this, kind = kShapeButtonKinds[i]]
            {
                display.applyShapeToAll (kind);
                display.setTool (Envelopes::GraphicalEnvelopeDisplay::selectionTool);
            };
            addChildComponent (shapeButtons[i]);
        }
    }

    // The binding is made unbound; bindActiveEnvelope points it at the shown envelope's mode
    // parameter. The subscription comes last, because frame() uses the hover readout that
    // registerReadouts makes.
    modeBinding = std::make_unique<NoteDnaDiscreteBinding>();
    registerReadouts();
    frames = clock.subscribe (*this, kFrameIntervalMs, [this]
                              { frame(); });
}

void AdvancedEnvelopePanel::registerReadout (juce::Component& control, EnvelopeHoverReadout::TextFunction text)
{
    hoverReadout->registerControl (control, std::move (text));
}

void AdvancedEnvelopePanel::registerReadouts()
{
    // Each control gets a function rather than a finished text, so the line is made from the
    // control's state at the time it is asked for. The small helpers are captured by value because
    // the functions outlive this call.
    hoverReadout = std::make_unique<EnvelopeHoverReadout> (*this);
    const auto line = [] (const juce::String& name, const juce::String& value)
    { return name + ": " + value; };
    const auto onOff = [] (const juce::Button& button)
    { return juce::String (button.getToggleState() ? "On" : "Off"); };
    const auto boxText = [] (const juce::ComboBox& box)
    { return box.getText().isEmpty() ? juce::String ("-") : box.getText(); };

    if (isCompactDual())
        registerReadout (swapToggle, [this, line]
                         { return line ("Page", secondActive ? titleB : titleA); });
    if (layoutMode == 1)
        registerReadout (labelsToggle, [this, line, onOff]
                         { return line ("Labels", onOff (labelsToggle)); });
    registerReadout (msegButton, [line]
                     { return line ("Mode", "MSEG"); });
    registerReadout (dahdsrButton, [line]
                     { return line ("Mode", "DAHDSR"); });
    registerReadout (loopToggle, [this, line, onOff]
                     { return line ("Loop", onOff (loopToggle)); });
    registerReadout (stepsBox, [this, line, boxText]
                     { return line ("Steps", boxText (stepsBox)); });
    registerReadout (syncRateBox, [this, line, boxText]
                     { return line ("Rate", boxText (syncRateBox)); });
    registerReadout (playModeBox, [this, line, boxText]
                     { return line ("Play Mode", boxText (playModeBox)); });

    // Both sets share the nine captions, so the compact strip reads "Atk: ..." where the full
    // layout reads "Attack: ...".
    for (auto* knobs : { &knobsA, &knobsB })
        for (size_t slot = 0; slot < knobs->size(); ++slot)
            if (auto* knob = (*knobs)[slot].get())
                registerReadout (*knob, [this, line, knob, slot]
                                 { return line (knobLabels[slot].getText(), knob->getTextFromValue (knob->getValue())); });
}

void AdvancedEnvelopePanel::makeKnobs (KnobSet& knobs, int envelopeIndex)
{
    // The modulation destination goes in here, per envelope, while the parameter id is left empty
    // until bindActiveEnvelope sets it. The knobs are added hidden; updateModeVisibility shows
    // those of the active envelope and mode.
    for (size_t slot = 0; slot < knobs.size(); ++slot)
    {
        knobs[slot] = std::make_unique<ModulatableKnob> (parameterState, destinationOf (envelopeIndex, (int) slot), -1, juce::String(), juce::String(), 0);
        knobs[slot]->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knobs[slot]->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knobs[slot]->setTooltip (kKnobTips[slot]);
        (slot < 7 ? dahdsrStrip : msegStrip).addChildComponent (*knobs[slot]);
    }
}

ModulatableKnob& AdvancedEnvelopePanel::getKnob (int slot) const noexcept
{
    // Out-of-range slots are clamped: 12 gives slot 8, the MSEG release knob.
    return *activeKnobs()[(size_t) juce::jlimit (0, 8, slot)];
}

float AdvancedEnvelopePanel::readParameter (int slot) const noexcept
{
    // Unlike getKnob, this takes a parameter id such as modeId, not a knob slot, and does not
    // clamp it. A parameter the state lacks reads as 0, which for the mode means DAHDSR.
    const auto* value = activeValues()[(size_t) slot];
    return value != nullptr ? value->load() : 0.0f;
}

//==============================================================================
void AdvancedEnvelopePanel::setActiveEnvelope (bool second)
{
    // The old envelope's view is saved while activeIndex still names it; two lines further on it
    // would be filed under the new envelope.
    saveView();
    // A single panel has no second lane, so a request for it stays on the first.
    secondActive = second && indexB >= 0;
    activeIndex = secondActive ? indexB : indexA;
    sourceHandle->setSourceIndex (activeIndex + 5); // the envelopes are sources 5..8

    if (isCompactDual())
    {
        const auto& title = secondActive ? titleB : titleA;
        titleLabel.setText (title, juce::dontSendNotification);
        swapToggle.setToggleState (secondActive, juce::dontSendNotification);
        swapToggle.setButtonText (title.getLastCharacters (1));
    }

    lastPlayMode = readParameter (playModeId);
    loadActiveShape();
    bindActiveEnvelope();
    enforceExclusiveSwitches (parameterState, activeIndex, activeValues()[modeId], activeValues()[playModeId], activeIds()[playModeId]);

    const auto compact = layoutMode == 1;
    // The list is refilled per envelope, so the choice is clamped to its length: a play mode value
    // of 2 picks item 3, or item 1 when there is only one. It is set without notification, since
    // onChange would write it back to the parameter.
    setPlayModeItems (playModeBox, activeIndex, compact);
    const auto wanted = juce::jmin (playModeBox.getNumItems(), juce::roundToInt (readParameter (playModeId)) + 1);

    if (playModeBox.getNumItems() > 0 && playModeBox.getSelectedId() != wanted)
        playModeBox.setSelectedId (wanted, juce::dontSendNotification);

    setControlEnabled (playModeBox, activeIndex != 0);
    // The mode is shown before the view is restored: restoreView sets the zoom only in MSEG mode,
    // and does so after followPlayMode has set the view and tail lengths.
    setMsegShown (readParameter (modeId) > 0.5f);
    restoreView();
    resized();
    repaint();
}

void AdvancedEnvelopePanel::bindActiveEnvelope()
{
    // Both sets are hidden first, so the other envelope's knobs do not stay on the strip;
    // setMsegShown later shows the active ones.
    for (auto* set : { &knobsA, &knobsB })
        for (auto& knob : *set)
            if (knob != nullptr)
                knob->setVisible (false);

    const auto& ids = activeIds();
    auto& knobs = activeKnobs();
    // From knob slot to parameter id: the first seven are the DAHDSR controls, slot 7 the MSEG
    // time and slot 8 the MSEG release. attachControls holds the same table, and the two must
    // agree, as must the order of the captions and tooltips.
    static constexpr std::array<int, 9> slotIds { delayId, attackId, holdId, decayId, sustainId, releaseId, curveId, msegTimeId, msegReleaseId };

    for (size_t slot = 0; slot < knobs.size(); ++slot)
    {
        auto& knob = *knobs[slot];
        knob.setParameterId (ids[(size_t) slotIds[slot]], {});
    }

    // The play-mode box is refilled per envelope (the Amp envelope only plays once), so it follows
    // the parameter through the frames and writes it itself.
    playModeBox.onChange = [this]
    {
        // Item ids start at 1 and play modes at 0, so item 3 writes 2, converted to the 0 to 1
        // range the host call takes. The parameter id is looked up on each change, so the write
        // goes to the envelope shown at that moment.
        if (auto* parameter = parameterState.getParameter (activeIds()[playModeId]); parameter != nullptr && playModeBox.getSelectedId() > 0)
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) playModeBox.getSelectedId() - 1.0f));
    };

    modeBinding->bind (sources.noteDna, &parameterState, ids[modeId]);
    // Rebuilt even if already attached: the existing attachments still point at the previous
    // envelope's parameters.
    attachControls (isShowingThisFrame (*this));
}

void AdvancedEnvelopePanel::attachControls (bool attach)
{
    // The old attachments go first, so no control is tied to two parameters at once. A new
    // attachment sets its control from the parameter's present value, so a panel that comes back
    // on the screen catches up by itself.
    ownSliders.clear();
    ownComboBoxes.clear();
    ownButtons.clear();
    controlsAttached = attach;

    // Only a panel on the screen holds attachments: each one posts a message for every automated change
    // the audio thread makes, and the page that is not shown need not follow.
    if (! attach)
        return;

    const auto& ids = activeIds();
    const auto& knobs = activeKnobs();
    static constexpr std::array<int, 9> slotIds { delayId, attackId, holdId, decayId, sustainId, releaseId, curveId, msegTimeId, msegReleaseId };

    // The knobs of the presentation shown: the DAHDSR ones, or MSEG time and release.
    for (size_t slot = 0; slot < knobs.size(); ++slot)
        if ((slot >= 7) == msegShown && parameterState.getParameter (ids[(size_t) slotIds[slot]]) != nullptr)
            ownSliders.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, ids[(size_t) slotIds[slot]], *knobs[slot]));

    // The rate box and the loop toggle sit on the MSEG strip, so the DAHDSR presentation needs no
    // attachments for them.
    if (! msegShown)
        return;

    // A parameter the state does not have leaves its control unattached.
    if (parameterState.getParameter (ids[syncRateId]) != nullptr)
        ownComboBoxes.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameterState, ids[syncRateId], syncRateBox));

    if (parameterState.getParameter (ids[loopId]) != nullptr)
        ownButtons.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameterState, ids[loopId], loopToggle));
}

void AdvancedEnvelopePanel::writeMode (juce::Button& button, float value)
{
    // A Note DNA write takes the click (or refuses it) without touching the parameter.
    if (const auto state = modeBinding->beginGesture (button, "Note DNA Envelope Mode"); state != 0)
    {
        // State 1 accepts the write; another non-zero state refuses it. Both end the gesture and
        // return, so the host parameter is not written as well.
        if (state == 1)
            modeBinding->writeValue (juce::roundToInt (value));

        modeBinding->finishGesture();
        return;
    }

    // One complete gesture, so hosts and the undo history see the click as one edit.
    if (auto* parameter = parameterState.getParameter (activeIds()[modeId]))
    {
        // The value is 0 for DAHDSR or 1 for MSEG, already in the host's 0 to 1 range. The panel
        // does not switch here: frame() sees the parameter pass 0.5 and calls setMsegShown, the
        // same path automation takes.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }
}

//==============================================================================
void AdvancedEnvelopePanel::setMsegShown (bool on)
{
    msegShown = on;
    // Makes the next frame stop before it compares the mode parameter again, refits the view or
    // moves the playhead.
    skipNextTick = true;

    if (on)
    {
        // This can set the play mode back, so it runs before followPlayMode reads it.
        enforceExclusiveSwitches (parameterState, activeIndex, activeValues()[modeId], activeValues()[playModeId], activeIds()[playModeId]);
        display.setMsegMode (true);
        followPlayMode();
    }
    else
    {
        display.setMsegMode (false);
        // Forced, because the values may equal those last shown, and the preview would then not be
        // refreshed for the switch.
        pushDahdsrToDisplay (true);
    }

    updateModeVisibility();
}

void AdvancedEnvelopePanel::followPlayMode()
{
    // As an LFO the shape has a view length of 1 and no tail, and loops. As an envelope it takes
    // its length and tail from the MSEG time and release parameters, remembered in shownTime and
    // shownRelease so that frame() refits the view only when one of them moves.
    const auto lfo = playsAsLfo();
    display.view.tempoSync = lfo;
    display.view.bpm = sources.tempo.load();
    display.setLoopMode (lfo ? 1 : 0);

    if (lfo)
    {
        display.setTailLength (0.0f);
        display.setViewLength (1.0f);
    }
    else
    {
        shownTime = readParameter (msegTimeId);
        shownRelease = readParameter (msegReleaseId);
        display.setViewLength (shownTime);
        display.setTailLength (shownRelease);
    }
}

void AdvancedEnvelopePanel::updateModeVisibility()
{
    // The attached knobs are those of the mode shown, so a mode switch needs a new set. A panel
    // off the screen holds none and gets them from followShowing when it appears.
    if (controlsAttached)
        attachControls (true);

    auto& knobs = activeKnobs();

    for (size_t slot = 0; slot < knobs.size(); ++slot)
    {
        // With the MSEG shown, slot 3 gives true != true and is hidden, while slot 8 gives false
        // != true and is shown.
        const auto visible = (slot < 7) != msegShown;
        knobs[slot]->setVisible (visible);
        knobLabels[slot].setVisible (visible);
    }

    dahdsrStrip.setVisible (! msegShown);
    msegStrip.setVisible (msegShown);
    // Hidden for now in both modes. In MSEG mode a later frame shows what the play mode and the
    // layout call for, and lays the panel out again if that changed anything.
    loopToggle.setVisible (false);
    stepsBox.setVisible (false);
    stepsLabel.setVisible (false);

    colourModeButtons();
    resized();
    display.repaint();
}

void AdvancedEnvelopePanel::colourModeButtons()
{
    auto& active = msegShown ? msegButton : dahdsrButton;
    auto& inactive = msegShown ? dahdsrButton : msegButton;
    active.setToggleState (true, juce::dontSendNotification);
    inactive.setToggleState (false, juce::dontSendNotification);
    // Both text colours get the same value, so the caption shows the mode in force whatever toggle
    // state the button has.
    active.setColour (juce::TextButton::textColourOnId, kActiveModeColour);
    active.setColour (juce::TextButton::textColourOffId, kActiveModeColour);
    const auto idle = compactSkin.lightSkin ? compactSkin.inactiveControl : kInactiveModeColour;
    inactive.setColour (juce::TextButton::textColourOnId, idle);
    inactive.setColour (juce::TextButton::textColourOffId, idle);
}

void AdvancedEnvelopePanel::pushDahdsrToDisplay (bool force)
{
    auto& d = display.dahdsr;
    const std::array<float, 7> values { readParameter (delayId), readParameter (attackId), readParameter (holdId), readParameter (decayId),
                                        readParameter (sustainId), readParameter (releaseId), readParameter (curveId) };
    // In the same order as the values above, since the two arrays are compared element by element.
    const std::array<float, 7> shown { d.delay, d.attack, d.hold, d.decay, d.sustain, d.release, d.curve };

    // The preview is redrawn only when a value changed (or on a switch to it).
    if (values == shown && ! force)
        return;
    d.delay = values[0];
    d.attack = values[1];
    d.hold = values[2];
    d.decay = values[3];
    d.sustain = values[4];
    d.release = values[5];
    d.curve = values[6];
    // The sustain is a level and the curve a bend, so neither adds time. Delay 0, attack 0.01,
    // hold 0, decay 0.3 and release 0.5 give a span of 0.81; the floor of 0.1 keeps all-zero
    // stages from giving an empty span.
    display.dahdsrSpan = juce::jmax (0.1f, d.delay + d.attack + d.hold + d.decay + d.release);
    display.setMsegMode (false);
}

//==============================================================================
void AdvancedEnvelopePanel::saveView()
{
    // Only the MSEG view is kept; in DAHDSR mode a view saved earlier stays as it is.
    if (! display.isMsegMode())
        return;

    auto& view = views[activeIndex];
    view.secondsPerPixel = display.view.secondsPerPixel;
    // The left edge is kept rather than the centre, so the view starts at the same time even if
    // the display has another width when it returns.
    view.leftEdge = display.view.viewStart (display.getWidth());
    view.userZoomed = display.view.userZoomed;
    view.autoFit = display.view.autoFit;
}

void AdvancedEnvelopePanel::restoreView()
{
    const auto saved = views.find (activeIndex);

    // An envelope with no saved view starts fitted to the display, with the lock on.
    if (saved == views.end())
    {
        if (msegShown)
            display.setAutoFit (true, true);

        lockButton.showLocked (true);
        return;
    }

    const auto& view = saved->second;

    if (msegShown)
    {
        const auto width = (double) juce::jmax (display.getWidth(), 1);
        display.view.userZoomed = view.userZoomed;
        // The zoom is clamped before the centre is worked out from it. A left edge of 0.5 s at
        // 0.001 s per pixel on 400 pixels gives a centre of 0.7 s; the second term, half the
        // visible span, keeps the left edge from falling below zero.
        display.view.secondsPerPixel = juce::jlimit (0.00001, 0.1, view.secondsPerPixel);
        display.view.viewCentre = juce::jmax (view.leftEdge + display.view.secondsPerPixel * width * 0.5, display.view.secondsPerPixel * width * 0.5);
        display.setAutoFit (view.autoFit, false);
    }

    lockButton.showLocked (view.autoFit);
}

void AdvancedEnvelopePanel::setLockState (bool locked)
{
    // The button is set here too, because frame() also calls this, with no click behind it, to
    // force the lock for an LFO.
    lockButton.showLocked (locked);
    display.setAutoFit (locked, true);
}

//==============================================================================
void AdvancedEnvelopePanel::followShowing()
{
    // Attaches or detaches only when the panel comes onto the screen or leaves it; attachControls
    // records the new state in controlsAttached.
    if (const auto showing = isShowingThisFrame (*this); showing != controlsAttached)
        attachControls (showing);
}

void AdvancedEnvelopePanel::frame()
{
    // The attachments and the hover readout are followed first, in both modes and ahead of the
    // early returns below, so neither misses a frame.
    followShowing();
    hoverReadout->follow();

    if (msegShown)
    {
        // The Amp envelope never loops as an MSEG: an LFO play mode set by automation or a preset goes
        // back to "Env" here, and the next frame shows it.
        if (enforceExclusiveSwitches (parameterState, activeIndex, activeValues()[modeId], activeValues()[playModeId], activeIds()[playModeId]))
            return;

        const auto lfo = playsAsLfo();
        setControlEnabled (playModeBox, activeIndex != 0);
        display.view.tempoSync = lfo;
        display.view.bpm = sources.tempo.load();
        display.setLoopMode (lfo ? 1 : 0);
        // In MSEG mode an LFO goes by the rate box and an envelope by the time knob, so one of the
        // two is enabled and the other is not.
        setControlEnabled (getKnob (7), ! lfo);
        setControlEnabled (syncRateBox, lfo);

        // The compact strip has no cell for the steps box: shown there it would cover the rate box.
        const auto steps = lfo && layoutMode == 0;
        // Worked out before the visibilities change. The loop toggle belongs on the strip just
        // when lfo is false, so finding its visibility equal to lfo means it is about to flip.
        // Without this test the panel would be laid out again on each frame.
        const auto layoutChanged = stepsBox.isVisible() != steps || loopToggle.isVisible() == lfo;
        stepsBox.setVisible (steps);
        stepsLabel.setVisible (steps);
        loopToggle.setVisible (! lfo);
        setControlEnabled (stepsBox, lfo);
        setControlEnabled (loopToggle, ! lfo);

        if (layoutChanged)
            resized();

        if (layoutMode == 0)
        {
            setControlEnabled (shapesToggle, lfo);
            shapesToggle.setAlpha (lfo ? 1.0f : 0.4f);
        }

        if (lfo)
        {
            // An LFO's view stays fitted, so the lock is forced on and its button disabled. The
            // test keeps the display from being fitted anew on each frame.
            if (! lockButton.getToggleState() || ! display.view.autoFit)
                setLockState (true);

            setControlEnabled (lockButton, false);
        }
        else
        {
            setControlEnabled (lockButton, true);
        }

        swapShapesOnPlayModeChange();

        // The box follows automation and presets here. No notification is sent, or onChange would
        // write the value back to the host as if the user had chosen it.
        const auto wanted = juce::jmin (playModeBox.getNumItems(), juce::roundToInt (readParameter (playModeId)) + 1);

        if (playModeBox.getNumItems() > 0 && playModeBox.getSelectedId() != wanted)
            playModeBox.setSelectedId (wanted, juce::dontSendNotification);

        lfoLabel.setAlpha (lfo ? 1.0f : 0.4f);
    }
    else
    {
        // The MSEG time knob and the rate box are disabled while the stage knobs are shown; after
        // a switch the branch above enables the one the play mode needs.
        setControlEnabled (getKnob (7), false);
        setControlEnabled (syncRateBox, false);
        lfoLabel.setAlpha (0.4f);

        if (layoutMode == 0)
        {
            setControlEnabled (shapesToggle, false);
            shapesToggle.setAlpha (0.4f);
        }
    }

    // The presentation was switched just before: this frame has brought the controls up to date,
    // and the rest waits for the next one.
    if (skipNextTick)
    {
        skipNextTick = false;
        return;
    }

    // Clicks, automation and preset loads all reach the presentation here, through the parameter.
    // A value above 0.5 is MSEG; exactly 0.5 is still DAHDSR.
    if (const auto msegOn = readParameter (modeId) > 0.5f; msegOn != msegShown)
    {
        setMsegShown (msegOn);
        return;
    }

    if (msegShown)
    {
        // Only a change refits the view: an idle panel repaints nothing.
        if (const auto time = readParameter (msegTimeId), release = readParameter (msegReleaseId);
            ! playsAsLfo() && (time != shownTime || release != shownRelease))
        {
            // Both lengths are set together and then remembered, so the next frame finds them
            // equal and leaves the view alone.
            display.setViewLength (time);
            display.setTailLength (release);
            shownTime = time;
            shownRelease = release;
        }
    }
    else
    {
        // Not forced: this returns at once while the seven values stay the same.
        pushDahdsrToDisplay (false);
    }

    updatePlayhead();
}

void AdvancedEnvelopePanel::updatePlayhead()
{
    // The area and the state are taken before anything changes, because the old place must be
    // repainted along with the new one, or the old playhead would stay on the screen.
    const auto before = display.getPlayheadArea();
    const auto shownBefore = std::make_tuple (display.playheadActive, display.playheadTime, display.playheadLevel, display.playheadIntensity);
    // Only an MSEG played as an envelope has a playhead; in DAHDSR mode or as an LFO the level
    // counts as 0 and the telemetry is not asked.
    const auto following = msegShown && ! playsAsLfo();
    const auto level = following ? sources.telemetry.getEnvelopeDisplayLevel (activeIndex) : 0.0f;

    // At rest nothing sounds: the playhead's silent frame is no playhead, laid at once.
    if (! following || clock.isAtRest())
    {
        display.playheadActive = false;
        display.playheadTime = 0.0;
        display.playheadLevel = 0.0f;
        display.playheadIntensity = 0.0f;
    }
    else if (level > 0.05f)
    {
        // A level above 0.05 gives a playhead at full strength; at or below that, the fade branch
        // takes over.
        display.playheadActive = true;
        display.playheadTime = sources.telemetry.getEnvelopeDisplaySeconds (activeIndex);
        display.playheadLevel = level;
        display.playheadIntensity = 1.0f;
    }
    else if (display.playheadActive || display.playheadIntensity > 0.0f)
    {
        // Time and level keep their last values, so the playhead fades where it stopped. The
        // intensity goes 1.0, 0.88, 0.76 and so on; the ninth step is clamped to 0, which also
        // ends the playhead.
        display.playheadIntensity = juce::jmax (0.0f, display.playheadIntensity - kPlayheadFadePerTick);
        display.playheadActive = display.playheadIntensity > 0.0f;
    }

    // Only where the playhead was and is now, and only when it moved: the curve beneath is a kept picture.
    if (shownBefore == std::make_tuple (display.playheadActive, display.playheadTime, display.playheadLevel, display.playheadIntensity))
        return;

    if (const auto after = display.getPlayheadArea(); ! before.isEmpty() || ! after.isEmpty())
        display.repaint (before.getUnion (after));
}

//==============================================================================
void AdvancedEnvelopePanel::applyTheme (const ThemeEntry& entry)
{
    // The palette and the skin are stored first, because colourModeButtons and the lines below
    // read them.
    palette = entry.basePalette;
    compactSkin = EnvelopePanelSkin (buildSkinPalette (entry));
    updateOpacity();
    display.applyTheme (entry);
    titleLabel.setColour (juce::Label::textColourId, compactSkin.lightSkin ? compactSkin.labelText : kTitleColour);
    colourModeButtons();

    if (layoutMode == 0)
    {
        for (auto* label : { &lfoLabel, &stepsLabel })
            label->setColour (juce::Label::textColourId, palette.text);

        for (auto& label : knobLabels)
            label.setColour (juce::Label::textColourId, palette.text);

        shapesToggle.setColour (juce::ToggleButton::textColourId, palette.text);
        lockButton.colour = palette.text;

        for (auto* box : { &stepsBox, &playModeBox, &syncRateBox })
        {
            box->setColour (juce::ComboBox::backgroundColourId, palette.fieldBackground);
            box->setColour (juce::ComboBox::textColourId, palette.text);
            // Alpha 0x59 is 89 of 255, so the outline is about 35 percent opaque.
            box->setColour (juce::ComboBox::outlineColourId, palette.outline.withAlpha ((juce::uint8) 0x59));
            box->setColour (juce::ComboBox::arrowColourId, palette.accent);
        }

        // Sent after the colours are set, so child components that take up their colours on a
        // look-and-feel change find the new ones.
        sendLookAndFeelChange();
    }

    hoverReadout->setColours (palette.fieldBackground.withAlpha (0.92f), palette.text);
    repaint();
}

// The callback takes a non-const reference, so the text comes in by value: a receiver may change
// it without touching the caller's string. With no callback installed the edit is not passed on.
void AdvancedEnvelopePanel::reportMsegEdit (int envelopeIndex, juce::String json)
{
    if (onMsegChanged)
        onMsegChanged (envelopeIndex, json);
}

void AdvancedEnvelopePanel::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Measured in this panel's coordinates, as an event from a child component carries the
    // child's. Only the top 20 pixels of the compact strip count: a double-click at y 19 asks for
    // the page, one at y 20 does not.
    const auto e = event.getEventRelativeTo (this);

    if (layoutMode == 1 && e.x >= 0 && e.x < getWidth() && e.y < juce::jmin (20, getHeight()) && onPageRequest)
        onPageRequest();
}
} // namespace OMBRIX::UI
