/*
    RiredaMiniPanel: the compact arpeggiator strip under the macro column,
    shown and hidden with it. It gives quick access to the six global
    arpeggiator parameters (on/off, mode, rate, gate, swing, octaves)
    through attachments, and its OPEN button asks the editor for the
    arpeggiator page through onOpenArpPage. It draws its own fixed dark
    background and does not follow the theme. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class RiredaMiniPanel : public juce::Component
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
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void configureChoiceBox (juce::ComboBox& box, const char* parameterId);
    void configureStripKnob (juce::Slider& knob);

    juce::Label octavesCaption;
    juce::ToggleButton powerToggle { "ARP" };
    juce::ComboBox modeBox, rateBox;
    juce::Slider gateKnob, swingKnob, octavesKnob;
    juce::TextButton openButton { "OPEN" };

    std::unique_ptr<ButtonAttachment> powerAttachment;
    std::unique_ptr<ComboBoxAttachment> modeAttachment, rateAttachment;
    std::unique_ptr<SliderAttachment> gateAttachment, swingAttachment, octavesAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaMiniPanel)
};
} // namespace OMBRIX::UI
