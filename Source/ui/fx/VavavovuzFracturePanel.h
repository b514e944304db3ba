/*
    VavavovuzFracturePanel: the rack panel of the Fracture module, the
    rhythmic fragment repeater. Nine modulatable knobs (Rate, Slice and Mix
    in the compact layout; Gate, Chance, Swing, Jitter, Reverse and Spread
    added when expanded), the repeat count, a host-sync toggle with a clock
    readout, the step and capture monitor and a "TT" toggle that switches
    the panel's contextual tooltips. The tooltip choice is stored with the
    sound, as the "ui.fractureTooltipsEnabled" property of the parameter
    tree, written only from the toggle's click on the message thread.

    Every 33 ms of the editor's activity clock, while the editor is awake and
    the panel on screen, the panel drains the ring of the Fracture
    on its own lane into the monitor (the newest frame only: older ones
    would show the sound late), follows the lane's sync setting in the Rate
    knob's text and the readouts, and mirrors its bypass into the monitor.
    While the module publishes no frames (asleep in silence, bypassed, no
    audio) its last frame may predate an edit, so the monitor is handed the
    lane's own settings in its place.
    It is that ring's only consumer; other readers take the newest frame
    without consuming it. Message thread only.
*/
#pragma once

#include "engine/fx/modules/Fracture.h"
#include "ui/fx/FxPanelContext.h"
#include "ui/fx/ModuleFrameWatch.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;
class PolledButtonAttachment;
} // namespace OMBRIX::UI

namespace Vavavovuz
{
class FractureRateKnob;
class FractureRepeatKnob;
class FractureVisualizer;
class RackSliderAttachment;

class VavavovuzFracturePanel : public VavavovuzFXModuleBase
{
public:
    enum Knob
    {
        rate,
        slice,
        gate,
        chance,
        swing,
        jitter,
        reverse,
        spread,
        mix,
        kNumKnobs
    };
    static const juce::Identifier tooltipsProperty;

    VavavovuzFracturePanel (const FxPanelContext& context, int lane);
    ~VavavovuzFracturePanel() override;

    void paint (juce::Graphics& g) override;
    void layoutContent() override;
    /** One tick of the 33 ms poll, which the clock runs only while the panel is on screen. */
    void tick();
    /** The ticks the panel has run. */
    int getTicksRun() const noexcept { return ticksRun; }

    FractureVisualizer& getVisualizer() noexcept { return *visualizer; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept;
    FractureRateKnob& getRateKnob() noexcept;
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }
    FractureRepeatKnob& getRepeatKnob() noexcept { return *repeatKnob; }
    juce::Label& getRepeatLabel() noexcept { return repeatLabel; }
    juce::ToggleButton& getSyncButton() noexcept { return syncButton; }
    juce::ToggleButton& getTooltipToggle() noexcept { return tooltipToggle; }
    juce::Label& getClockLabel() noexcept { return clockLabel; }
    juce::Label& getMonitorTitle() noexcept { return monitorTitleLabel; }
    bool areTooltipsEnabled() const noexcept { return tooltipsEnabled; }

private:
    /** The frame and the body beneath the panel's display and controls. */
    void paintBody (juce::Graphics& g);
    void makeKnob (int index);
    void refreshSyncState();
    void refreshTooltips();
    void updateControlVisibility();
    void tooltipToggleClicked();
    /** The frame with the values the lane's settings give in place of those the module last played. */
    Vavavovuz::FractureTelemetryFrame withLaneSettings (Vavavovuz::FractureTelemetryFrame frame) const;

    const Vavavovuz::VavavovuzEngine* chain;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<FractureVisualizer> visualizer;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    juce::ToggleButton syncButton { "SYNC" };
    std::unique_ptr<FractureRepeatKnob> repeatKnob;
    std::unique_ptr<OMBRIX::UI::PolledButtonAttachment> syncAttachment;
    std::unique_ptr<RackSliderAttachment> repeatAttachment;
    std::array<juce::Label, kNumKnobs> captions;
    juce::Label clockLabel, repeatLabel, monitorTitleLabel;
    juce::ToggleButton tooltipToggle { "TT" };
    bool tooltipsEnabled = false;
    int ticksRun = 0;
    ModuleFrameWatch frames;
    Vavavovuz::FractureTelemetryFrame lastFrame;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzFracturePanel)
};
} // namespace Vavavovuz
