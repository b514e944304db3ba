/*
 * Lays out eight macro knobs in two columns, keeps their names and values in step with the plugin
 * state, and turns mouse input into parameter writes, drags, renames and menus. The overlay owns
 * the slots, and each orb holds a pointer to its own, so an orb must go before its slot does.
 * Values travel from the parameter through an async update to wake(), then frame() copies them
 * into the slot and eases the drawn value towards it. Names travel from the state tree through a
 * locked copy to setLabelText() on the message thread. Frames run only while something moves, is
 * hovered or is being learned, so code that changes such state calls wake() afterwards.
 */
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"

#include "processor/midilearn/MidiLearnManager.h"
#include "ui/controls/ControlMenus.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/help/FeatureHelpHotspot.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
constexpr int kFrameIntervalMs = 16;
constexpr int kMidiLearnRestFrameMs = 100; ///< while MIDI learn waits or reports, at rest too
constexpr int kTitleHeight = 24;
constexpr int kNameStripHeight = 16;
constexpr float kDragTravel = 200.0f; ///< vertical pixels for the whole range
constexpr double kAssignedReportMs = 1600.0;
constexpr int kMaxNameLength = 12;
constexpr int kFirstMacroSourceId = 16; ///< "Macro 1" among the modulation sources

void addVisualSettings (juce::PopupMenu& menu, MasterMacroOverlay& overlay)
{
    // The menu is shown asynchronously and may outlive the overlay, so its callbacks test this
    // pointer before using it.
    const juce::Component::SafePointer<MasterMacroOverlay> safe (&overlay);
    menu.addSectionHeader ("VISUAL SETTINGS");
    menu.addItem ("Show Colored Rings", true, overlay.showColoredRings, [safe]
                  {
                      if (safe != nullptr)
                          safe->toggleColoredRings(); });
    // The item is enabled only in Legacy readout mode, but its tick shows the stored choice in
    // either mode.
    menu.addItem ("Legacy Dynamic Values", OmbrixNativeReadoutOverlay::readoutMode == ReadoutMode::Legacy, overlay.legacyDynamicValues,
                  [safe]
                  {
                      if (safe != nullptr)
                          safe->toggleLegacyDynamicValues();
                  });
}
} // namespace

juce::String MasterMacroOverlay::defaultLabel (int index)
{
    return "MACRO " + juce::String (index + 1);
}

juce::Identifier MasterMacroOverlay::labelProperty (int index)
{
    // Static, so the identifiers are built once. The clamp below keeps an out-of-range index
    // inside the array: 9 gives MACRO8_LABEL.
    static const std::array<juce::Identifier, kNumMacros> ids { "MACRO1_LABEL", "MACRO2_LABEL", "MACRO3_LABEL", "MACRO4_LABEL",
                                                                "MACRO5_LABEL", "MACRO6_LABEL", "MACRO7_LABEL", "MACRO8_LABEL" };
    return ids[(size_t) juce::jlimit (0, kNumMacros - 1, index)];
}

//==============================================================================
MasterMacroOverlay::MasterMacroOverlay (juce::AudioProcessorValueTreeState& state, MidiLearnManager& manager,
                                        NoteDnaInteractionService* service, ActivityClock& clock)
    : parameters (state), midiLearn (manager), noteDna (service), activity (clock)
{
    // Changes may arrive before the orbs exist: captureLabels() only reads the tree and fills the
    // copy, and touches no orb.
    parameters.state.addListener (this);
    for (int i = 0; i < kNumMacros; ++i)
    {
        auto& slot = slots[(size_t) i];
        // The slot is filled before its orb is made, because the orb's constructor copies the
        // label and the value from it.
        slot.label = storedLabel (i);
        // getValue() is normalised, from 0 to 1. Without such a parameter the slot keeps its
        // initial value.
        if (auto* macro = parameters.getParameter ("MACRO" + juce::String (i + 1)))
            slot.value = macro->getValue();
        orbs[(size_t) i] = std::make_unique<MacroOrb> (&slot, i, &parameters, &midiLearn, this);
        addAndMakeVisible (*orbs[(size_t) i]);
    }
    macroHelp = std::make_unique<FeatureHelpHotspot> ("help.macro_bay", juce::String());
    addChildComponent (*macroHelp);
    setVisible (false);
}

