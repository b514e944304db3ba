/*
 * Turns mouse input on keys and two strips into MIDI, and turns held notes, arpeggiator steps, the
 * scale, Note DNA state and the sample range into what each key shows. Presses and glissandi go
 * through playKey, which keeps at most one key sounding in heldKeyIndex; vertical movement on that
 * key drives an expression level and, if chosen, a macro parameter. A frame callback fades the
 * lights. Each key's visible state is condensed into a KeyLook, and a key is repainted when its
 * look differs from the one last requested, so code that changes a key must finish with
 * repaintChangedKeys or repaintAllKeys.
 */
#include "ui/controls/OmbrixKeyboard.h"
#include "engine/OscillatorNumbering.h"

#include "engine/arp/RiredaArpEngine.h"
#include "platform/NumericHelpers.h"
#include "processor/performance/PerformanceState.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/UndoHistory.h"
#include "processor/telemetry/DisplayTelemetry.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// Stored as a property on the parameter state tree; under another name a choice already stored
// would read as -1, which is Off.
const juce::Identifier expressionTargetProperty ("ombrixKeyboardExpressionTargetMacro");

constexpr float kGlissandoDistance = 9.0f;  ///< pointer travel before a drag retriggers, px
constexpr float kExpressionTravel = 100.0f; ///< upward travel for the whole expression range, px
constexpr double kArpGlowMs = 260.0;        ///< how long an arpeggiator note stays lit
constexpr float kDecay = 0.9f;              ///< per frame
constexpr float kActivityFloor = 0.001f;
constexpr float kLitAbove = 0.01f; ///< a light below this is not drawn
constexpr double kArmedPulsePeriodMs = 1850.0;

bool isBlackNote (int note)
{
    // One bit per semitone above C, set for 1, 3, 6, 8 and 10: note 61 gives 1, black, and note 60
    // gives 0, white. The second modulo keeps the shift from going negative.
    return ((0x54a >> (((note % 12) + 12) % 12)) & 1) != 0;
}

float decayed (float value)
{
    // From 1.0 a light falls below kLitAbove after 44 frames. The snap to exactly 0 ends the tail,
    // so a faded key reaches a constant value.
    return value > kActivityFloor ? value * kDecay : 0.0f;
}

/** The alpha byte a colour takes from withAlpha (float): what the pixels are drawn with. */
juce::uint8 alphaByte (float alpha)
{
    return juce::Colours::black.withAlpha (alpha).getAlpha();
}

using OMBRIX::Math::clampUnitSaturating;
/** The first of the ids that the parameter state holds. */
juce::RangedAudioParameter* firstParameter (juce::AudioProcessorValueTreeState& state, std::initializer_list<const char*> ids)
{
    // The order of the ids is their priority; null means none exists, and the callers then keep
    // their defaults.
    for (const auto* id : ids)
        if (auto* parameter = state.getParameter (id))
            return parameter;
    return nullptr;
}
} // namespace

OmbrixKeyboard::OmbrixKeyboard (const OmbrixKeyboardSources& s)
    : sources (s), palette (buildSkinPalette (getThemeRegistry().front()))
{
    // Opaque promises JUCE that painting covers the whole bounds, since it may then skip whatever
    // lies behind.
    setOpaque (true);
    for (int i = 0; i < kNumKeys; ++i)
    {
        keys[(size_t) i].note = kLowestNote + i;
        keys[(size_t) i].isBlack = isBlackNote (kLowestNote + i);
    }

    refreshExpressionTarget();
    // Works from each key's note, so it must come after the loop that assigns the notes.
    refreshScaleHighlight();

    glideKnob.setName ("Glide");
    glideKnob.setTooltip ("Glide\nThe time a note takes to slide from the pitch of the note before.");
    glideKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    glideKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (glideKnob);

    glideAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (sources.parameters, "GLIDE_TIME", glideKnob);
    // Set after the attachment, which gives the slider its range. getDefaultValue is normalised
    // while the slider works in the parameter's own units, hence the conversion; the modifier
    // makes an Alt-click reset the knob as well.
    if (auto* glide = sources.parameters.getParameter ("GLIDE_TIME"))
        glideKnob.setDoubleClickReturnValue (true, glide->convertFrom0to1 (glide->getDefaultValue()), juce::ModifierKeys::altModifier);
    setNoteDnaService (sources.noteDna);

    sources.changes.addChangeListener (this);
    lightFrames = sources.activity.subscribe (*this, kFrameIntervalMs, [this]
                                              { advanceLights(); });
    keepSampleRangePoll (false);
}

