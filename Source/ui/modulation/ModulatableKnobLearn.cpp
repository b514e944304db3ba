// The knob's part in MIDI learn (waiting, then "MIDI ASSIGNED" for 1.6 s)
// and in Note DNA writes: the strip under the body, the hover card and the
// drags that write the selected note's value instead of the parameter.
#include "ui/modulation/ModulatableKnob.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "engine/wavetable/CutoffNormalisation.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/lookandfeel/RotaryKnobDrawing.h"

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr double kAssignedDisplayMs = 1600.0;
// Red, green and blue without alpha. Users OR in 0xff000000 for an opaque colour, and the strip
// then lowers the alpha per mark.
constexpr juce::uint32 kNoteDnaColour = 0xf2ac40;

/** The service when Note DNA WRITE is armed with a note selected, else null. */
NoteDnaInteractionService* armedService (NoteDnaInteractionService* service)
{
    // Note 0 is a valid selection, so a negative number alone means that no note is selected.
    if (service == nullptr || service->isIdle() || service->getSelectedNote() < 0)
        return nullptr;
    return service;
}
} // namespace

//==============================================================================
void ModulatableKnob::startMidiLearn()
{
    midiLearnWaiting = true;
    // Set at once, not at the first poll that sees the request pending. A controller moved before
    // the next frame would otherwise be taken by pollMidiLearn for a learn that ended without a
    // binding.
    midiLearnPendingSeen = true;
    learnedChannel = 0;
    learnedController = -1;
    // Remembers which binding the parameter has before learning. If the generation is 4 here, a
    // later poll that still reads 4 sees the old binding, while any other number marks a newly
    // learned one.
    if (routeSource != nullptr)
        bindingRevision = routeSource->getKnobServices().midiLearn.getBindingInfo (parameterId).generation;
    assignedUntilMs = 0.0;
    readoutKind = ReadoutKind::MidiLearn;
    // Comes after the flags above, because the clock is followed according to them: a waiting knob
    // must get frames even when nothing else is active.
    followClock();
    updateReadout (true);
    repaint();
}

void ModulatableKnob::resetMidiLearn()
{
    midiLearnWaiting = false;
    midiLearnPendingSeen = false;
    learnedChannel = 0;
    learnedController = -1;
    bindingRevision = 0;
    assignedUntilMs = 0.0;
    // Another readout, such as that of a route drag, may have taken over in the meantime and must
    // stay up.
    if (readoutKind == ReadoutKind::MidiLearn)
        hideReadoutNow();
    followClock();
    repaint();
}

// Runs the learn as a small state machine: pending keeps waiting, a new generation shows the
// assignment, anything else gives up. The second half ends the assigned display and works on after
// waiting is over.
void ModulatableKnob::pollMidiLearn()
{
    if (midiLearnWaiting && parameterId.isNotEmpty() && routeSource != nullptr)
    {
        const auto binding = routeSource->getKnobServices().midiLearn.getBindingInfo (parameterId);
        if (binding.pending)
        {
            midiLearnPendingSeen = true;
            // Claimed again on each poll while pending, since a drop or a Note DNA hover may have
            // set another kind in between.
            readoutKind = ReadoutKind::MidiLearn;
        }
        else if (midiLearnPendingSeen && binding.learned && binding.generation != bindingRevision)
        {
            learnedChannel = binding.channel;
            learnedController = binding.controller;
            midiLearnWaiting = false;
            readoutKind = ReadoutKind::MidiLearn;
            // Waiting is already false here, so this deadline is what ends the display. Learned at
            // 10000 ms, it goes at the first poll at or after 11600 ms.
            assignedUntilMs = juce::Time::getMillisecondCounterHiRes() + kAssignedDisplayMs;
        }
        else
        {
            // Learning ended elsewhere without a new binding.
            midiLearnWaiting = false;
            midiLearnPendingSeen = false;
            if (readoutKind == ReadoutKind::MidiLearn)
                hideReadoutNow();
        }
    }

    // A deadline of 0 means that none is running, so a readout that has just begun to wait is not
    // taken down.
    if (readoutKind == ReadoutKind::MidiLearn && ! midiLearnWaiting && assignedUntilMs > 0.0
        && juce::Time::getMillisecondCounterHiRes() >= assignedUntilMs)
    {
        assignedUntilMs = 0.0;
        midiLearnPendingSeen = false;
        hideReadoutNow();
    }
}

