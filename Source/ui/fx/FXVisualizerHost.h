/*
    FXVisualizerHost: the hexagonal visualiser well of the Chorus and Phaser
    panels. It owns three views stacked on the well's face and shows one
    display mode at a time:
      0  the phase weaver: left-against-right traces of the module's output;
      1  the mandalizer over the mandala in its plain mode;
      2  the mandala alone, pulsing.
    A mode change cross-fades over 250 ms through a component animator.

    The panel's 33 ms feed feeds it the module's output chunks and its
    modulation values. The host turns them into a smoothed energy, a
    transient flag and an oscillator visual state (the record the mandalizer
    animates from) and forwards them only to the views that are visible.
    The display phase advances by the animation time of the editor's
    activity clock that passed between two state frames, so it turns at the
    module's rate however often frames arrive, and settles with the editor;
    the mandala and the mandalizer animate by the same time.

    The well itself (two hexagons and their blurred drop shadows) changes
    only with the size and the skin, so it is drawn once into an image at
    the screen's pixel scale and blitted after that: a drop shadow blurs
    anew on every call. A view kept at alpha 0 repaints nothing beneath it
    (its timer may still run). Message thread only.
*/
#pragma once

#include "engine/fx/modules/ModulationVisualFeed.h"
#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class ActivityClock;
class MandalaVisualizer;
class Mandalizer_V2;
} // namespace OMBRIX::UI

namespace Vavavovuz
{
class PhaseWeaverVisualizer;

class FXVisualizerHost : public juce::Component
{
public:
    static constexpr int kNumModes = 3;
    static constexpr int kFadeMs = 250;
    /** Longest gap between two state frames that still turns the phase, in seconds (a stalled feed resumes
        where it stopped instead of jumping). */
    static constexpr double kMaxPhaseStepSeconds = 0.25;

    /** The views animate by the activity clock, and the weaver fades on it. */
    explicit FXVisualizerHost (OMBRIX::UI::ActivityClock& activity);
    ~FXVisualizerHost() override;

    /** Called when the mandala is clicked. */
    std::function<void()> onVisualizerClicked;

    /** The weaver's trace colour, the mandalizer's two colours and the mandala's fixed colours. */
    void setAccentColours (juce::Colour primary, juce::Colour secondary);
    /** Switches to mode m with a 250 ms cross-fade; nothing (running fades go on) when it is the current one. */
    void setMode (int m);
    int getMode() const noexcept { return mode; }
    /** Sets the mode without a fade; the panels open with it. */
    void showModeAtOnce (int m);
    /** Shows the views of the current mode at once, cancelling any fade. */
    void updateModeVisibility();
    bool isFading() const noexcept { return animator.isAnimating(); }

    /** One 512-sample chunk of the module's output. */
    void pushAudioBlock (const Vavavovuz::VisualizerAudioFrame& block);
    /** The module's rate (Hz), depth, feedback and mix for the chunk. */
    void pushModulationState (const Vavavovuz::ModulationStateFrame& state);

    /** The energy smoothed over blocks, 0..1. */
    float getEnergy() const noexcept { return energy; }
    /** The display phase in turns, 0..1. */
    float getPhase() const noexcept { return phase; }
    const OMBRIX::OscillatorVisualState& getVisualState() const noexcept { return visualState; }
    int getBlocksReceived() const noexcept { return blocksReceived; }
    int getStatesReceived() const noexcept { return statesReceived; }
    juce::Colour getPrimaryAccent() const noexcept { return primary; }
    juce::Colour getSecondaryAccent() const noexcept { return secondary; }

    PhaseWeaverVisualizer& getWeaver() noexcept { return *weaver; }
    OMBRIX::UI::Mandalizer_V2& getMandalizer() noexcept { return *mandalizer; }
    OMBRIX::UI::MandalaVisualizer& getMandala() noexcept { return *mandala; }

    /** Replaces the clock the phase advances by (tests step it by hand); the clock's animation time
        until then. */
    void setClock (OMBRIX::UI::VisualClock::Source source) { clock.setSource (std::move (source)); }
    /** How often the well image was drawn anew. */
    int getWellRenderCount() const noexcept { return wellRenders; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void drawWell (juce::Graphics& g, bool light) const;
    void feedMandalizer();
    void fadeOutShowing();

    std::unique_ptr<PhaseWeaverVisualizer> weaver;
    std::unique_ptr<OMBRIX::UI::Mandalizer_V2> mandalizer;
    std::unique_ptr<OMBRIX::UI::MandalaVisualizer> mandala;
    juce::Path outerHexagon, innerHexagon;
    juce::ComponentAnimator animator;
    int mode = 0;
    juce::AudioBuffer<float> lastBlock, incoming;
    const juce::AudioBuffer<float> emptyBlock;
    OMBRIX::OscillatorVisualState visualState;
    juce::Colour primary { 0xffd05c00 }, secondary { 0xff20a0e0 };
    float phase = 0.0f, energy = 0.0f, previousEnergy = 0.0f;
    double lastStateMs = -1.0;
    OMBRIX::UI::VisualClock clock;
    int blocksReceived = 0, statesReceived = 0;

    using WellKey = std::array<juce::uint32, 5>;
    juce::Image wellImage;
    WellKey wellKey {};
    float wellScale = 0.0f;
    juce::Rectangle<int> wellSize;
    int wellRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXVisualizerHost)
};
} // namespace Vavavovuz