MasterMacroOverlay::~MasterMacroOverlay()
{
    cancelPendingUpdate();
    parameters.state.removeListener (this);
    macroHelp.reset();
    // The orbs go while the overlay's members still exist: their destructor reads owner->noteDna
    // and looks up the parameter.
    for (auto& orb : orbs)
        orb.reset();
}

juce::String MasterMacroOverlay::storedLabel (int index) const
{
    const auto& state = parameters.state;
    const auto key = labelProperty (index);
    // Only a missing property gives the default name. A name stored as empty text stays empty
    // here, and refreshReadout() puts the default in its place.
    return state.hasProperty (key) ? state.getProperty (key).toString() : defaultLabel (index);
}

void MasterMacroOverlay::setHelpHotspotVisible (bool show)
{
    // Remembered so that resized() can bring the hotspot to the front again; the false passed to
    // toFront() leaves the keyboard focus where it is.
    helpHotspotVisible = show;
    macroHelp->setVisible (show);
    if (show)
        macroHelp->toFront (false);
}

void MasterMacroOverlay::toggleColoredRings()
{
    showColoredRings = ! showColoredRings;
    repaint();
    for (auto& orb : orbs)
        orb->repaint();
}

void MasterMacroOverlay::toggleLegacyDynamicValues()
{
    legacyDynamicValues = ! legacyDynamicValues;
    repaint();
    for (auto& orb : orbs)
        orb->repaint();
}

juce::PopupMenu MasterMacroOverlay::buildMenu()
{
    juce::PopupMenu menu;
    addReadoutModeItems (menu, this);
    addVisualSettings (menu, *this);
    return menu;
}

void MasterMacroOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this));
}

void MasterMacroOverlay::resized()
{
    const auto W = getWidth(), H = getHeight();
    // The top of 26 clears the 24 px title bar and the two 1 px lines drawn beneath it.
    macroHelp->setBounds (W - 24, 26, 24, 24);
    if (helpHotspotVisible)
        macroHelp->toFront (false);

    const auto colW = (float) W * 0.5f;
    // Four rows share what is left under the title, less 8 px at the bottom; the inner limits keep
    // a very short column from giving negative heights. At 200 by 432, colW is 100 and rowH is
    // (432 - 24 - 8) / 4 = 100, so orb 5 lies in column 1, row 2, at x 100, y 224.
    const auto rowH = (float) juce::jmax (0, juce::jmax (0, H - kTitleHeight) - 8) * 0.25f;
    for (int i = 0; i < kNumMacros; ++i)
        orbs[(size_t) i]->setBounds (juce::roundToInt ((float) (i % 2) * colW), juce::roundToInt ((float) (i / 2) * rowH + (float) kTitleHeight),
                                     juce::roundToInt (colW), juce::roundToInt (rowH));
}

void MasterMacroOverlay::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A listener on the root also hears changes in its child trees; the names are properties of
    // the root itself.
    if (tree != parameters.state)
        return;
    for (int i = 0; i < kNumMacros; ++i)
        if (property == labelProperty (i))
        {
            // One changed name copies all of them, so a single pending update is enough however
            // many names change before it runs.
            captureLabels();
            return;
        }
}

void MasterMacroOverlay::valueTreeRedirected (juce::ValueTree& tree)
{
    // Replacing the whole state redirects the tree without a callback for each property, so the
    // names are read again here.
    if (tree == parameters.state)
        captureLabels();
}

void MasterMacroOverlay::captureLabels()
{
    // On the thread that changed the tree, which may be a host's: the names are copied here,
    // where reading the tree is safe, and the message thread takes the copy.
    {
        // Held only while copying, as handleAsyncUpdate() takes the same lock on the message
        // thread.
        const juce::ScopedLock sl (capturedLabelsLock);
        for (int i = 0; i < kNumMacros; ++i)
            capturedLabels[(size_t) i] = storedLabel (i);
    }
    // Repeated triggers before the message thread runs merge into one update, which takes the
    // latest copy.
    triggerAsyncUpdate();
}