OmbrixKeyboard::~OmbrixKeyboard()
{
    // Both subscriptions call back into this object, so they end before anything else is taken
    // down. Releasing the input next sends the note-off of a held key and closes an open change
    // gesture.
    lightFrames.reset();
    sampleRangePoll.reset();
    releaseHeldInput();
    sources.changes.removeChangeListener (this);
    glideAttachment.reset();
}

void OmbrixKeyboard::setNoteDnaService (NoteDnaInteractionService* service)
{
    noteDnaService = service;
    glideKnob.bind (service, &sources.parameters, "GLIDE_TIME");
    repaint();
}

//==============================================================================
void OmbrixKeyboard::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    // Each size is limited to what is left, so the strip and label sizes never go negative. With W
    // at least 60 and H = 100, the label starts at y 8, the knob at (20, 16), and both strips run
    // from y 39 to 92: pitch at x 4..28, mod at x 32..56.
    const auto L = juce::jmin (W, 60.0f);
    const auto I = juce::jmax (L - 8.0f, 0.0f);
    const auto A = juce::jmax (H - 16.0f, 0.0f);
    const auto T = juce::jmin (A, 28.0f);
    const auto Lh = juce::jmin (T, 8.0f);

    glideLabelArea = { 4.0f, 8.0f, I, Lh };
    glideKnob.setBounds (juce::roundToInt ((I - 20.0f) * 0.5f + 4.0f), juce::roundToInt ((T - Lh - 20.0f) * 0.5f + Lh + 8.0f), 20, 20);

    const auto R = A - T;
    const auto gap = juce::jmin (R, 3.0f);
    const auto stripTop = T + 8.0f + gap;
    const auto stripHeight = R - gap;
    const auto w1 = juce::jmin (I, 24.0f);
    pitchStripArea = { 4.0f, stripTop, w1, stripHeight };
    const auto rest = I - w1;
    const auto g2 = juce::jmin (rest, 4.0f);
    modStripArea = { w1 + 4.0f + g2, stripTop, juce::jmin (rest - g2, 24.0f), stripHeight };

    if (W - L <= 0.0f || H <= 0.0f)
        return;

    const auto ww = (W - L) / (float) kNumWhiteKeys;
    const auto bw = ww * 0.65f;
    const auto bh = H * 0.58f;

    auto x = L;
    for (auto& key : keys)
    {
        if (key.isBlack)
            continue;
        // The hit area is the whole slot while the shape is inset by 1 px on each side, so a click
        // in the gap between two white keys still finds one.
        key.bounds = key.hitBounds = { x, 0.0f, ww, H };
        const auto w = juce::jmax (ww - 2.0f, 0.0f);
        key.shape.clear();
        key.shape.startNewSubPath (x + 1.0f, 0.0f);
        key.shape.lineTo (x + 1.0f + w, 0.0f);
        key.shape.lineTo (x + 1.0f + w, H - 3.0f);
        key.shape.lineTo (x + 1.0f + w - 3.0f, H);
        key.shape.lineTo (x + 4.0f, H);
        key.shape.lineTo (x + 1.0f, H - 3.0f);
        key.shape.closeSubPath();
        x += ww;
    }

    // Follows the right edge of the last white key passed, on which the next black key is centred,
    // so the keys must stay in ascending note order. With ww = 20 a black key after the first
    // white one spans L + 13.5 to L + 26.5 and is hit from L + 11.5 to L + 28.5.
    auto edge = L;
    for (auto& key : keys)
    {
        if (! key.isBlack)
        {
            edge += ww;
            continue;
        }
        key.bounds = { edge - bw * 0.5f, 0.0f, bw, bh };
        key.hitBounds = { edge - bw * 0.5f - 2.0f, 0.0f, juce::jmax (bw + 4.0f, 0.0f), bh };
        key.shape.clear();
        key.shape.addRoundedRectangle (key.bounds, 2.0f);
    }
    repaintAllKeys();
}

