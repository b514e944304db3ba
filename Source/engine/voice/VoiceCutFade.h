/*
    VoiceCutFade: hides the step a voice leaves in the output when its sound
    is cut short (stolen, retriggered or hard-stopped mid-note).

    At the cut it takes the last value the voice added to each output channel
    and keeps adding it, falling linearly to 0 over a few milliseconds, so the
    output stays continuous while the new note's envelope starts from 0.
*/
#pragma once

#include "engine/voice/VoiceConstants.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace OMBRIX::Voice
{
class VoiceCutFade
{
public:
    /** Fade length floor(0.004 × rate) samples at the host rate in Hz (at least 1); cancels a running fade. */
    void prepare (double hostSampleRate) noexcept
    {
        length = juce::jmax (1, (int) std::floor (kCutFadeSeconds * hostSampleRate));
        remaining = 0;
    }

    /** Starts a fade from the last output values of the left and right channel (non-finite counts as 0). */
    void start (float lastLeft, float lastRight) noexcept
    {
        left = std::isfinite (lastLeft) ? lastLeft : 0.0f;
        right = std::isfinite (lastRight) ? lastRight : 0.0f;
        remaining = (left != 0.0f || right != 0.0f) ? length : 0;
    }

    /** True while the fade still adds to the output. */
    bool isActive() const noexcept { return remaining > 0; }

    /** Adds the next count samples of the fade into channels 0 and 1 (channel 0 only when mono) from start on. */
    void addTo (juce::AudioBuffer<float>& output, int startSample, int count) noexcept
    {
        const auto channels = output.getNumChannels();

        if (remaining <= 0 || channels <= 0)
            return;

        auto* outLeft = output.getWritePointer (0);
        auto* outRight = channels > 1 ? output.getWritePointer (1) : nullptr;
        const auto step = 1.0f / (float) length;

        for (int i = 0; i < count && remaining > 0; ++i, --remaining)
        {
            const auto gain = (float) (remaining - 1) * step;

            if (outRight != nullptr)
            {
                outLeft[startSample + i] += left * gain;
                outRight[startSample + i] += right * gain;
            }
            else
            {
                outLeft[startSample + i] += left * gain;
            }
        }
    }

private:
    float left = 0.0f;
    float right = 0.0f;
    int length = 1;
    int remaining = 0;
};
} // namespace OMBRIX::Voice