void MasterMacroOverlay::handleAsyncUpdate()
{
    std::array<juce::String, kNumMacros> labels;
    {
        const juce::ScopedLock sl (capturedLabelsLock);
        labels = capturedLabels;
    }
    // Applied from the local copy after the lock is released, so repaints and label changes never
    // hold up a thread that is changing the tree.
    for (int i = 0; i < kNumMacros; ++i)
        orbs[(size_t) i]->setLabelText (labels[(size_t) i]);
}

//==============================================================================
MasterMacroOverlay::MacroOrb::MacroOrb (MacroSlot* s, int i, juce::AudioProcessorValueTreeState* state, MidiLearnManager* manager,
                                        MasterMacroOverlay* o)
    : slot (s), index (i), parameters (state), midiLearn (manager), owner (o)
{
    nameEditor.setText (slot->label, juce::dontSendNotification);
    nameEditor.setJustificationType (juce::Justification::centred);
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    nameEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    // Clicks pass through the label to the orb, whose mouseDoubleClick() decides when the name can
    // be edited.
    nameEditor.setInterceptsMouseClicks (false, false);
    addChildComponent (nameEditor);
    setTooltip ("Macro " + juce::String (index + 1)
                + ": drag to turn it, drag its handle onto a control to modulate that control, right-click for its options");
    // Starting at the current value keeps the arc from sweeping up from zero when the orb first
    // appears.
    displayedValue = slot->value;
    if (auto* macro = parameter())
        macro->addListener (this);
    wake();
}

MasterMacroOverlay::MacroOrb::~MacroOrb()
{
    cancelPendingUpdate();
    if (auto* macro = parameter())
        macro->removeListener (this);
    // An orb that goes in mid-drag gets no mouseUp() to finish its gesture, so it is reverted. The
    // component check leaves another orb's gesture alone.
    if (auto* service = owner->noteDna)
        if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
            service->writeGesture.revert();
    hideReadout();
    // The frame callback captures this orb, so the subscription must end with it.
    frames.reset();
    readout.reset();
}

juce::String MasterMacroOverlay::MacroOrb::macroParameterId() const
{
    return "MACRO" + juce::String (index + 1);
}

juce::RangedAudioParameter* MasterMacroOverlay::MacroOrb::parameter() const
{
    // Looked up by ID at each call and null when there is no such parameter, hence the test at
    // each use.
    return parameters->getParameter (macroParameterId());
}

void MasterMacroOverlay::MacroOrb::setLabelText (const juce::String& text)
{
    slot->label = text;
    // Sent without notification: otherwise onTextChange would take a name arriving from the state
    // for a rename and commit it again.
    nameEditor.setText (text, juce::dontSendNotification);
    repaint();
}

juce::Rectangle<float> MasterMacroOverlay::MacroOrb::handleArea() const
{
    const auto W = (float) getWidth();
    const auto h = juce::jmax (0.0f, (float) getHeight() - (float) kNameStripHeight);
    // The same radius as the drawn knob. For an orb of 100 by 116, h is 100 and R is 35, so the 10
    // px handle spans 75 to 85 on both axes. paint() draws the handle from this rectangle, which
    // keeps it under the area that reacts.
    const auto R = juce::jmin (h, W) * 0.7f * 0.5f;
    return { W * 0.5f + R - 10.0f, h * 0.5f + R - 10.0f, 10.0f, 10.0f };
}

bool MasterMacroOverlay::MacroOrb::isOnHandle (juce::Point<float> p) const
{
    const auto r = handleArea();
    // Tests the square around the round handle, so its corners count as well; the right and bottom
    // edges do not.
    return p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom();
}

void MasterMacroOverlay::MacroOrb::hideReadout()
{
    if (readout != nullptr)
        readout->hideNow();
}