int OmbrixKeyboard::keyIndexAt (juce::Point<float> p) const
{
    const auto hits = [&p] (const Key& key)
    {
        // Right and bottom edges are excluded, so a point on the border of two white keys belongs
        // to the right one only.
        const auto& r = key.hitBounds;
        return p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
    };
    // Pass 0 tests the black keys and pass 1 the white ones: they overlap, and the black key has
    // to win.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kNumKeys; ++i)
            if (keys[(size_t) i].isBlack == (pass == 0) && hits (keys[(size_t) i]))
                return i;
    return -1;
}

//==============================================================================
void OmbrixKeyboard::send (const juce::MidiMessage& message)
{
    sources.performance.trackLiveMidi (message);
    sources.performance.addKeyboardMidi (message, 0);
}

void OmbrixKeyboard::sendNoteOn (int note, float velocity)
{
    // Full velocity gives 127. Values below about 0.004 round to 0, and a MIDI note-on with
    // velocity 0 counts as a note-off.
    const auto v = juce::jlimit (0, 127, juce::roundToInt (juce::jlimit (0.0f, 1.0f, velocity) * 127.0f));
    send (juce::MidiMessage (0x90, note & 0x7f, v));
}

void OmbrixKeyboard::sendNoteOff (int note)
{
    send (juce::MidiMessage (0x80, note & 0x7f, 0));
}

void OmbrixKeyboard::sendPitchBend (float position)
{
    // The 14-bit value is sent low 7 bits first. The rest position 0.5 gives 8191.5, rounded to
    // 8192, the MIDI centre, sent as 0 and 64.
    const auto value = juce::jlimit (0, 16383, (int) std::lround (juce::jlimit (0.0f, 1.0f, position) * 16383.0f));
    // Pointer moves that stay within one step send nothing, and neither does a return to a centre
    // already sent.
    if (value == lastPitchBendValue)
        return;
    lastPitchBendValue = value;
    send (juce::MidiMessage (0xe0, value & 0x7f, (value >> 7) & 0x7f));
}

// Brings the keys and the pitch bend to rest without a mouse event. The mod strip only stops
// dragging and keeps its value, as a mod wheel does.
void OmbrixKeyboard::releaseHeldInput()
{
    pitchStripDragging = modStripDragging = false;
    stopSoundingKey();
    pitchPosition = 0.5f;
    sendPitchBend (0.5f);
}

void OmbrixKeyboard::visibilityChanged()
{
    if (! isVisible())
    {
        // A hidden component may not get the mouseUp of the press it was handling, and the note
        // would sound on.
        releaseHeldInput();
        repaint();
    }
}

//==============================================================================
bool OmbrixKeyboard::picksNoteDnaNotes() const
{
    return noteDnaService != nullptr && (! noteDnaService->isIdle() || noteDnaService->isPanelOpen());
}

juce::RangedAudioParameter* OmbrixKeyboard::expressionParameter() const
{
    const auto id = expressionTargetParameterId();
    return id.isEmpty() ? nullptr : sources.parameters.getParameter (id);
}

void OmbrixKeyboard::playKey (int index, juce::Point<float> position)
{
    auto& key = keys[(size_t) index];
    // This also closes an open expression gesture. A glissando keeps its gesture by clearing
    // heldKeyIndex before it calls playKey, which turns this call into a no-op.
    stopSoundingKey();
    heldKeyIndex = index;
    lastTriggerPosition = position;
    sendNoteOn (key.note, 1.0f);
    key.pressFlash = 1.0f;
    key.expression = expressionValue;
}

void OmbrixKeyboard::stopSoundingKey()
{
    // With no key held nothing is sent, so callers may stop without checking first.
    if (heldKeyIndex < 0 || heldKeyIndex >= kNumKeys)
        return;
    auto& key = keys[(size_t) heldKeyIndex];
    sendNoteOff (key.note);
    key.expression = 0.0f;
    heldKeyIndex = -1;
    endExpressionGesture();
}

