/*
    OmbrixKeyboard: the playing strip at the bottom of the editor. 61 keys
    (MIDI notes 24..84) right of a narrow column with the Glide knob, a
    pitch-bend strip and a modulation-wheel strip. Key presses and strip
    moves become MIDI on channel 1: each message first updates the
    processor's live performance state (trackLiveMidi), then goes into the
    processor's lock-free keyboard queue, which the next audio block drains.
    A vertical drag on the sounding key is an expression gesture that can
    drive one of the eight macros (one host change gesture per drag).

    The keyboard also shows what the engine does: keys held from any MIDI
    source, the arpeggiator's recent notes, the sample engine's key range,
    and the Note DNA state of the editor's service; a key click picks the
    Note DNA note while WRITE is armed or the Note DNA page is open.

    A sounding key or a bent pitch strip is always let go when the keyboard
    is hidden (performance mode) or destroyed (the editor closes), so no note
    hangs and the pitch returns to the centre.

    Its lights follow the editor's activity clock: while the clock is awake
    a 16 ms frame decays them and reads the held notes and the arpeggiator,
    and asks to repaint only the keys whose look changed (a key's look is
    everything its pixels are drawn from, down to the 8-bit alphas), so a
    key held with nothing else moving repaints nothing after its press. The
    player's press is activity (the pointer); held notes from any source are
    sound. At rest no frame runs; only while the pitch/time service prepares
    the marked sample's renders (or just after a new sound, when it may start
    to) a slow poll looks for the sample key range that finishing renders
    change without activity. The Note DNA
    pulse runs on the clock's animation time and stands still at rest.
    Drawing is in OmbrixKeyboardDrawing.cpp. Message thread only.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/lookandfeel/SkinPaletteNames.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace OMBRIX::Processor
{
class DisplayTelemetry;
class OscillatorSamples;
class PerformanceState;
} // namespace OMBRIX::Processor
namespace OMBRIX::Arp
{
class RiredaArpEngine;
}
namespace OMBRIX::Processor
{
class UndoHistory;
struct SampleTempoSettings;
} // namespace OMBRIX::Processor

namespace OMBRIX::Sampling
{
struct PitchTimeStatus;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** What the keyboard reads and plays into. */
struct OmbrixKeyboardSources
{
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service the keys and the glide knob use; null for none
    juce::AudioProcessorValueTreeState& parameters;
    juce::ChangeBroadcaster& changes; ///< tells of a new sound
    OMBRIX::Processor::PerformanceState& performance;
    OMBRIX::Processor::OscillatorSamples& samples;
    const OMBRIX::Arp::RiredaArpEngine& arpeggiator;
    const OMBRIX::Processor::DisplayTelemetry& telemetry;
    ActivityClock& activity;              ///< the editor's clock the lights run by
    OMBRIX::Processor::UndoHistory* undo; ///< the sound's undo history a new expression target is recorded in; null for none
};

