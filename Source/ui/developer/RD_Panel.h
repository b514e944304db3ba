/*
    RD_Panel: the R&D page, the second-to-last page of the editor (request
    1000). The editor only creates, shows and hides it; its developer tools
    grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class RD_Panel : public juce::Component
{
public:
    RD_Panel();
    ~RD_Panel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RD_Panel)
};
} // namespace OMBRIX::UI