//==============================================================================
void MasterMacroOverlay::MacroOrb::wake()
{
    // The whole "or" is the condition of the choice: either learn state asks for frames at rest,
    // and 0 asks for none.
    const auto restMs = midiLearnWaiting || assignedUntilMs > 0.0 ? kMidiLearnRestFrameMs : 0;
    // Does nothing when the subscription already fits, so mouse handlers may call this on every
    // event.
    if (frames.isSubscribed() && restMs == framesRestMs)
        return;
    framesRestMs = restMs;
    frames = owner->activity.subscribe (
        *this, kFrameIntervalMs, [this]
        { frame(); },
        restMs);
}

bool MasterMacroOverlay::MacroOrb::isAtRest() const
{
    // These limits match the ones in frame(). If they were tighter, a gap too small for frame() to
    // ease would keep the frames running for good.
    return std::abs (slot->value - displayedValue) <= 0.001f && pulse <= 0.001f
           && std::abs ((overHandle ? 1.0f : 0.0f) - handleHover) <= 0.01f && ! midiLearnWaiting && assignedUntilMs <= 0.0
           && ! dragging && ! handlePressed && ! hovered;
}

void MasterMacroOverlay::MacroOrb::parameterValueChanged (int, float)
{
    // From any thread: the message thread reads the value in the timer.
    triggerAsyncUpdate();
}

void MasterMacroOverlay::MacroOrb::handleAsyncUpdate()
{
    wake();
}

void MasterMacroOverlay::MacroOrb::frame()
{
    if (auto* macro = parameter())
    {
        const auto v = macro->getValue();
        if (std::abs (v - slot->value) > 0.0001f)
            slot->value = v;
    }
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // Runs before the readout is refreshed and before the rest test, so both see the learn state
    // of this frame.
    followMidiLearn (midiLearn->getBindingInfo (macroParameterId()), now);

    const auto d = slot->value - displayedValue;
    if (std::abs (d) > 0.001f)
    {
        // Closes 30% of the gap per frame: a jump from 0 to 1 draws 0.3, 0.51, 0.657 and so on,
        // and stops once within 0.001.
        displayedValue += 0.3f * d;
        repaint();
    }
    if (pulse > 0.001f)
    {
        // From 1, the pulse falls below a half after 9 frames and under 0.001 after 83, about 1.3
        // s at 16 ms a frame.
        pulse *= 0.92f;
        repaint();
    }
    const auto hd = (overHandle ? 1.0f : 0.0f) - handleHover;
    if (std::abs (hd) > 0.01f)
    {
        handleHover += 0.2f * hd;
        repaint();
    }
    if (midiLearnWaiting || assignedUntilMs > now || dragging || (hovered && ! overHandle))
        refreshReadout (1, true);

    // Dropping the subscription stops the frames until a mouse event, a parameter change or a MIDI
    // learn calls wake() again.
    if (isAtRest())
        frames.reset();
    else if (framesRestMs > 0 && ! midiLearnWaiting && assignedUntilMs <= 0.0)
        wake(); // the learn has ended: no frame at rest any more
}

void MasterMacroOverlay::MacroOrb::startWaitingForMidiLearn (const MidiLearnBindingInfo& binding)
{
    midiLearnWaiting = true;
    learnedChannel = 0;
    // -1 means none, because 0 is a valid controller number; channels count from 1, so 0 can mean
    // none there.
    learnedCc = -1;
    // Kept so that followMidiLearn() can tell a newly learned binding from one that was there
    // before the wait began.
    learnGeneration = binding.generation;
    assignedUntilMs = 0.0;
    // Must follow the flag above, from which wake() chooses the rest interval.
    wake();
    refreshReadout (1, true);
    repaint();
}

void MasterMacroOverlay::MacroOrb::followMidiLearn (const MidiLearnBindingInfo& binding, double now)
{
    if (midiLearnWaiting && ! binding.pending)
    {
        // The wait is over. A learned binding of a new generation is reported for 1.6 s, so one
        // seen at 5000 ms shows until 6600; any other ending just stops the wait.
        if (binding.learned && binding.generation != learnGeneration)
        {
            learnedChannel = binding.channel;
            learnedCc = binding.controller;
            assignedUntilMs = now + kAssignedReportMs;
        }
        else
        {
            learnGeneration = 0;
        }
        midiLearnWaiting = false;
    }
    if (! midiLearnWaiting && assignedUntilMs > 0.0 && now >= assignedUntilMs)
    {
        // Zero means no report, which isAtRest() and wake() rely on to let the frames stop.
        assignedUntilMs = 0.0;
        learnedChannel = 0;
        learnedCc = -1;
        learnGeneration = 0;
    }
}

