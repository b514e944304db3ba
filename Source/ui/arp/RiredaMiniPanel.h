/*
    RiredaMiniPanel: the compact arpeggiator strip under the macro column,
    shown and hidden with it. It gives quick access to the six global
    arpeggiator parameters (on/off, mode, rate, gate, swing, octaves)
    through attachments that its 30 Hz timer polls (host automation on the
    audio thread then posts nothing), and its OPEN button asks the editor for the
    arpeggiator page through onOpenArpPage. It draws its own fixed dark
    background and does not follow the theme. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/PolledSliderAttachment.h"

#include <memory>

namespace OMBRIX::UI
{
class RiredaMiniPanel : public juce::Component,
                        private juce::Timer
{
public:
    explicit RiredaMiniPanel (juce::AudioProcessorValueTreeState& parameterState);
    ~RiredaMiniPanel() override;

    /** Called by the OPEN control; empty makes it do nothing. */
    std::function<void()> onOpenArpPage;

    juce::ToggleButton& getPowerToggle() noexcept { return powerToggle; }
    juce::ComboBox& getModeBox() noexcept { return modeBox; }
    juce::ComboBox& getRateBox() noexcept { return rateBox; }
    juce::Slider& getGateKnob() noexcept { return gateKnob; }
    juce::Slider& getSwingKnob() noexcept { return swingKnob; }
    juce::Slider& getOctavesKnob() noexcept { return octavesKnob; }
    juce::Label& getOctavesCaption() noexcept { return octavesCaption; }
    juce::TextButton& getOpenButton() noexcept { return openButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    void timerCallback() override;

    void configureChoiceBox (juce::ComboBox& box, const char* parameterId);
    void configureStripKnob (juce::Slider& knob);

    juce::Label octavesCaption;
    juce::ToggleButton powerToggle { "ARP" };
    juce::ComboBox modeBox, rateBox;
    juce::Slider gateKnob, swingKnob, octavesKnob;
    juce::TextButton openButton { "OPEN" };

    std::unique_ptr<PolledButtonAttachment> powerAttachment;
    std::unique_ptr<PolledComboBoxAttachment> modeAttachment, rateAttachment;
    std::unique_ptr<PolledSliderAttachment> gateAttachment, swingAttachment, octavesAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaMiniPanel)
};
} // namespace OMBRIX::UI
