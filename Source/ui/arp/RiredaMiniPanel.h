/*
    RiredaMiniPanel: the compact arpeggiator strip under the macro column,
    shown and hidden with it. It gives quick access to the six global
    arpeggiator parameters (on/off, mode, rate, gate, swing, octaves)
    through attachments polled at 30 Hz on the editor's activity clock (host
    automation on the audio thread then posts nothing; every parameter
    change wakes the clock, so at rest nothing is polled), and its OPEN
    button asks the editor for the arpeggiator page through onOpenArpPage. It draws its own fixed dark
    background and does not follow the theme. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/rendering/ActivityClock.h"

#include <memory>

namespace OMBRIX::UI
{
class RiredaMiniPanel : public juce::Component
{
public:
    /** The attachments are polled on the clock's frames. */
    RiredaMiniPanel (juce::AudioProcessorValueTreeState& parameterState, ActivityClock& activity);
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

    /** Brings every control up to its parameter, as the clock's frames do. */
    void pollAttachments();

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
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
    ActivityClock::Subscription polls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaMiniPanel)
};
} // namespace OMBRIX::UI
