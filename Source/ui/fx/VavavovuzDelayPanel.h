/*
    VavavovuzDelayPanel: the rack panel of the Delay module. A view of the
    delay's taps fed every 33 ms of the editor's activity clock from the
    display publisher's tap frame (its grid's sync and its tint follow the
    lane's own Sync and Tone, which the lane's delay plays, also while no
    audio brings frames), and
    the delay's controls: time, feedback and mix in the compact layout; in
    the expanded one two rows of six cells with seven knobs, the modulation
    rate and depth, the tempo-synced rate and the Sync and Ping-Pong
    switches. Message thread only.
*/
#pragma once

#include "ui/fx/FxPanelContext.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace Vavavovuz
{
struct DelayTapFrame;
}

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class DelayVisualizer;
class RackSliderAttachment;

class VavavovuzDelayPanel : public VavavovuzFXModuleBase
{
public:
    enum Knob
    {
        time = 0,
        feedback,
        mix,
        tone,
        rhythm,
        spread,
        character,
        numKnobs
    };

    VavavovuzDelayPanel (const FxPanelContext& context, int lane);
    ~VavavovuzDelayPanel() override;

    void paint (juce::Graphics& g) override;
    void layoutContent() override;
    /** Shows the rate box only when expanded with Sync on. */
    void updateSyncControls();

    /** Hands a frame to the view. */
    void showFrame (const Vavavovuz::DelayTapFrame& frame);

    DelayVisualizer& getVisualizer() noexcept { return *visualizer; }
    OMBRIX::UI::ModulatableKnob& getKnob (Knob k) noexcept { return *knobs[(size_t) k]; }
    juce::ComboBox& getRateBox() noexcept { return rateBox; }
    juce::ToggleButton& getSyncSwitch() noexcept { return syncSwitch; }

    /** One tick of the 33 ms feed: the processor publishes the taps of the chain's first Delay, so the
        panel takes them only while that Delay is the one on its own lane, with the lane's sync and tone. */
    void tick();

private:
    /** The frame and the body beneath the panel's display and controls. */
    void paintBody (juce::Graphics& g);
    /** True while the chain's first Delay is on the panel's lane, or without a chain to look in. */
    bool showsItsOwnDelay() const;

    const Vavavovuz::VavavovuzEngine* chain;
    OMBRIX::Processor::DisplayPublisher* displays;
    juce::RangedAudioParameter *laneSync = nullptr, *laneTone = nullptr;
    std::unique_ptr<DelayVisualizer> visualizer;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, numKnobs> knobs;
    juce::Slider modRateSlider, modDepthSlider;
    std::array<std::unique_ptr<RackSliderAttachment>, 9> sliderAttachments;
    juce::ComboBox rateBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rateBoxAttachment;
    juce::ToggleButton syncSwitch { "Sync" }, pingPongSwitch { "Ping-Pong" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment, pingPongAttachment;
    std::array<juce::Label, 9> captions;
    FxShadowCache cardShadow;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzDelayPanel)
};
} // namespace Vavavovuz
