/*
    FilterPanel: one filter's column of the Synth page, bound to the ids of
    its type, cutoff, resonance, envelope amount, key tracking, drive and
    character. A double-click on the panel (its response display) asks for
    the filter page through onOpenFilterPage. For now it shows its frame,
    title and the six knob captions; the knobs and the response display
    grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

#include <array>
#include <functional>

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class FilterPanel : public PanelBase
{
public:
    /** Type, cutoff, resonance, envelope amount, key tracking, drive, character. */
    using ParameterIds = std::array<juce::String, 7>;

    FilterPanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                 SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                 ButtonAttachmentList& buttonAttachments, const ParameterIds& parameterIds);
    ~FilterPanel() override;

    /** Called on a double-click on the response display; empty does nothing. */
    std::function<void()> onOpenFilterPage;

    /** Shows or hides the six knob captions. */
    void setLabelsVisible (bool visible);
    bool areLabelsVisible() const noexcept { return labelsVisible; }
    const ParameterIds& getParameterIds() const noexcept { return ids; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    ParameterIds ids;
    std::array<juce::Label, 6> captions;
    bool labelsVisible = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPanel)
};
} // namespace OMBRIX::UI
