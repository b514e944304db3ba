/*
    The check every golden test ends in: regenerate the golden when asked
    (recording its new hash in the manifest with no reason), else compare the
    render with it, exactly or within the case's stated tolerance.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <limits>

namespace OMBRIX::Testing
{
/** The tolerance of an exact case. */
inline constexpr double kExactGolden = -std::numeric_limits<double>::infinity();

/** Checks (or regenerates) the golden render <name>.wav: exact, or within toleranceDb of the golden's peak. */
void checkGoldenRender (const juce::String& name, const juce::AudioBuffer<float>& render, double sampleRate,
                        double toleranceDb = kExactGolden, bool keptFromOldCode = false);

/** Checks (or regenerates) the golden text <fileName> line for line, exactly. */
void checkGoldenText (const juce::String& fileName, const juce::String& text);
} // namespace OMBRIX::Testing
