/*
    VavavovuzChorusPanel: the rack panel of the Chorus module. A visualiser
    host (opening on its pulsing mandala) fed every 33 ms with the output
    and the modulation values of the Chorus of the panel's own lane, a
    "Mode" button that cycles the host's three views, and five knobs bound
    to the lane's Chorus parameters: rate, depth and mix in the compact
    layout, feedback and delay added when expanded.

    Each tick drains both rings of its module and shows only the newest
    entry, so the view is never frames behind the sound; while the panel is
    not on screen the tick does nothing. Message thread only.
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

class VavavovuzChorusPanel : public VavavovuzFXModuleBase,
                             private juce::Timer
{
public:
    enum Knob
    {
        rate,
        depth,
        feedback,
        delay,
        mix,
        kNumKnobs
    };
    /** The host's view when the panel opens. */
    static constexpr int kInitialMode = 2;

    VavavovuzChorusPanel (const FxPanelContext& context, int lane);
    ~VavavovuzChorusPanel() override;

    void layoutContent() override;
    /** Moves the host to its next view (modulo 3). */
    void cycleVisualizerMode();

    FXVisualizerHost& getHost() noexcept { return *host; }
    juce::TextButton& getModeButton() noexcept { return modeButton; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }

    /** One tick of the 33 ms feed. */
    void timerCallback() override;

private:
    const VavavovuzEngine* chain;
    std::unique_ptr<FXVisualizerHost> host;
    juce::TextButton modeButton;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzChorusPanel)
};
} // namespace Vavavovuz