void OmbrixKeyboard::endExpressionGesture()
{
    // The flag is set only together with beginChangeGesture, so every end sent to the parameter
    // has its begin.
    if (! expressionGestureOpen)
        return;
    expressionGestureOpen = false;
    if (auto* parameter = expressionParameter())
        parameter->endChangeGesture();
}

void OmbrixKeyboard::updateExpression (float y)
{
    if (heldKeyIndex < 0)
        return;
    // Counted from the level at the press, so the press itself causes no jump: pressed at y 80
    // with level 0.3 and dragged to y 30, it gives 0.3 + 50 / 100 = 0.8.
    const auto e = juce::jlimit (0.0f, 1.0f, expressionAtPress + (expressionOriginY - y) / kExpressionTravel);
    expressionValue = e;
    keys[(size_t) heldKeyIndex].expression = e;

    if (auto* parameter = expressionParameter())
    {
        // Differences up to 0.001 are not passed on, so a press that does not move vertically
        // opens no gesture.
        if (std::abs (parameter->getValue() - e) > 0.001f)
        {
            // The whole drag is one change gesture for the host and the undo history.
            if (! expressionGestureOpen)
            {
                parameter->beginChangeGesture();
                expressionGestureOpen = true;
            }
            parameter->setValueNotifyingHost (e);
        }
    }
}

void OmbrixKeyboard::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        showExpressionMenu();
        return;
    }

    const auto p = e.position;
    if (pitchStripArea.contains (p))
    {
        pitchStripDragging = true;
        // The press itself already counts as a drag position, so the strip jumps to the pointer at
        // once.
        mouseDrag (e);
        return;
    }
    if (modStripArea.contains (p))
    {
        modStripDragging = true;
        mouseDrag (e);
        return;
    }

    const auto k = keyIndexAt (p);
    if (k < 0)
        return;

    auto& key = keys[(size_t) k];
    const auto selecting = picksNoteDnaNotes();
    if (selecting)
        noteDnaService->selectNote (key.note);

    // While notes are being picked, Alt selects a key without playing it. A key outside the scale
    // never sounds either, though it can still be selected; both cases answer with a faint flash.
    if ((selecting && e.mods.isAltDown()) || ! key.inScale)
    {
        key.pressFlash = 0.15f;
        repaintChangedKeys();
        return;
    }

    if (heldKeyIndex >= 0 && heldKeyIndex != k)
        stopSoundingKey();
    // Origin and level are set before playKey, which copies expressionValue into the key.
    expressionOriginY = p.y;
    expressionAtPress = expressionValue = currentExpressionValue();
    playKey (k, p);
    repaintChangedKeys();
}

void OmbrixKeyboard::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position;
    // The top of a strip is 1 and the bottom 0: for a strip from y 39 to 92, y 65.5 gives 0.5. The
    // height test avoids a division by zero.
    const auto stripValue = [&p] (juce::Rectangle<float> area)
    { return 1.0f - juce::jlimit (0.0f, 1.0f, area.getHeight() > 0.0f ? (p.y - area.getY()) / area.getHeight() : 0.0f); };

    if (pitchStripDragging)
    {
        pitchPosition = stripValue (pitchStripArea);
        sendPitchBend (pitchPosition);
        repaint (stripRepaintArea (pitchStripArea));
        return;
    }
    if (modStripDragging)
    {
        modPosition = stripValue (modStripArea);
        const auto value = juce::jlimit (0, 127, (int) std::lround (modPosition * 127.0f));
        // Controller 1 is the MIDI modulation wheel; only a changed 7-bit value is sent.
        if (value != lastModWheelValue)
        {
            lastModWheelValue = value;
            send (juce::MidiMessage (0xb0, 1, value));
        }
        repaint (stripRepaintArea (modStripArea));
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;

    const auto k = keyIndexAt (p);
    // Outside the keys, or over a key that is not in the scale, the held key sounds on and only
    // its expression follows the pointer.
    if (k >= 0 && keys[(size_t) k].inScale && k != heldKeyIndex)
    {
        // Measured in a straight line from the last trigger, so trembling on the border of two
        // keys does not retrigger them: after a trigger at x 100, a new key at x 106 on the same
        // height waits until the pointer is 9 px away.
        if (lastTriggerPosition.getDistanceFrom (p) < kGlissandoDistance)
            return;
        if (heldKeyIndex >= 0)
        {
            // A glissando keeps the expression gesture of the drag open.
            auto& previous = keys[(size_t) heldKeyIndex];
            sendNoteOff (previous.note);
            previous.expression = 0.0f;
            heldKeyIndex = -1;
        }
        if (picksNoteDnaNotes())
            noteDnaService->selectNote (keys[(size_t) k].note);
        // The expression origin remains that of the first press, so the level carries on smoothly
        // from key to key.
        playKey (k, p);
    }

    updateExpression (p.y);
    repaintChangedKeys();
}

