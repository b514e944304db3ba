/*
    PerformanceControlTips: what each control the Genome page draws does, in
    plain words, for the tooltip over it. The page draws its controls itself
    (they are hit-test codes, not components), so it answers the tooltip
    window with the tip of the code under the pointer.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI::Performance
{
/** The tip of a control code of the page; empty for noControl, the settings panel's body and unknown codes. */
juce::String controlTip (int code);
} // namespace OMBRIX::UI::Performance
