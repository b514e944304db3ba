/*
    RD_Panel: the R&D page, the second-to-last page of the editor (request
    1000). The editor only creates, shows and hides it; its developer tools
    grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class RD_Panel : public juce::Component
{
public:
    explicit RD_Panel (TarnwickAudioProcessor& processor);
    ~RD_Panel() override;

protected:
    TarnwickAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RD_Panel)
};
} // namespace OMBRIX::UI
