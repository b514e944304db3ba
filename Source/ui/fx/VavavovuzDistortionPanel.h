/*
    VavavovuzDistortionPanel: the rack panel of the Distortion module. The
    algorithm box (all seven algorithms), the Drive, Tone and Mix knobs, the
    bit-depth, rate-reduce and downsample controls that only the bit-crush
    and rate-reduce algorithms use (shown in the expanded layout), and the
    transfer-curve scope, which a 33 ms feed on the editor's activity clock
    keeps in step with the controls while the panel is on screen. The box
    and its menu draw with a look of their own that follows the editor's
    theme. The box, knobs and controls follow their parameters through that
    feed's poll (a change, host automation included, wakes the clock), without
    listening to them: JUCE's attachments post a message (taking the message
    queue's lock) at every change the host automates on the audio thread, and
    every listener of a parameter costs that thread a lock of the parameter's
    listener list. Message thread only.
*/
#pragma once

#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/fx/FxPanelContext.h"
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
class DistortionScope;

class VavavovuzDistortionPanel : public VavavovuzFXModuleBase,
                                 private juce::ComboBox::Listener
{
public:
    static constexpr int kTimerMs = 33;

    /** The modulatable knobs. */
    enum Knob
    {
        drive,
        tone,
        mix,
        kNumKnobs
    };

    /** The plain controls of the bit-crush and rate-reduce algorithms. */
    enum Control
    {
        bitDepth,
        rateReduce,
        downsample,
        kNumControls
    };

    VavavovuzDistortionPanel (const FxPanelContext& context, int lane);
    ~VavavovuzDistortionPanel() override;

    void applyTheme (const OMBRIX::UI::ThemeEntry& entry) override;
    void layoutContent() override;

    DistortionScope& getScope() noexcept { return *scope; }
    juce::ComboBox& getAlgorithmBox() noexcept { return algorithmBox; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getKnobCaption (int index) noexcept { return knobCaptions[(size_t) index]; }
    juce::Slider& getControl (int index) noexcept { return controls[(size_t) index]; }
    juce::Label& getControlCaption (int index) noexcept { return controlCaptions[(size_t) index]; }

    /** The ticks of the feed the panel has run. */
    int getTicksRun() const noexcept { return ticksRun; }

    /** One tick of the feed: the controls poll their parameters, then their state goes into the scope. */
    void tick();

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    /** Shows the controls the chosen algorithm uses in the expanded layout. */
    void updateAlgorithmControls();

    OMBRIX::UI::CustomLookAndFeel menuLookAndFeel { OMBRIX::UI::ThemeID::black };
    std::unique_ptr<DistortionScope> scope;
    juce::ComboBox algorithmBox;
    std::unique_ptr<OMBRIX::UI::PolledComboBoxAttachment> algorithmAttachment;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<OMBRIX::UI::PolledSliderAttachment>, kNumKnobs> knobAttachments;
    std::array<juce::Label, kNumKnobs> knobCaptions;
    std::array<juce::Slider, kNumControls> controls;
    std::array<std::unique_ptr<OMBRIX::UI::PolledSliderAttachment>, kNumControls> controlAttachments;
    std::array<juce::Label, kNumControls> controlCaptions;
    int ticksRun = 0;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzDistortionPanel)
};
} // namespace Vavavovuz