void OmbrixKeyboard::mouseUp (const juce::MouseEvent&)
{
    if (pitchStripDragging)
    {
        pitchStripDragging = false;
        // The pitch strip springs back to the centre on release, while the mod strip below stays
        // where it was left.
        pitchPosition = 0.5f;
        sendPitchBend (0.5f);
        repaint (stripRepaintArea (pitchStripArea));
    }
    if (modStripDragging)
    {
        modStripDragging = false;
        repaint (stripRepaintArea (modStripArea));
    }
    if (heldKeyIndex >= 0)
    {
        stopSoundingKey();
        expressionAtPress = expressionValue;
        repaintChangedKeys();
    }
}

void OmbrixKeyboard::mouseExit (const juce::MouseEvent& e)
{
    // With the left button down the drag goes on; otherwise mouseUp ends whatever is still held
    // and does nothing if all is at rest.
    if (! e.mods.isLeftButtonDown())
        mouseUp (e);
}

//==============================================================================
void OmbrixKeyboard::refreshExpressionTarget()
{
    const auto& state = sources.parameters.state;
    // A missing property means -1, Off, and a stored number out of range is clamped: 9 becomes 7,
    // the last macro.
    expressionTargetMacro = state.isValid() ? juce::jlimit (-1, 7, (int) state.getProperty (expressionTargetProperty, -1)) : -1;
}

juce::String OmbrixKeyboard::expressionTargetParameterId() const
{
    return expressionTargetMacro >= 0 && expressionTargetMacro <= 7 ? "MACRO" + juce::String (expressionTargetMacro + 1) : juce::String();
}

float OmbrixKeyboard::currentExpressionValue() const
{
    // Starting from the macro's present value keeps a press from moving it; without a target the
    // level of the last drag carries over.
    if (auto* parameter = expressionParameter())
        return juce::jlimit (0.0f, 1.0f, parameter->getValue());
    return expressionValue;
}

void OmbrixKeyboard::refreshScaleHighlight()
{
    auto& state = sources.parameters;
    int mode = 0, root = 0;

    if (auto* scale = firstParameter (state, { "SCALE_TYPE", "scaleType", "scale_type" }))
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (scale))
            mode = choice->getIndex();
        else
            mode = juce::jlimit (0, 2, juce::roundToInt (juce::jlimit (0.0f, 1.0f, scale->getValue()) * 2.0f));
    }
    if (auto* rootParameter = firstParameter (state, { "SCALE_ROOT", "scaleRoot", "scale_root" }))
    {
        if (auto* integer = dynamic_cast<juce::AudioParameterInt*> (rootParameter))
            root = integer->get();
        else
            root = juce::roundToInt (juce::jlimit (0.0f, 1.0f, rootParameter->getValue()) * 11.0f);
        // The clamp keeps root comparable with a note's 0..11 remainder further down.
        root = juce::jlimit (0, 11, root);
    }

    static constexpr int major = 0xab5; // 0 2 4 5 7 9 11
    static constexpr int minor = 0x5ad; // 0 2 3 5 7 8 10
    for (auto& key : keys)
    {
        // Semitones above the root. With root 2 and the major mask, note 61 gives 11, in the
        // scale, and note 60 gives 10, outside it. Modes other than 1 and 2 leave every key in the
        // scale.
        const auto d = ((key.note - root) % 12 + 12) % 12;
        key.inScale = mode == 1 ? ((major >> d) & 1) != 0 : mode == 2 ? ((minor >> d) & 1) != 0
                                                                      : true;
        key.isScaleRoot = ((key.note % 12) + 12) % 12 == root;
    }
}

