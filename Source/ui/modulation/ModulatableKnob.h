/*
    ModulatableKnob: the editor's modulation-aware rotary knob. For now it is
    a rotary Slider that knows its modulation destination, its FX lane and
    the parameter it edits; the shared look draws its track differently, and
    its modulation rings and drop-target behaviour grow on it later.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ModulatableKnob : public juce::Slider
{
public:
    /** A knob for a modulation destination number and FX lane (-1 for none); the parameter
        id and label go through setParameterId. Grain is the knob's drag grain. */
    ModulatableKnob (juce::AudioProcessorValueTreeState& parameterState, int destination, int lane,
                     const juce::String& parameterId, const juce::String& label, int grain);

    /** Sets the parameter the knob edits (kept only when the parameter state has it) and the
        label its readout shows. */
    void setParameterId (const juce::String& parameterId, const juce::String& label);

    const juce::String& getParameterId() const noexcept { return parameterId; }
    const juce::String& getLabel() const noexcept { return label; }
    int getDestination() const noexcept { return destination; }
    int getLane() const noexcept { return lane; }
    int getGrain() const noexcept { return grain; }

private:
    juce::AudioProcessorValueTreeState& parameterState;
    const int destination;
    const int lane;
    const int grain;
    juce::String parameterId;
    juce::String label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableKnob)
};
} // namespace OMBRIX::UI