//==============================================================================
void MasterMacroOverlay::MacroOrb::refreshReadout (int kind, bool force)
{
    // The readout gives way to the legacy mode, to work on the handle and to the name being
    // edited.
    if (OmbrixNativeReadoutOverlay::readoutMode != ReadoutMode::Native || handlePressed || overHandle || nameEditor.isVisible())
    {
        hideReadout();
        return;
    }
    if (readout == nullptr)
        readout = std::make_unique<OmbrixNativeReadoutOverlay>();

    juce::Component* host = owner;
    while (host->getParentComponent() != nullptr)
        host = host->getParentComponent();

    const auto fallback = defaultLabel (index);
    // An empty name falls back to the default. Orb 2 named "WOBBLE" shows that as its title with
    // "MACRO 3" as base and detail; under its default name the base stays empty.
    const auto name = slot->label.isNotEmpty() ? slot->label.toUpperCase() : fallback;
    juce::String title = name, value, base, detail = fallback;
    const auto now = juce::Time::getMillisecondCounterHiRes();
    if (midiLearnWaiting)
    {
        title = "MIDI LEARN";
        value = juce::String::fromUTF8 ("MOVE A MIDI CONTROL\xe2\x80\xa6");
        base = name;
        detail = "WAITING";
    }
    else if (now < assignedUntilMs && learnedCc >= 0 && learnedChannel > 0)
    {
        title = "MIDI ASSIGNED";
        value = "CC " + juce::String (learnedCc) + juce::String::fromUTF8 (" \xc2\xb7 CH ") + juce::String (learnedChannel);
        base = name;
        detail = "MIDI";
    }
    else
    {
        value = juce::String (juce::roundToInt (slot->value * 100.0f)) + "%";
        base = name != fallback ? fallback : juce::String();
    }

    const auto W = getWidth();
    const auto h = juce::jmax (0, getHeight() - kNameStripHeight);
    // Position and area leave out the name strip, so the readout is placed by the knob. Callers
    // pass kind 0 for hovering, 1 for a press, a frame or a learn, 2 for dragging and 4 for
    // release.
    readout->show (this, host, juce::Point<int> (W / 2, h / 2).toFloat(), juce::Rectangle<int> (0, 0, W, h).toFloat(), title, value, base, detail, macroColours[(size_t) (index % 8)],
                   false, kind, force);
}

//==============================================================================
void MasterMacroOverlay::MacroOrb::mouseMove (const juce::MouseEvent& e)
{
    const auto over = isOnHandle (e.position);
    if (over != overHandle)
    {
        overHandle = over;
        repaint();
    }
    if (! hovered)
    {
        hovered = true;
        repaint();
    }
    // Called after the flags change, since frame() eases the handle's glow towards overHandle.
    wake();
    if (overHandle)
        hideReadout();
    else
        refreshReadout (0, false);
}

void MasterMacroOverlay::MacroOrb::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    wake();
    refreshReadout (0, false);
    repaint();
}

void MasterMacroOverlay::MacroOrb::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    // Cleared together with hovered; otherwise the handle would stay lit after the pointer has
    // left.
    overHandle = false;
    hideReadout();
    wake();
    repaint();
}