void OmbrixKeyboard::showExpressionMenu()
{
    const auto column = localAreaToGlobal (juce::Rectangle<int> (0, 0, juce::jmin (getWidth(), 60), getHeight()));
    // The menu returns at once and answers later, when the keyboard may already be deleted; the
    // safe pointer is then null and the result is dropped.
    buildExpressionMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (column),
                                         [safe = juce::Component::SafePointer<OmbrixKeyboard> (this)] (int result)
                                         {
                                             if (safe != nullptr)
                                                 safe->handleExpressionMenuResult (result);
                                         });
}

juce::PopupMenu OmbrixKeyboard::buildExpressionMenu()
{
    juce::PopupMenu targets;
    // PopupMenu reports 0 for a dismissed menu, so the item ids avoid it: 1 is Off and 100 to 107
    // are the macros.
    targets.addItem (1, "Off", true, expressionTargetMacro == -1);
    for (int i = 0; i < 8; ++i)
        targets.addItem (100 + i, "Macro " + juce::String (i + 1), true, expressionTargetMacro == i);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookFor (this));
    menu.addSectionHeader ("Keyboard Expression");
    menu.addSubMenu ("Expression Target", targets, true);
    return menu;
}

void OmbrixKeyboard::handleExpressionMenuResult (int result)
{
    int target;
    if (result == 1)
        target = -1;
    else if (result >= 100 && result <= 107)
        target = result - 100;
    else
        return;

    // Must run while the old target is still set, because endExpressionGesture finds its parameter
    // through it.
    endExpressionGesture();
    expressionTargetMacro = target;
    auto& state = sources.parameters.state;
    if (state.isValid())
    {
        // The choice is an edit of its own: undone alone, never with the change before it.
        ScopedUndoStep step (sources.undo, "Keyboard Expression Target");
        state.setProperty (expressionTargetProperty, target, nullptr);
    }
    // Read again now that the target has changed, so that the next drag starts from the new
    // macro's value.
    expressionAtPress = expressionValue = currentExpressionValue();
    repaint();
}

//==============================================================================
std::array<int, 3> OmbrixKeyboard::sampleRangeFor (int oscillator, const SampleTempoSettings* tempo, const OMBRIX::Sampling::PitchTimeStatus& info)
{
    // The range is shown only for a main oscillator that keeps the sample's length, is not fitted
    // to the project and has processed audio ready. The fallback has low above high, which lookOf
    // treats as an empty range.
    if (isMainOscillator (oscillator) && tempo != nullptr && tempo->keepLength == 1 && tempo->fitToProject == 0
        && info.processedAvailable && info.highNote >= info.lowNote)
        return { info.lowNote, info.highNote, info.rootNote };
    return { 0, -1, -1 };
}

void OmbrixKeyboard::keepSampleRangePoll (bool atRestToo)
{
    // pollSampleRange calls this on every run, so an unchanged request must return early or each
    // poll would subscribe anew.
    if (sampleRangePoll.isSubscribed() && sampleRangePollsAtRest == atRestToo)
        return;
    sampleRangePollsAtRest = atRestToo;
    sampleRangePoll = sources.activity.subscribe (
        *this, kSampleRangePollMs, [this]
        { pollSampleRange(); },
        atRestToo ? kSampleRangePollMs : 0);
}

void OmbrixKeyboard::pollSampleRange()
{
    auto& samples = sources.samples;
    const auto osc = samples.getFocusOscillator();
    const auto tempo = samples.getSampleTempoSettings (osc);
    const auto info = samples.getSamplePlaybackInfo (osc);
    // Renders finish on the service's thread with nothing else moving; once none is under way the range
    // changes only with an edit (activity) or a new sound (a change message).
    keepSampleRangePoll (info.state == OMBRIX::Sampling::PitchTimeState::Preparing
                         || sources.activity.getWallMs() < sampleRangeWatchUntilMs);
    const auto range = sampleRangeFor (osc, tempo ? &*tempo : nullptr, info);
    if (range[0] == sampleRangeLow && range[1] == sampleRangeHigh && range[2] == sampleMarkedNote)
        return;
    sampleRangeLow = range[0];
    sampleRangeHigh = range[1];
    sampleMarkedNote = range[2];
    repaintChangedKeys();
}