NativeReadoutPayload ModulatableKnob::makeMidiLearnPayload()
{
    NativeReadoutPayload payload;
    payload.accent = findColour (juce::Slider::thumbColourId).getARGB();
    if (midiLearnWaiting)
    {
        payload.title = "MIDI LEARN";
        payload.value = getKnobTitle().toUpperCase();
        payload.base = juce::String::fromUTF8 ("MOVE A MIDI CONTROL\xe2\x80\xa6");
        payload.detail = "WAITING";
    }
    else if (learnedController >= 0 && learnedChannel >= 1)
    {
        payload.title = "MIDI ASSIGNED";
        payload.value = "CC " + juce::String (learnedController) + juce::String::fromUTF8 (" \xc2\xb7 CH ") + juce::String (learnedChannel);
        payload.base = getKnobTitle().toUpperCase();
        payload.detail = "MIDI";
    }
    return payload;
}

//==============================================================================
bool ModulatableKnob::beginNoteDnaGesture()
{
    // True means that Note DNA has answered for the gesture, not that writing began: a refused
    // gesture also returns true but leaves noteDnaGestureActive as it was. False leaves the
    // gesture to the parameter.
    auto* service = getNoteDnaService();
    if (service == nullptr)
        return false;
    switch (service->writeGesture.begin (this, juce::StringArray (parameterId), "Note DNA Control Gesture"))
    {
        case NoteDnaWriteGesture::writing:
        {
            const auto* target = service->writeGesture.findTarget (parameterId);
            noteDnaGestureActive = true;
            noteDnaValue = target != nullptr ? target->startValue : 0.0f;
            // Drags add to this start position, so it is held in slider proportion and clamped in
            // case the note's value lies outside the slider's range.
            noteDnaStartProportion = juce::jlimit (0.0f, 1.0f, (float) valueToProportionOfLength (noteDnaValue));
            // Cutoff knobs drag on the normalised cutoff scale instead of the slider's own, so
            // they need a separate start.
            noteDnaStartCutoff = isCutoffKnob() ? cutoffHzToNormalised (noteDnaValue) : 0.0f;
            readoutKind = ReadoutKind::NoteDna;
            repaint();
            return true;
        }
        case NoteDnaWriteGesture::refused:
            return true;
        default:
            return false;
    }
}

void ModulatableKnob::dragNoteDnaGesture (const juce::MouseEvent& e)
{
    // Each call works from the start values and the whole distance since the press, never from the
    // last value. Returning to the start point restores the start value, and pressing Shift midway
    // rescales the entire drag.
    auto* service = getNoteDnaService();
    if (service == nullptr)
        return;

    float value = 0.0f;
    if (isCutoffKnob())
    {
        // Upward movement raises the cutoff, with 200 px for the full travel. From 0.25, a drag of
        // 50 px up adds 0.25 and gives 0.5; with Shift it adds 0.0625 and gives 0.3125.
        auto delta = ((float) std::round (e.mouseDownPosition.y) - e.position.y) / kCutoffDragPixels;
        if (e.mods.isShiftDown())
            delta *= 0.25f;
        value = normalisedToCutoffHz (juce::jlimit (0.0f, 1.0f, noteDnaStartCutoff + delta));
    }
    else
    {
        // At least 2, so the division below cannot meet a zero length. Rotary styles use this
        // length; linear ones replace it with the component's own width or height.
        const auto pixels = (float) juce::jmax (2, getMouseDragSensitivity());
        const auto& start = e.mouseDownPosition;
        float distance = 0.0f, length = pixels;
        switch (getSliderStyle())
        {
            case LinearHorizontal:
            case LinearBar:
            case TwoValueHorizontal:
            case ThreeValueHorizontal:
                distance = e.position.x - start.x;
                length = (float) juce::jmax (2, getWidth());
                break;
            case LinearVertical:
            case LinearBarVertical:
            case TwoValueVertical:
            case ThreeValueVertical:
                distance = start.y - e.position.y;
                length = (float) juce::jmax (2, getHeight());
                break;
            case RotaryHorizontalDrag:
                distance = e.position.x - start.x;
                break;
            case RotaryHorizontalVerticalDrag:
                // Right and up both count as positive: 30 px right and 20 px up make 50, while 20
                // px right and 20 px down cancel out.
                distance = (e.position.x - start.x) + (start.y - e.position.y);
                break;
            // The remaining styles, plain rotary and vertical rotary among them, follow vertical
            // movement.
            default:
                distance = start.y - e.position.y;
                break;
        }
        auto fraction = distance / length;
        // With a sensitivity of 250, a drag of 50 px moves the value by 0.2 of its range, or by
        // 0.02 with Shift.
        if (e.mods.isShiftDown())
            fraction *= 0.1f;
        const auto proportion = juce::jlimit (0.0f, 1.0f, noteDnaStartProportion + fraction);
        // The value goes to the write gesture and not through setValue, so the slider's snapping
        // hook has to be called here.
        value = (float) snapValue (proportionOfLengthToValue (proportion), juce::Slider::absoluteDrag);
    }

    // Reads the value back from the gesture, so the strip shows what the gesture holds. When the
    // write is not taken, the last shown value stays.
    if (service->writeGesture.setContinuousValue (parameterId, value))
        if (const auto* target = service->writeGesture.findTarget (parameterId))
            noteDnaValue = target->currentValue;
    repaint();
}