class OmbrixKeyboard : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int kNumKeys = 61;
    static constexpr int kLowestNote = 24;
    static constexpr int kNumWhiteKeys = 36;
    /** The lights' frame interval while the clock is awake, in ms. */
    static constexpr int kFrameIntervalMs = 16;
    /** How often the sample key range is looked at while awake, and at rest while renders are
        prepared, in ms. */
    static constexpr int kSampleRangePollMs = 100;
    /** After a new sound, how long the poll goes on at rest for a preparation to start, in ms. */
    static constexpr double kSampleRangeWatchMs = 1000.0;

    /** One key of the keyboard. */
    struct Key
    {
        juce::Rectangle<float> bounds;    ///< drawn rectangle
        juce::Rectangle<float> hitBounds; ///< rectangle the hit test uses
        juce::Path shape;                 ///< outline filled when drawing
        bool isBlack = false;
        int note = 0;
        float pressFlash = 0.0f;  ///< brightness of a mouse press; decays
        float triggerGlow = 0.0f; ///< lit when the arpeggiator just played the note; decays
        float heldGlow = 0.0f;    ///< 1 while the processor reports the note held; decays
        float expression = 0.0f;  ///< expression value shown on the sounding key
        bool inScale = true;
        bool isScaleRoot = false;
    };

    /** Everything a key's pixels are drawn from, as the drawing uses it: two keys' looks that are
        equal draw the same pixels, so a frame repaints only the keys whose look changed. */
    struct KeyLook
    {
        juce::uint8 triggerAlpha = 0;  ///< the arpeggiator's light (white keys), 0 for none
        juce::uint8 pressAlpha = 0;    ///< the press and held light (white keys: its upper gradient), 0 for none
        juce::uint8 activityAlpha = 0; ///< white keys: the lower gradient of the press light
        juce::uint8 glowAlpha = 0;     ///< black keys: the halo, 0 for the plain shadow
        bool glowIsTrigger = false;    ///< black keys: the halo takes the arpeggiator's colour
        float expression = 0.0f;       ///< the expression bar's share of the key, 0 for none
        bool inScale = true, isScaleRoot = false;
        float armedStrength = 0.0f; ///< the Note DNA pulse's strength on the key, 0 when not armed
        float armedPhase = 0.0f;    ///< the Note DNA pulse's phase 0..1, 0 when not armed
        bool noteDnaSelected = false, noteDnaLocked = false;
        bool inSampleRange = false, sampleMarked = false;

        bool operator== (const KeyLook&) const noexcept;
        bool operator!= (const KeyLook& other) const noexcept { return ! operator== (other); }
    };

    explicit OmbrixKeyboard (const OmbrixKeyboardSources& sources);
    ~OmbrixKeyboard() override;

    /** Replaces the Note DNA service of the keys and the glide knob (null for none); repaints. */
    void setNoteDnaService (NoteDnaInteractionService* service);
    NoteDnaInteractionService* getNoteDnaService() const noexcept { return noteDnaService; }

    //==============================================================================
    /** The key under a point of the component, -1 for none; black keys win where they overlap. */
    int keyIndexAt (juce::Point<float> position) const;

    /** MIDI out, channel 1: velocity 0..1 (rounded to 0..127), the note-off, and the pitch strip's
        position 0..1 as a 14-bit bend (sent only when it changes). */
    void sendNoteOn (int note, float velocity);
    void sendNoteOff (int note);
    void sendPitchBend (float position);

    /** Lets go of a sounding key and centres a bent pitch strip, as on every hide. */
    void releaseHeldInput();

    //==============================================================================
    /** Re-reads the expression target from the state tree (-1 when the tree is invalid). */
    void refreshExpressionTarget();

    /** "MACRO1".."MACRO8" for targets 0..7, empty otherwise. */
    juce::String expressionTargetParameterId() const;

    /** The target macro's normalised value when it exists, else the local expression value. */
    float currentExpressionValue() const;

    /** Which keys may be played and which carry the root mark, from the scale parameters. */
    void refreshScaleHighlight();

    /** Opens "Keyboard Expression" over the control column. */
    void showExpressionMenu();

    /** "Keyboard Expression" as it would open now, with the current target ticked. */
    juce::PopupMenu buildExpressionMenu();

    /** Acts on the menu's result: 1 Off, 100..107 Macro 1..8, anything else nothing. */
    void handleExpressionMenuResult (int result);

    /** The sample key range (low, high, marked) the snapshot calls for: all none unless the
        oscillator is 1 or 2, has tempo settings with Keep Length and no Fit to Project, and the
        snapshot flags a range with high >= low. */
    static std::array<int, 3> sampleRangeFor (int oscillator, const OMBRIX::Processor::SampleTempoSettings* tempo, const OMBRIX::Sampling::PitchTimeStatus& info);

    //==============================================================================
    // State the tests and the drawing read
    const std::array<Key, kNumKeys>& getKeys() const noexcept { return keys; }
    juce::Rectangle<float> getGlideLabelArea() const noexcept { return glideLabelArea; }
    juce::Rectangle<float> getPitchStripArea() const noexcept { return pitchStripArea; }
    juce::Rectangle<float> getModStripArea() const noexcept { return modStripArea; }
    juce::Slider& getGlideKnob() noexcept { return glideKnob; }
    int getHeldKeyIndex() const noexcept { return heldKeyIndex; }
    /** The sample key range shown: low, high (below low for none) and the marked note (-1 for none). */
    std::array<int, 3> getSampleRange() const noexcept { return { sampleRangeLow, sampleRangeHigh, sampleMarkedNote }; }
    int getExpressionTargetMacro() const noexcept { return expressionTargetMacro; }
    float getExpressionValue() const noexcept { return expressionValue; }
    float getModPosition() const noexcept { return modPosition; }
    int getLastPitchBendValue() const noexcept { return lastPitchBendValue; }

    //==============================================================================
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** One frame of the lights, as the clock runs it: decays, held notes, the arpeggiator, then
        repaints the keys whose look changed. */
    void advanceLights();
    /** Looks at the sample key range again; repaints the keys it moves. Keeps the poll going at rest
        while the renders that set the range are prepared or may start. */
    void pollSampleRange();
    /** Subscribes the sample range poll, at rest too or only while awake. */
    void keepSampleRangePoll (bool atRestToo);

    /** The look a key would be drawn with now. */
    KeyLook lookOf (const Key& key) const;
    /** The area a key's drawing may touch (a black key's halo reaches past its bounds). */
    juce::Rectangle<int> keyRepaintArea (const Key& key) const;
    /** The Note DNA pulse's phase 0..1 on the clock's animation time. */
    float armedPulsePhase() const;

