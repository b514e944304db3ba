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
    hangs and the pitch returns to the centre. Drawing is in
    OmbrixKeyboardDrawing.cpp. Message thread only.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/lookandfeel/SkinPaletteNames.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class DisplayTelemetry;
class OscillatorSamples;
class PerformanceState;
class RiredaArpEngine;
struct SampleTempoSettings;

namespace OMBRIX::Sampling
{
struct PitchTimeStatus;
}

using SamplePlaybackInfo = OMBRIX::Sampling::PitchTimeStatus;

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** What the keyboard reads and plays into. */
struct OmbrixKeyboardSources
{
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service the keys and the glide knob use; null for none
    juce::AudioProcessorValueTreeState& parameters;
    juce::ChangeBroadcaster& changes; ///< tells of a new sound
    PerformanceState& performance;
    OscillatorSamples& samples;
    const RiredaArpEngine& arpeggiator;
    const DisplayTelemetry& telemetry;
};

class OmbrixKeyboard : public juce::Component, public juce::Timer, public juce::ChangeListener
{
public:
    static constexpr int kNumKeys = 61;
    static constexpr int kLowestNote = 24;
    static constexpr int kNumWhiteKeys = 36;
    static constexpr int kTimerIntervalMs = 16;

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
    static std::array<int, 3> sampleRangeFor (int oscillator, const SampleTempoSettings* tempo, const SamplePlaybackInfo& info);

    //==============================================================================
    // State the tests and the drawing read
    const std::array<Key, kNumKeys>& getKeys() const noexcept { return keys; }
    juce::Rectangle<float> getGlideLabelArea() const noexcept { return glideLabelArea; }
    juce::Rectangle<float> getPitchStripArea() const noexcept { return pitchStripArea; }
    juce::Rectangle<float> getModStripArea() const noexcept { return modStripArea; }
    juce::Slider& getGlideKnob() noexcept { return glideKnob; }
    int getHeldKeyIndex() const noexcept { return heldKeyIndex; }
    int getExpressionTargetMacro() const noexcept { return expressionTargetMacro; }
    float getExpressionValue() const noexcept { return expressionValue; }
    float getPitchPosition() const noexcept { return pitchPosition; }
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
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void send (const juce::MidiMessage& message);
    void playKey (int index, juce::Point<float> position);
    void stopSoundingKey();
    bool picksNoteDnaNotes() const;
    void updateExpression (float y);
    void endExpressionGesture();
    juce::RangedAudioParameter* expressionParameter() const;

    // Drawing (OmbrixKeyboardDrawing.cpp)
    const SkinPalette& paletteForPaint() const;
    void paintWhiteKeys (juce::Graphics&, const KeyboardColours&) const;
    void paintBlackKeys (juce::Graphics&, const KeyboardColours&) const;
    void paintArmedPulse (juce::Graphics&, const KeyboardColours&) const;
    void paintNoteDnaMarks (juce::Graphics&, const KeyboardColours&) const;
    void paintSampleRange (juce::Graphics&) const;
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
    int sampleRangePollCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixKeyboard)
};
} // namespace OMBRIX::UI
