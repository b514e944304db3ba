/*
    Golden renders: stored float renders that a test compares a fresh render
    with, sample for sample.

    A golden render is a 32-bit float WAV file (so it can be listened to),
    mono when every channel of the render was the same. The files live in
    tests/golden/renders/ of the source tree; OMBRIX_GOLDEN_DIR names another
    folder. Setting OMBRIX_REGENERATE_GOLDENS=1 makes the golden tests write
    their renders instead of checking them, except the goldens kept from old
    code as evidence, which regenerate only when the variable names them
    (OMBRIX_REGENERATE_GOLDENS=name,name regenerates just those). Every
    regenerated file leaves the manifest (GoldenRenderManifest.h) asking why.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <limits>

namespace OMBRIX::Testing
{
/** The folder of the golden renders: $OMBRIX_GOLDEN_DIR, else tests/golden/renders of the tree the tests were built from. */
juce::File goldenRenderFolder();

/** True when the golden of that name is to be written rather than compared: OMBRIX_REGENERATE_GOLDENS is 1 and
    the golden is not kept from old code, or the variable's comma-separated list names it. */
bool regeneratingGoldenRender (const juce::String& name, bool keptFromOldCode);

/** Writes a render as a 32-bit float WAV (mono when every channel equals the first) through a temporary
    file moved into place; false with a message when it cannot. */
bool writeGoldenRender (const juce::File& file, const juce::AudioBuffer<float>& render, double sampleRate,
                        juce::String& error);

/** Reads a golden render; false with a message (and the buffer left empty) when the file is missing or not
    a 32-bit float WAV. */
bool readGoldenRender (const juce::File& file, juce::AudioBuffer<float>& render, double& sampleRate,
                       juce::String& error);

/** How a render differs from its golden. */
struct RenderDifference
{
    bool sameShape = true;       ///< same length, and the golden is mono or has the render's channel count
    int differingSamples = 0;    ///< samples (over every channel) whose bits differ
    int firstDifference = -1;    ///< the first differing sample position, -1 when none
    float largestDifference = 0; ///< the largest absolute difference (infinite where one side is not finite)
    float goldenPeak = 0;        ///< the golden's largest absolute sample
    /** The largest difference in dB relative to the golden's peak (full scale for a silent golden);
        minus infinity when the two are bit-identical. */
    double relativeDb = -std::numeric_limits<double>::infinity();

    bool identical() const noexcept { return sameShape && differingSamples == 0; }

    /** One line for a test log: identical, or the count, the first position and the largest difference in dB. */
    juce::String describe() const;
};

/** Compares a render with its golden; a mono golden stands for every channel of the render. */
RenderDifference compareWithGolden (const juce::AudioBuffer<float>& golden, const juce::AudioBuffer<float>& render);
} // namespace OMBRIX::Testing