void OmbrixKeyboard::advanceLights()
{
    const auto low = sources.performance.heldNotesLow.load (std::memory_order_relaxed);
    const auto high = sources.performance.heldNotesHigh.load (std::memory_order_relaxed);
    for (auto& key : keys)
    {
        key.pressFlash = decayed (key.pressFlash);
        key.triggerGlow = decayed (key.triggerGlow);
        // Two 64-bit masks hold the 128 notes: note 61 is bit 61 of the low one, note 72 bit 8 of
        // the high one. A held key stays at 1 and starts to fade when its bit clears.
        const auto mask = key.note < 64 ? low : high;
        key.heldGlow = ((mask >> (key.note & 63)) & 1) != 0 ? 1.0f : decayed (key.heldGlow);
    }

    // Subtracted from lastTriggerMs below, so both times must come from the same clock.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    const auto& arp = sources.arpeggiator;
    for (int step = 0; step < OMBRIX::Arp::kNumSteps; ++step)
    {
        const auto& s = arp.getStep (step);
        const auto last = s.lastTriggerMs.load (std::memory_order_relaxed);
        const auto note = arp.getStepNote (step);
        // A step that sounded within the glow time was on; its on flag itself is the audio thread's.
        if (last <= 0.0 || now - last > kArpGlowMs || note < kLowestNote || note >= kLowestNote + kNumKeys)
            continue;
        // The range test above guards this index. The glow is set to full on every frame within
        // kArpGlowMs and fades only after that.
        auto& key = keys[(size_t) (note - kLowestNote)];
        if (key.inScale)
            key.triggerGlow = 1.0f;
    }

    // Runs after the decay and replaces it for the key under the mouse: envelope level 0 gives 0.4
    // and level 1 gives 1.0, so a silent held key still looks pressed.
    if (heldKeyIndex >= 0)
        keys[(size_t) heldKeyIndex].pressFlash = juce::jlimit (0.0f, 1.0f, sources.telemetry.getEnvelopeDisplayLevel (0)) * 0.6f + 0.4f;

    repaintChangedKeys();
}

//==============================================================================
float OmbrixKeyboard::armedPulsePhase() const
{
    const auto t = sources.activity.getAnimationMs();
    return (float) (std::sin (juce::MathConstants<double>::twoPi * t / kArmedPulsePeriodMs) * 0.5 + 0.5);
}

