/*
    DeltaCoreComponent: the Delta modulator oscillator in the Synth page's
    mixer column, a shield emblem with its ratio, amount and feedback knobs,
    each captioned beside the emblem, and a round stepper for its wave. The emblem's core glows with a colour
    and pulse that follow amount and feedback; the 33 ms timer follows the
    editor's theme and host changes of the wave and smooths that activity,
    repainting only when it moves visibly. The stepper steps DELTA_WAVE in
    one gesture per click, writes the selected note's lock instead while
    Note DNA WRITE is armed, and offers MIDI learn on a right click.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/oscillators/DeltaLookAndFeel.h"
#include "ui/rendering/ActivityClock.h"
#include "ui/rendering/KeptGround.h"
#include "ui/rendering/LayerStack.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class ModulatableKnob;
class NoteDnaInteractionService;

class DeltaCoreComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The round button that shows and steps the Delta wave. */
    class WaveStepper : public juce::Button
    {
    public:
        WaveStepper (DeltaLookAndFeel& look, EditorServices& editor, NoteDnaInteractionService* noteDna,
                     juce::AudioProcessorValueTreeState& parameterState);
        ~WaveStepper() override;

        int getShownWave() const noexcept { return shownWave; }
        void setShownWave (int wave) { shownWave = wave; }

        /** The right-click menu: the MIDI-learn items of DELTA_WAVE. */
        juce::PopupMenu buildMidiLearnMenu();
        /** Acts on a result of that menu. */
        void handleMidiLearnResult (int result);

        void mouseDown (const juce::MouseEvent&) override;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    private:
        void writeNextWaveForNote();

        int shownWave = 0;
        DeltaLookAndFeel& look;
        EditorServices& editor;
        juce::AudioProcessorValueTreeState& parameterState;
        NoteDnaDiscreteBinding binding;

        JUCE_DECLARE_WEAK_REFERENCEABLE (WaveStepper)
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveStepper)
    };

    /** Activity changes at or below this leave the emblem unpainted. */
    static constexpr float repaintThreshold = 1.0e-3f;

    /** noteDna: the editor's Note DNA service the wave stepper writes through; null for none. Its 33 ms
        frames run on the editor's activity clock. */
    DeltaCoreComponent (NoteDnaInteractionService* noteDna, EditorServices& editor,
                        juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                        ActivityClock& activity);
    ~DeltaCoreComponent() override;

    /** Takes the editor's theme when it differs from the one the palette holds. */
    void applyTheme();

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    //==============================================================================
    float getActivity() const noexcept { return activity; }
    int getShownWave() const noexcept { return shownWave; }
    const juce::String& getThemeKey() const noexcept { return themeKey; }
    DeltaLookAndFeel& getDeltaLookAndFeel() noexcept { return *deltaLookAndFeel; }
    ModulatableKnob& getRatioKnob() const noexcept { return *ratioKnob; }
    ModulatableKnob& getAmountKnob() const noexcept { return *amountKnob; }
    ModulatableKnob& getFeedbackKnob() const noexcept { return *feedbackKnob; }
    WaveStepper& getWaveStepper() const noexcept { return *waveStepper; }
    /** The captions of the ratio, amount and feedback knobs, in that order. */
    std::array<juce::Label*, 3> getKnobCaptions() noexcept { return { &ratioCaption, &amountCaption, &feedbackCaption }; }

    /** Off, what lies under the glow is drawn straight at every paint rather than laid from the
        layers it is kept in. */
    bool paintsBaseThroughLayers = true;
    /** How many times what lies under the glow has been drawn into its layers. */
    int getBaseLayerDrawings() const noexcept { return baseLayers.getDrawings(); }

    /** What lies beneath the emblem, kept under it. */
    KeptGround& getGround() noexcept { return ground; }
    /** How many paints laid the core's opaque middle from its kept copy. */
    int getCoreBandLays() const noexcept { return coreBandLays; }
    /** One frame, run now (what the clock does every 33 ms while awake). */
    void tick() { timerCallback(); }

private:
    void timerCallback();
    /** Where the emblem's frame is drawn. */
    juce::Rectangle<float> frameBounds() const;
    void advanceWave (juce::AudioParameterChoice& choice);
    /** Keeps copies of the widest opaque bands of what the layers lay under the glow's repaint, over
        the kept ground if valid. */
    void keepCoreBand (const juce::Image& keptGround);
    /** What the glow and the core's rim draw over, as one rectangle a band of rows, as wide as the
        core reaches over those rows. */
    const std::vector<juce::Rectangle<int>>& glowArea();
    /** What the base's layers are drawn for, refilled in place. */
    const CachedLayer::Key& baseKey();

    EditorServices& editor;
    std::unique_ptr<DeltaLookAndFeel> deltaLookAndFeel;
    std::unique_ptr<ModulatableKnob> ratioKnob, amountKnob, feedbackKnob;
    juce::Label ratioCaption, amountCaption, feedbackCaption;
    std::unique_ptr<WaveStepper> waveStepper;
    std::atomic<float>* rawWave = nullptr;
    juce::AudioParameterChoice* waveChoice = nullptr;
    int shownWave = -1;
    juce::String themeKey;
    float activity = 0.0f;
    float paintedActivity = 0.0f; ///< the activity of the last repaint the timer asked for
    juce::uint32 glowClockMs = 0; ///< the pulse clock of that repaint
    /** What the window shows beneath the emblem, laid under it so that the core is opaque: the glow's
        frames no longer paint the page beneath. */
    KeptGround ground { *this };
    LayerStack baseLayers; ///< what of the emblem lies under the glow
    LayerStack::Drawing baseDrawing;
    CachedLayer::Key baseLayerKey;
    // Under the glow the emblem is opaque: over a few bands of rows there, what the layers lay is
    // held again in RGB images and copied rather than blended layer by layer. They stand for the
    // layers' drawing they were taken from, at the size they were taken at.
    struct CoreBand
    {
        juce::Rectangle<int> area;
        juce::Image image;
    };
    std::vector<CoreBand> coreBands;
    std::vector<juce::Rectangle<int>> glowRows; ///< what glowArea gives, for the bounds it was taken at
    juce::Rectangle<int> glowRowsFor;
    juce::Rectangle<int> coreBandFor;
    int coreBandDrawing = -1, coreBandLays = 0;
    int coreBandGround = -1; ///< the ground's taking the bands were laid over; -1 for none
    ActivityClock& clock;
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaCoreComponent)
};
} // namespace OMBRIX::UI
