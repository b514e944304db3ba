/*
    RackSliderAttachment: a slider attachment for the knobs of the FX rack
    that never leaves a change gesture open. JUCE's attachment opens the
    parameter's gesture when a drag starts and closes it when the drag ends,
    but a panel removed from the rack while its knob is held (an undo, a
    chain rebuild, "X" from the keyboard) ends no drag, and the host would
    record an edit that never finishes. This attachment remembers the open
    drag and closes the gesture when it goes. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Vavavovuz
{
class RackSliderAttachment : private juce::Slider::Listener
{
public:
    /** Binds the slider to the parameter with this id; the slider must outlive the attachment. */
    RackSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& slider);
    ~RackSliderAttachment() override;

    /** True while a drag of the slider holds the parameter's gesture open. */
    bool isGestureOpen() const noexcept { return gestureOpen; }

private:
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { gestureOpen = true; }
    void sliderDragEnded (juce::Slider*) override { gestureOpen = false; }

    juce::Slider& slider;
    juce::RangedAudioParameter* parameter;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RackSliderAttachment)
};
} // namespace Vavavovuz
