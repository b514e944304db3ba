/*
    VavavovuzPrismPanel: the rack panel of the spectral Prism module. A
    caption, the spectral display and eight knobs bound to the lane's Prism
    parameters: Focus, Warp and Mix in the compact layout, all eight in two
    rows of four when expanded. A 33 ms feed on the editor's activity clock
    hands the display the bypass state and one frame per tick of the Prism
    module of the panel's own lane; the display eases and repaints itself.
    While the module publishes no frames (asleep in silence, bypassed, no
    audio) its last frame may predate an edit, so the display is handed the
    lane's own settings in its place.
    A knob held while the panel hides (itself or a parent) ends its gesture.
    Message thread only.
*/
#pragma once

#include "engine/fx/modules/SpectralPrism.h"
#include "ui/fx/FxPanelContext.h"
#include "ui/fx/ModuleFrameWatch.h"
#include "ui/fx/PanelShowingWatch.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class PrismSpectralVisualizer;
class RackSliderAttachment;

class VavavovuzPrismPanel : public VavavovuzFXModuleBase
{
public:
    enum Knob
    {
        focus,
        span,
        warp,
        diffuse,
        memory,
        tilt,
        split,
        mix,
        numKnobs
    };

    VavavovuzPrismPanel (const FxPanelContext& context, int lane);
    ~VavavovuzPrismPanel() override;

    void paint (juce::Graphics& g) override;
    void layoutContent() override;
    void visibilityChanged() override;

    /** One tick of the 33 ms feed. */
    void tick();

    PrismSpectralVisualizer& getVisualizer() noexcept { return *visualizer; }
    OMBRIX::UI::ModulatableKnob& getKnob (Knob k) noexcept { return *knobs[(size_t) k]; }
    juce::Label& getCaption (Knob k) noexcept { return captions[(size_t) k]; }
    juce::Label& getFieldCaption() noexcept { return captionLabel; }

private:
    /** The frame and the body beneath the panel's display and controls. */
    void paintBody (juce::Graphics& g);
    void applyVisibility();
    void endOpenGestures();
    /** Out of sight, a held knob lets go. */
    void showingChanged (bool nowShowing);
    /** The frame with the values the lane's settings give in place of those the module last resolved. */
    Vavavovuz::SpectralPrismTelemetryFrame withLaneSettings (Vavavovuz::SpectralPrismTelemetryFrame frame) const;

    const Vavavovuz::VavavovuzEngine* chain;
    std::unique_ptr<PrismSpectralVisualizer> visualizer;
    juce::Label captionLabel;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, numKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, numKnobs> attachments;
    std::array<juce::RangedAudioParameter*, numKnobs> laneParameters {};
    std::array<juce::Label, numKnobs> captions;
    ModuleFrameWatch frames;
    Vavavovuz::SpectralPrismTelemetryFrame lastFrame;
    PanelShowingWatch showing;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzPrismPanel)
};
} // namespace Vavavovuz
