/*
    ForgeLivePrimaryKnob: one large dial of a Diver Uror shaping section. It
    edits the slot's host parameter of its engine control (FL_A_P01 ..
    FL_B_P24), takes modulation sources dropped on it as routes to its
    Diver Uror destination (slot x 24 + index + 1) unless the control
    reshapes the engine, and shows the control's label and value beneath.
    A double-click, or Ctrl+Shift+click, returns it to the control's default.
*/
#pragma once

#include "engine/forge/RdnaRecords.h"
#include "ui/modulation/ModulatableKnob.h"

#include <memory>

namespace OMBRIX::UI
{
class ForgeLiveShapingSection;

class ForgeLivePrimaryKnob : public juce::Component
{
public:
    ForgeLivePrimaryKnob (ForgeLiveShapingSection& section, const obdna::RdnaControlSpec& spec, int index);
    ~ForgeLivePrimaryKnob() override;

    /** Re-reads the knob's value into the value text; repaints only when the text changed. */
    void updateValueText();

    const obdna::RdnaControlSpec& getSpec() const noexcept { return spec; }
    int getIndex() const noexcept { return index; }
    const juce::String& getValueText() const noexcept { return valueText; }
    ModulatableKnob& getKnob() noexcept { return *knob; }
    bool isAttached() const noexcept { return attachment != nullptr; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    ForgeLiveShapingSection& section;
    obdna::RdnaControlSpec spec;
    int index;
    std::unique_ptr<ModulatableKnob> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::Rectangle<int> labelBounds, valueBounds;
    juce::String valueText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLivePrimaryKnob)
};
} // namespace OMBRIX::UI
