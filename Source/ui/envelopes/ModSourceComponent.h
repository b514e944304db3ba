/*
    ModSourceComponent: the small round handle that stands for one modulation
    source (an LFO or an envelope). A press starts a drag whose description
    is the source id; a modulatable knob that takes the drop makes the route.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class ModSourceComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    ModSourceComponent() = default;

    /** The modulation source id the handle drags (1..4 LFO 1-4, 5..8 the envelopes, 9..12 LFO 5-8). */
    void setSourceIndex (int index);
    int getSourceIndex() const noexcept { return sourceIndex; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    int sourceIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSourceComponent)
};

/** A handle with source 0, for the panels that hold one. */
std::unique_ptr<ModSourceComponent> makeModSourceComponent();
} // namespace OMBRIX::UI
