/*
    VavavovuzEQPanel: the rack panel of the three-band EQ module. A live
    response curve of the band settings and five knobs bound to the EQ
    parameters of the panel's lane: low gain, mid gain and high gain in the
    compact layout, mid frequency and mid Q added when expanded. The panel
    has no timer; the display polls the parameters. Message thread only.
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
class EQResponseDisplay;
class RackSliderAttachment;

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

    void layoutContent() override;

    EQResponseDisplay& getDisplay() noexcept { return *display; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }

private:
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;
    std::unique_ptr<EQResponseDisplay> display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzEQPanel)
};
} // namespace Vavavovuz
