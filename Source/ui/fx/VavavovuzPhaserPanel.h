/*
    VavavovuzPhaserPanel: the rack panel of the Phaser module. A visualiser
    host fed every 33 ms with the output and the modulation values of the
    Phaser of the panel's own lane, a "Mode" button that cycles the host's
    three views, and five knobs bound to the lane's Phaser parameters: rate,
    depth and mix in the compact layout, feedback and centre added when
    expanded. Message thread only.
*/
#pragma once

#include "ui/fx/FxPanelContext.h"
#include "ui/fx/VavavovuzFXModuleBase.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class FXVisualizerHost;
class RackSliderAttachment;

class VavavovuzPhaserPanel : public VavavovuzFXModuleBase,
                             private juce::Timer
{
public:
    static constexpr int kNumKnobs = 5;
    /** The host's view when the panel opens. */
    static constexpr int kInitialMode = 1;

    VavavovuzPhaserPanel (const FxPanelContext& context, int lane);
    ~VavavovuzPhaserPanel() override;

    void layoutContent() override;
    /** Moves the host to its next view (modulo 3). */
    void cycleVisualizerMode();

    FXVisualizerHost& getHost() noexcept { return *host; }
    juce::TextButton& getModeButton() noexcept { return modeButton; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }

    /** One tick of the 33 ms feed. */
    void timerCallback() override;

private:
    const VavavovuzEngine* chain;
    std::unique_ptr<FXVisualizerHost> host;
    juce::TextButton modeButton;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzPhaserPanel)
};
} // namespace Vavavovuz
