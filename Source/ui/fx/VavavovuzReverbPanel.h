/*
    VavavovuzReverbPanel: the rack panel of the reverb module. An engine
    chooser (Legacy, Event Horizon, Prism, Singularity) whose choice renames
    the Size, Tone and Character captions, seven knobs bound to the lane's
    reverb parameters (Size, Tone and Mix in the compact layout), a freeze
    toggle, a tooltip toggle, and the nebula display, which a 33 ms feed on
    the editor's activity clock fills from the reverb module of the panel's
    own lane: every waiting frame is taken, the newest is shown, and the
    display repaints only when a frame came or what it draws from changed,
    so a silent reverb shows its still picture and stops. The first tick
    after the panel comes back on screen only drains, so a backlog gathered
    while hidden is not drawn. A knob held while the panel hides (itself or
    a parent) ends its gesture. Message thread only.
*/
#pragma once

#include "ui/fx/FxPanelContext.h"
#include "ui/fx/PanelShowingWatch.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class RackSliderAttachment;
class ReverbNebulaVisualizer;

class VavavovuzReverbPanel : public VavavovuzFXModuleBase
{
public:
    enum Knob
    {
        size,
        tone,
        mix,
        preDelay,
        width,
        lowDecay,
        character,
        numKnobs
    };

    VavavovuzReverbPanel (const FxPanelContext& context, int lane);
    ~VavavovuzReverbPanel() override;

    void paint (juce::Graphics& g) override;
    void applyTheme (const OMBRIX::UI::ThemeEntry& entry) override;
    void layoutContent() override;
    void visibilityChanged() override;

    /** One tick of the 33 ms feed. */
    void tick();

    ReverbNebulaVisualizer& getVisualizer() noexcept { return *visualizer; }
    OMBRIX::UI::ModulatableKnob& getKnob (Knob k) noexcept { return *knobs[(size_t) k]; }
    juce::Label& getCaption (Knob k) noexcept { return captions[(size_t) k]; }
    juce::ComboBox& getEngineBox() noexcept { return engineBox; }
    juce::ToggleButton& getFreezeButton() noexcept { return freezeButton; }
    juce::ToggleButton& getTooltipToggle() noexcept { return tooltipToggle; }
    juce::Label& getTitle() noexcept { return panelTitle; }

private:
    /** The frame and the body beneath the panel's display and controls. */
    void paintBody (juce::Graphics& g);
    void updateEngineCaptions (int engineIndex);
    void endOpenGestures();
    /** Out of sight, the next tick back only drains, and a held knob lets go. */
    void showingChanged (bool nowShowing);

    const Vavavovuz::VavavovuzEngine* chain;
    OMBRIX::UI::CustomLookAndFeel menuLookAndFeel { OMBRIX::UI::ThemeID::black }; ///< the engine box and its popup, in the editor's theme
    std::unique_ptr<ReverbNebulaVisualizer> visualizer;
    bool visualizerWasShowing = false;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, numKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, numKnobs> attachments;
    juce::ComboBox engineBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> engineAttachment;
    juce::ToggleButton freezeButton { juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e")) };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> freezeAttachment;
    std::array<juce::Label, numKnobs> captions;
    juce::Label panelTitle;
    juce::ToggleButton tooltipToggle { "TT" };
    bool tooltipsEnabled = false;
    FxShadowCache cardShadow;
    PanelShowingWatch showing;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzReverbPanel)
};
} // namespace Vavavovuz