void MasterMacroOverlay::MacroOrb::mouseDown (const juce::MouseEvent& e)
{
    wake();
    if (e.mods.isRightButtonDown())
    {
        hideReadout();
        buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                   [safe = juce::Component::SafePointer<MacroOrb> (this)] (int result)
                                   {
                                       // The orb may be gone by the time the menu closes.
                                       if (safe != nullptr)
                                           safe->handleMenuResult (result);
                                   });
        return;
    }

    pulse = 1.0f;
    if (isOnHandle (e.position))
    {
        // Only notes the press; the drag and drop starts with the first mouseDrag().
        handlePressed = true;
        hideReadout();
        return;
    }

    dragging = true;
    mouseDownPos = e.position;
    dragStartValue = slot->value;
    const auto id = macroParameterId();
    auto* service = owner->noteDna;
    // The result selects the write mode. 0 writes the parameter directly and is also used without
    // a service, 1 writes through the service's gesture, and 2 means it refused, so the drag
    // changes nothing.
    const auto r = service != nullptr ? service->writeGesture.begin (this, { id }, NoteDnaWriteGesture::macroGestureName) : 0;
    if (r == NoteDnaWriteGesture::writing)
    {
        writeMode = 1;
        const auto* target = service->writeGesture.findTarget (id);
        // In this mode the drag starts from the gesture's own value for the target, not from the
        // slot.
        dragStartValue = target != nullptr ? target->startValue : 0.0f;
    }
    else if (r == NoteDnaWriteGesture::refused)
    {
        writeMode = 2;
    }
    else if (auto* macro = parameter())
    {
        // Paired with endChangeGesture() in mouseUp(), so a host takes the whole drag as one edit.
        macro->beginChangeGesture();
    }
    refreshReadout (1, true);
}

void MasterMacroOverlay::MacroOrb::mouseDrag (const juce::MouseEvent& e)
{
    if (handlePressed)
    {
        if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        {
            // The drag carries the modulation source's number: 16 for the first macro, 18 for the
            // third.
            container->startDragging (juce::var (kFirstMacroSourceId + index), this, juce::ScaledImage (makeDragImage()), true, nullptr,
                                      &e.source);
            // Cleared so that one press starts one drag; without a container it stays set and the
            // next movement tries again.
            handlePressed = false;
        }
        return;
    }
    if (! dragging)
        return;

    // Measured from the press, not from the last event: starting at 0.5, 50 px up gives 0.5 + 50 /
    // 200 = 0.75. A pointer that overshoots the range and returns finds the same values again.
    const auto v = juce::jlimit (0.0f, 1.0f, dragStartValue + (mouseDownPos.y - e.position.y) / kDragTravel);
    if (writeMode == 0)
    {
        if (auto* macro = parameter())
            macro->setValueNotifyingHost (v);
    }
    else if (writeMode == 1)
    {
        auto* service = owner->noteDna;
        if (service != nullptr && service->writeGesture.setContinuousValue (macroParameterId(), v))
        {
            // Follows only when the gesture has accepted the value.
            slot->value = v;
            repaint();
        }
    }
    refreshReadout (2, false);
}

