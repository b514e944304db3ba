/*
    VavavovuzParallaxPanel: the rack panel of the Parallax stereo-field
    module. A live field scope under a small header, and nine knobs bound to
    the lane's Parallax parameters: width, depth and mix in the compact
    layout, all nine in three rows when expanded. A 33 ms feed on the
    editor's activity clock fills the scope with the output blocks and
    telemetry of the Parallax module of the panel's own lane. While the
    module publishes no telemetry (asleep in silence, bypassed, no audio) its
    last frame may predate an edit, so the scope is handed the lane's own
    settings in its place. Message thread only.
*/
#pragma once

#include "engine/fx/modules/Parallax.h"
#include "ui/fx/FxPanelContext.h"
#include "ui/fx/ModuleFrameWatch.h"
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
struct FxPanelSkin;
class ParallaxFieldVisualizer;
class RackSliderAttachment;

class VavavovuzParallaxPanel : public VavavovuzFXModuleBase
{
public:
    static constexpr int kNumKnobs = 9;
    static constexpr int kCompactKnobs = 3;

    VavavovuzParallaxPanel (const FxPanelContext& context, int lane);
    ~VavavovuzParallaxPanel() override;

    void paint (juce::Graphics& g) override;
    void layoutContent() override;

    ParallaxFieldVisualizer& getScope() noexcept { return *scope; }
    juce::Label& getHeaderLabel() noexcept { return headerLabel; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }

    /** One tick of the 33 ms feed. */
    void tick();

private:
    juce::Rectangle<float> scopeCardBounds() const;
    /** The frame and the body under the scope and the knobs. */
    void paintBody (juce::Graphics& g, const FxPanelSkin& skin);
    /** The frame with what the lane's settings give in place of the values the module last played. */
    Vavavovuz::ParallaxTelemetryFrame withLaneSettings (const Vavavovuz::ParallaxTelemetryFrame& frame) const;

    const Vavavovuz::VavavovuzEngine* chain;
    std::unique_ptr<ParallaxFieldVisualizer> scope;
    juce::Label headerLabel;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;
    std::array<juce::RangedAudioParameter*, Vavavovuz::Parallax::kNumValues> laneParameters {}; ///< in the module's order of values
    ModuleFrameWatch frames;
    Vavavovuz::ParallaxTelemetryFrame lastFrame;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzParallaxPanel)
};
} // namespace Vavavovuz