// Collects the state that decides whether a key is repainted. Alphas are reduced to bytes, so a
// fade too small to change a pixel compares equal. A new visual property of a key has to be added
// here and to operator==, or its change alone will not cause a repaint.
OmbrixKeyboard::KeyLook OmbrixKeyboard::lookOf (const Key& key) const
{
    KeyLook look;
    look.inScale = key.inScale;
    look.isScaleRoot = key.isScaleRoot;
    const auto lit = juce::jmax (key.heldGlow, key.pressFlash);
    const auto drawsLights = key.isBlack || key.inScale; // a white key out of the scale is drawn flat
    if (key.isBlack)
    {
        if (lit > kLitAbove || key.triggerGlow > kLitAbove)
        {
            // A black key has one glow, so the stronger light decides its kind; on a tie the press
            // or hold wins.
            look.glowIsTrigger = lit < key.triggerGlow;
            look.glowAlpha = alphaByte (clampUnitSaturating (juce::jmax (lit, key.triggerGlow)) * 0.6f);
        }
    }
    else if (key.inScale)
    {
        if (key.triggerGlow > kLitAbove)
            look.triggerAlpha = alphaByte (clampUnitSaturating (key.triggerGlow) * 0.7f);
        if (lit > kLitAbove)
        {
            look.pressAlpha = alphaByte (clampUnitSaturating (lit) * 0.9f);
            look.activityAlpha = alphaByte (clampUnitSaturating (lit) * 0.6f);
        }
    }
    if (drawsLights && key.expression > kLitAbove)
        look.expression = key.expression;

    if (noteDnaService != nullptr)
    {
        if (noteDnaService->getState() == NoteDnaInteractionService::State::Armed)
        {
            const auto act = clampUnitSaturating (juce::jmax (key.pressFlash, key.triggerGlow, key.heldGlow, key.expression));
            // Activity dims the armed pulse down to 0.3 so that it does not cover the key's own
            // lights; outside the scale it is scaled by 0.42 again.
            look.armedStrength = (1.0f - 0.7f * act) * (key.inScale ? 1.0f : 0.42f);
            // Filled only while Armed, because it moves with time and would otherwise make the
            // keys repaint continually.
            look.armedPhase = armedPulsePhase();
        }
        if (! noteDnaService->isIdle() || noteDnaService->isPanelOpen())
        {
            look.noteDnaSelected = key.note == noteDnaService->getSelectedNote();
            // The bitset's index operator does not check its range, so the note is tested first.
            look.noteDnaLocked = key.note >= 0 && key.note < 128 && noteDnaService->getNotesWithLocks()[(size_t) key.note];
        }
    }

    if (sampleRangeHigh >= sampleRangeLow && key.note >= sampleRangeLow && key.note <= sampleRangeHigh)
    {
        look.inSampleRange = true;
        look.sampleMarked = key.note == sampleMarkedNote;
    }
    return look;
}

bool OmbrixKeyboard::KeyLook::operator== (const KeyLook& o) const noexcept
{
    return triggerAlpha == o.triggerAlpha && pressAlpha == o.pressAlpha && activityAlpha == o.activityAlpha
           && glowAlpha == o.glowAlpha && glowIsTrigger == o.glowIsTrigger && expression == o.expression && inScale == o.inScale
           && isScaleRoot == o.isScaleRoot && armedStrength == o.armedStrength && armedPhase == o.armedPhase
           && noteDnaSelected == o.noteDnaSelected && noteDnaLocked == o.noteDnaLocked && inSampleRange == o.inSampleRange
           && sampleMarked == o.sampleMarked;
}

juce::Rectangle<int> OmbrixKeyboard::keyRepaintArea (const Key& key) const
{
    // A black key's halo reaches 4 px to the sides and 3 px above and below; its shadow lies inside that.
    const auto area = key.isBlack ? key.bounds.expanded (4.0f, 3.0f) : key.bounds;
    // Rounded outwards with 1 px to spare for anti-aliased edges, then clipped to the component.
    return area.getSmallestIntegerContainer().expanded (1).getIntersection (getLocalBounds());
}

void OmbrixKeyboard::repaintChangedKeys()
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto look = lookOf (keys[i]);
        if (look == requestedLooks[i])
            continue;
        // Records what was asked for, not what was painted, so the next frame does not request the
        // same look again.
        requestedLooks[i] = look;
        repaint (keyRepaintArea (keys[i]));
    }
}

void OmbrixKeyboard::repaintAllKeys()
{
    // The looks are stored here too; otherwise the next repaintChangedKeys would request the keys
    // that changed a second time.
    for (size_t i = 0; i < keys.size(); ++i)
        requestedLooks[i] = lookOf (keys[i]);
    repaint();
}

juce::Rectangle<int> OmbrixKeyboard::stripRepaintArea (juce::Rectangle<float> strip)
{
    // The handle's halo reaches 3 px past the strip's ends.
    return strip.expanded (1.0f, 4.0f).getSmallestIntegerContainer();
}

void OmbrixKeyboard::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshExpressionTarget();
    refreshScaleHighlight();
    repaintAllKeys();
    // A new sample's renders start on a later step of the processor's timer.
    sampleRangeWatchUntilMs = sources.activity.getWallMs() + kSampleRangeWatchMs;
    // Must follow the new watch time, which pollSampleRange reads to decide whether to keep
    // polling while the editor is at rest.
    pollSampleRange();
}
} // namespace OMBRIX::UI
