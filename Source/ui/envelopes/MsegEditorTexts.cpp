/*
 * Builds the badge and step readout texts from plain values, without touching the editor, so the
 * same input gives the same text.
 */
#include "ui/envelopes/MsegEditorTexts.h"

#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
juce::String separator()
{
    // Spelled as UTF-8 bytes, so the bullet does not depend on the encoding of the source file.
    return juce::String::fromUTF8 (" \xe2\x80\xa2 ");
}
} // namespace

juce::String msegBadgeText (const MsegBadgeState& state)
{
    if (! state.editable)
        return "DAHDSR";

    if (! state.looping)
        return state.points <= 3 ? "Env MSEG" + separator() + "anchored" : juce::String ("Env MSEG");

    if (! state.stepsShown)
        return "LFO MSEG";

    auto text = "LFO Step" + separator() + (state.stepVisualStyle == 1 ? "Sequencer" : "Classic");

    if (state.steps >= 1)
        text << separator() << state.steps << " steps";

    return text;
}

juce::String msegStepValueText (double level)
{
    // Level 0.5 is the zero point: 0 gives -24, 0.75 gives +12 and 1 gives +24.
    const auto value = (int) std::round ((level - 0.5) * 48.0);
    // The sign follows the rounded value, so 0.495 reads "+0"; negative numbers bring their own
    // minus.
    return (value >= 0 ? "+" : "") + juce::String (value);
}

juce::String msegStepReadoutText (int stepIndex, int stepCount, double level)
{
    // The index counts from 0, the text from 1.
    return "S" + juce::String (stepIndex + 1) + "/" + juce::String (stepCount) + "  " + msegStepValueText (level);
}
} // namespace OMBRIX::Envelopes
