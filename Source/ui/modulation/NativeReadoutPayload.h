/*
    NativeReadoutPayload: what a control hands the floating value readout.
    Knobs, sliders and the Note DNA write gesture build one per request; the
    readout overlay paints it. A plain record, copied freely.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
struct NativeReadoutPayload
{
    juce::String title;      ///< upper-cased by the card
    juce::String value;      ///< the formatted value
    juce::String base;       ///< optional second line
    juce::String detail;     ///< optional tag chip
    juce::uint32 accent = 0; ///< ARGB; an accent whose alpha byte is 0 is painted white
    bool subdued = false;    ///< a quieter border, for values that only describe
};
} // namespace OMBRIX::UI