void ModulatableKnob::finishNoteDnaGesture()
{
    // The gesture is shared through the service, so it is finished only when this knob owns it.
    // The knob's own state is cleared either way, even without a service.
    if (auto* service = getNoteDnaService())
        if (service->writeGesture.isActive() && service->writeGesture.getComponent() == this)
            service->writeGesture.finish();
    noteDnaGestureActive = false;
    readoutKind = ReadoutKind::None;
    repaint();
}

bool ModulatableKnob::showNoteDnaHover()
{
    // A route handle under the pointer, a pressed button or a missing parameter leaves the readout
    // to others; false tells the caller that no card was shown.
    if (hoveredRoute >= 0 || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || parameterId.isEmpty())
        return false;
    auto* service = armedService (getNoteDnaService());
    NoteDnaTargetDescription target;
    if (service == nullptr || ! service->describeTarget (parameterId, target) || ! target.found)
        return false;

    NativeReadoutPayload payload;
    payload.title = label.toUpperCase();
    const auto formatted = formatParameterValue (parameterId, target.effectiveValue, getKnobParameter(), this);
    payload.value = formatted.handled ? formatted.text : formatNumber (target.effectiveValue, 3);
    // Availability is tested first, so a dormant target reads as dormant even when it is locked on
    // the note.
    payload.base = ! target.available    ? "Target dormant in current context"
                   : target.lockedOnNote ? "NOTE DNA LOCK"
                                         : "Ready for local Write";
    // Middle C (note 60) is C3 here, as on the keyboard's own labels.
    payload.detail = juce::MidiMessage::getMidiNoteName (service->getSelectedNote(), true, true, 3)
                     + juce::String::fromUTF8 (target.lockedOnNote ? " \xc2\xb7 LOCK" : " \xc2\xb7 READY");
    payload.accent = 0xff000000 | kNoteDnaColour;

    // The card is shown by the service, not by the knob's own overlay, but readoutKind still
    // records that the knob has a readout up.
    service->showReadout (this, defaultAnchor(), getLocalBounds().toFloat(), payload, 0, false);
    readoutKind = ReadoutKind::NoteDna;
    repaint();
    return true;
}

void ModulatableKnob::paintNoteDnaStrip (juce::Graphics& g)
{
    if (parameterId.isEmpty())
        return;
    auto* service = armedService (getNoteDnaService());
    NoteDnaTargetDescription target;
    if (service == nullptr || ! service->describeTarget (parameterId, target))
        return;

    const auto body = getRotaryKnobBounds (*this);
    const auto y = body.getBottom() + 2.0f;
    const auto x0 = body.getX() + 4.0f;
    // The strip is inset by 4 px on each side and at least 1 px wide. A body 48 px wide at x = 0
    // gives a strip from 4 to 44, and proportion 0.5 lands on x = 24.
    const auto w = juce::jmax (body.getWidth() - 8.0f, 1.0f);
    const auto xAt = [&] (double value)
    { return std::round (x0 + w * juce::jlimit (0.0f, 1.0f, (float) valueToProportionOfLength (value))); };

    // The cast picks the 0..255 overload of withAlpha, so 0x57 is about a third opaque; a bare int
    // would be ambiguous between the two overloads. The base mark is drawn first, and the taller
    // note mark covers it where both values meet.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x57));
    g.drawLine (xAt (target.baseValue), y - 2.0f, xAt (target.baseValue), y + 2.0f);

    // During a gesture the mark follows the value last read back from the write, otherwise the
    // value the service describes.
    const auto noteValue = noteDnaGestureActive ? noteDnaValue : target.effectiveValue;
    g.setColour (juce::Colour (0xff000000 | kNoteDnaColour).withAlpha (target.available ? 0.88f : 0.42f));
    g.drawLine (xAt (noteValue), y - 3.0f, xAt (noteValue), y + 2.5f);

    if (target.lockedOnNote)
    {
        // A diamond 4 px wide and high, centred under the body rather than at the value, marks the
        // lock.
        const auto cx = body.getCentreX(), cy = y + 1.0f;
        juce::Path diamond;
        diamond.addQuadrilateral (cx, cy - 2.0f, cx + 2.0f, cy, cx, cy + 2.0f, cx - 2.0f, cy);
        g.setColour (juce::Colour (0xff000000 | kNoteDnaColour).withAlpha ((juce::uint8) 0xb8));
        g.fillPath (diamond);
    }
}
} // namespace OMBRIX::UI
