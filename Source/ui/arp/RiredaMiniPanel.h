/*
    RiredaMiniPanel: the compact arpeggiator strip under the macro column,
    shown and hidden with it. Its OPEN control asks the editor for the
    arpeggiator page through onOpenArpPage; its step display grows here.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class RiredaMiniPanel : public juce::Component
{
public:
    explicit RiredaMiniPanel (juce::AudioProcessorValueTreeState& parameterState);
    ~RiredaMiniPanel() override;

    /** Called by the OPEN control; empty makes it do nothing. */
    std::function<void()> onOpenArpPage;

protected:
    juce::AudioProcessorValueTreeState& parameterState;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaMiniPanel)
};
} // namespace OMBRIX::UI
