/*
    The Prism core's audition preview: a cheap, UI-side picture of what the
    current warp or Mutate setting does to an oscillator's display frame.
    It never touches the sound. The same frame, settings and seed always
    give the same picture. Modes whose tools work on 2048-sample tables
    (the wavefold and the recombination) get the frame resampled to 2048
    samples and the result brought back to the frame's length. The result
    is normalised to a peak of 0.98. A silent frame stays silent in every
    mode, also in those whose generators make their own frame.
    Message thread only.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::UI
{
struct PrismPreviewSettings
{
    int aspect = 0;        ///< 0 warp, 1 mutate, anything else leaves the frame as it is
    int mode = -1;         ///< the Mutate mode 0..7 (other values: unchanged)
    float amount = 0.0f;   ///< the warp, Mutation or DNA Flux amount
    float density = -1.0f; ///< the three shape knobs; below 0 when a knob does not exist
    float decay = -1.0f;
    float gain = -1.0f;
    juce::uint64 seed = 0; ///< the preview's seed: the same seed, the same picture
};

/** Renders the preview of src (one channel) into out (resized to src's length). */
void renderPrismPreview (const juce::AudioBuffer<float>& src, const PrismPreviewSettings& settings, juce::AudioBuffer<float>& out);

/** Linear resampling of n samples onto m, end points on end points. */
void resampleLinear (const float* in, int n, float* out, int m);
} // namespace OMBRIX::UI