private:
    void send (const juce::MidiMessage& message);
    /** Asks to repaint each key whose look differs from the one last asked for. */
    void repaintChangedKeys();
    void repaintAllKeys();
    static juce::Rectangle<int> stripRepaintArea (juce::Rectangle<float> strip);
    void playKey (int index, juce::Point<float> position);
    void stopSoundingKey();
    bool picksNoteDnaNotes() const;
    void updateExpression (float y);
    void endExpressionGesture();
    juce::RangedAudioParameter* expressionParameter() const;

    // Drawing (OmbrixKeyboardDrawing.cpp)
    const SkinPalette& paletteForPaint() const;
    void paintWhiteKeys (juce::Graphics&, const KeyboardColours&, const std::array<KeyLook, kNumKeys>&) const;
    void paintBlackKeys (juce::Graphics&, const KeyboardColours&, const std::array<KeyLook, kNumKeys>&) const;
    void paintArmedPulse (juce::Graphics&, const KeyboardColours&, const std::array<KeyLook, kNumKeys>&) const;
    void paintNoteDnaMarks (juce::Graphics&, const KeyboardColours&, const std::array<KeyLook, kNumKeys>&) const;
    void paintSampleRange (juce::Graphics&, const std::array<KeyLook, kNumKeys>&) const;
    void paintControlColumn (juce::Graphics&, const KeyboardColours&) const;
    static void paintStrip (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, bool bipolar, float value,
                            const KeyboardColours&);

    const OmbrixKeyboardSources sources;
    NoteDnaInteractionService* noteDnaService = nullptr;
    std::array<Key, kNumKeys> keys;
    SkinPalette palette;
    OmbrixNoteDnaPlainSlider glideKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> glideAttachment;
    juce::Rectangle<float> glideLabelArea, pitchStripArea, modStripArea;
    float pitchPosition = 0.5f;
    float modPosition = 0.0f;
    int lastPitchBendValue = 8192;
    int lastModWheelValue = 0;
    int heldKeyIndex = -1;
    bool pitchStripDragging = false, modStripDragging = false;
    juce::Point<float> lastTriggerPosition;
    int expressionTargetMacro = -1;
    float expressionOriginY = 0.0f;
    float expressionAtPress = 0.0f;
    float expressionValue = 0.0f;
    bool expressionGestureOpen = false;
    int sampleRangeLow = 0, sampleRangeHigh = -1;
    int sampleMarkedNote = -1;
    std::array<KeyLook, kNumKeys> requestedLooks; ///< what the last repaint of each key asked for
    ActivityClock::Subscription lightFrames, sampleRangePoll;
    bool sampleRangePollsAtRest = false;
    double sampleRangeWatchUntilMs = 0.0; ///< the poll runs at rest until then after a new sound

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixKeyboard)
};
} // namespace OMBRIX::UI
