/*
    ModulatableKnob: the editor's modulation-aware rotary knob. It is a
    rotary Slider that knows its modulation destination, its FX lane and the
    parameter it edits, and shows every modulation route that hits it as a
    ring around its body: the outermost ring for the first route, the next
    one inwards for each further route (KnobRingGeometry). The shared look
    draws the body with its track pulled in to make room, and the rings, glows
    and handles (drawKnobHalo); this class lays them out and paints the faint
    ring tracks. The routes come from a KnobRouteSource. Rings are only drawn
    under a CustomLookAndFeel; any other look shows a plain slider.
*/
#pragma once

#include "ui/modulation/KnobRingGeometry.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/NativeReadoutPayload.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ModulatableKnob : public juce::Slider
{
public:
    /** What the knob hands the value readout. */
    using NativeReadoutPayload = OMBRIX::UI::NativeReadoutPayload;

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

    //==============================================================================
    /** Where the routes that hit the knob come from (null: none); it must outlive the knob
        or be cleared first. Repaints. */
    void setRouteSource (KnobRouteSource* source);

    /** Marks a modulation source as dragged over the knob (it then glows as a drop target)
        and repaints. */
    void setDragHover (bool hovering);

    /** The knob's ring layout for its current size. */
    KnobRingGeometry computeRingGeometry() const;

    /** The plain slider, then (under a CustomLookAndFeel) the ring tracks, the halo of
        every route and, while a source is dragged over it, the thumb glow. */
    void paint (juce::Graphics&) override;

private:
    juce::AudioProcessorValueTreeState& parameterState;
    const int destination;
    const int lane;
    const int grain;
    juce::String parameterId;
    juce::String label;
    KnobRouteSource* routeSource = nullptr;
    bool dragHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableKnob)
};
} // namespace OMBRIX::UI