void MasterMacroOverlay::MacroOrb::mouseUp (const juce::MouseEvent&)
{
    if (dragging)
    {
        if (writeMode != 0)
        {
            auto* service = owner->noteDna;
            if (writeMode == 1 && service != nullptr && service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
                service->writeGesture.finish();
            // The slot may hold a value written only to the gesture, so it is loaded again from
            // the parameter.
            if (auto* raw = parameters->getRawParameterValue (macroParameterId()))
                slot->value = raw->load();
            writeMode = 0;
        }
        else if (auto* macro = parameter())
        {
            macro->endChangeGesture();
        }
    }
    if (readout != nullptr)
    {
        // Comes before the flags are cleared: with handlePressed still set, this hides the readout
        // instead of showing a final value.
        refreshReadout (4, true);
        readout->hideFor (this);
    }
    dragging = false;
    handlePressed = false;
    wake();
    repaint();
}

void MasterMacroOverlay::MacroOrb::mouseDoubleClick (const juce::MouseEvent& e)
{
    hideReadout();
    // The lowest 20 px open the name, a little more than the 16 px strip, which makes it easier to
    // hit.
    if (e.position.y > (float) getHeight() - 20.0f)
    {
        nameEditor.setVisible (true);
        nameEditor.showEditor();
        // A Label creates a new text editor each time it is shown, so these settings are applied
        // on every rename. The length limit covers typing only; names from the state are not cut.
        if (auto* editor = nameEditor.getCurrentTextEditor())
        {
            editor->setJustification (juce::Justification::centred);
            editor->setInputRestrictions (kMaxNameLength);
            editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
        }
        nameEditor.onTextChange = [this]
        { commitRename(); };
        nameEditor.onEditorHide = [this]
        {
            // paint() leaves out the name while this label is visible, so it must be hidden again
            // for the name to be drawn.
            nameEditor.setVisible (false);
            repaint();
        };
        return;
    }
    if (isOnHandle (e.position))
        return;

    pulse = 1.0f;
    wake();
    const auto id = macroParameterId();
    if (auto* service = owner->noteDna)
    {
        if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
            service->writeGesture.revert();
        writeMode = 0;
        dragging = false;
        // When the service reports a lock removed, the double-click ends there, and only a further
        // one sets the macro to zero.
        if (service->writeGesture.removeLock (this, id))
            return;
    }
    if (auto* macro = parameter())
    {
        // A complete gesture around the single write, so a host can record the reset as an edit.
        macro->beginChangeGesture();
        macro->setValueNotifyingHost (0.0f);
        macro->endChangeGesture();
    }
}

void MasterMacroOverlay::MacroOrb::commitRename()
{
    const auto text = nameEditor.getText().toUpperCase();
    // A rename is an edit of its own: undone alone, never with the change before it.
    ScopedUndoStep step (owner != nullptr ? owner->undoHistory : nullptr, "Rename Macro");
    // Set at once, so the new name is drawn without waiting for the async update.
    slot->label = text;
    // The overlay's listener then posts the same text back to this orb.
    parameters->state.setProperty (labelProperty (index), text, nullptr);
    // Shows the upper-case form, "BASS" for a typed "bass"; with a notification, onTextChange
    // would call this method again.
    nameEditor.setText (text, juce::dontSendNotification);
    repaint();
}

juce::PopupMenu MasterMacroOverlay::MacroOrb::buildMenu()
{
    juce::PopupMenu menu;
    addReadoutModeItems (menu, this);
    addVisualSettings (menu, *owner);
    addMidiLearnItems (menu, *midiLearn, macroParameterId(), true);
    return menu;
}

void MasterMacroOverlay::MacroOrb::handleMenuResult (int result)
{
    const auto r = handleMidiLearnMenuResult (result, *midiLearn, owner->noteDna, macroParameterId());
    if (r == learnRequested)
    {
        // The binding is read afresh so that the wait starts from its present generation.
        startWaitingForMidiLearn (midiLearn->getBindingInfo (macroParameterId()));
    }
    else if (r == bindingRemoved || r == learnCancelled)
    {
        midiLearnWaiting = false;
        learnedChannel = 0;
        learnedCc = -1;
        learnGeneration = 0;
        assignedUntilMs = 0.0;
        // While the orb is dragged, or hovered away from its handle, the readout stays and goes
        // back to showing the value.
        if (! dragging && (! hovered || overHandle))
            hideReadout();
        repaint();
    }
}

juce::Image MasterMacroOverlay::MacroOrb::makeDragImage() const
{
    juce::Image image (juce::Image::ARGB, 15, 15, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (macroColours[(size_t) (index % 8)]));
    // Inset by 2 px so that the 2 px outline, which reaches 1 px beyond the disc, fits inside the
    // 15 px image.
    g.fillEllipse (2.0f, 2.0f, 11.0f, 11.0f);
    g.setColour (juce::Colour (0xffffffff));
    g.drawEllipse (2.0f, 2.0f, 11.0f, 11.0f, 2.0f);
    return image;
}

void MasterMacroOverlay::MacroOrb::resized()
{
    const auto W = getWidth(), H = getHeight();
    // An orb shorter than the strip gives the label its whole height, so the top never becomes
    // negative.
    const auto strip = juce::jmin (kNameStripHeight, H);
    nameEditor.setBounds (6, H - strip, juce::jmax (0, W - 12), strip);
}
} // namespace OMBRIX::UI
