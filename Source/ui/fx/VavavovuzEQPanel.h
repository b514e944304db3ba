/*
    VavavovuzEQPanel: the rack panel of the three-band EQ module. A live
    response curve of the band settings and five knobs bound to the EQ
    parameters of the panel's lane: low gain, mid gain and high gain in the
    compact layout, mid frequency and mid Q added when expanded. The display
    polls the parameters for the curve; the panel's 33 ms feed on the
    editor's activity clock, running while it is on screen and the editor
    awake (a parameter change wakes it), moves the knobs to them. The knobs do not listen
    to their parameters: every listener of a parameter costs a host that
    automates it on the audio thread a lock of its listener list. Message
    thread only.
*/
#pragma once

#include "ui/controls/PolledSliderAttachment.h"
#include "ui/fx/FxPanelContext.h"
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
class EQResponseDisplay;

class VavavovuzEQPanel : public VavavovuzFXModuleBase
{
public:
    /** The knobs in their order. */
    enum Knob
    {
        lowGain,
        midFreq,
        midGain,
        highGain,
        midQ,
        kNumKnobs
    };

    VavavovuzEQPanel (const FxPanelContext& context, int lane);
    ~VavavovuzEQPanel() override;

    static constexpr int kTimerMs = 33;

    void layoutContent() override;
    /** One tick of the knobs' poll. */
    void tick();

    EQResponseDisplay& getDisplay() noexcept { return *display; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }

private:
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<OMBRIX::UI::PolledSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;
    std::unique_ptr<EQResponseDisplay> display;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzEQPanel)
};
} // namespace Vavavovuz
