/*
    The output meter: measures the finished block after the master level for
    the master meter, the header's level display and the performance page.

    RMS is an exponentially smoothed mean square with a 0.3 s time constant;
    the peak holds for 2 s and then falls by 1.0 full scale per second
    towards the signal. Both are published in dB (-100 is silence) with a
    sticky clip flag that only the editor (or prepareToPlay) clears. The
    ballistics state is the audio thread's own; the published values are
    relaxed atomics in the engine settings.
*/
#pragma once

#include "engine/EngineSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX
{
struct OutputMeterState
{
    float meanSquareLeft = 0.0f;
    float meanSquareRight = 0.0f;
    float peakLeft = 0.0f;  ///< linear
    float peakRight = 0.0f; ///< linear
    float holdLeft = 0.0f;  ///< seconds since the peak was raised
    float holdRight = 0.0f; ///< seconds since the peak was raised
};

/** Level in dB of a linear magnitude, -100 for silence or anything not above 0. */
float meterDecibels (float magnitude) noexcept;

/** Measures one block at the rate; a block of no samples or a rate not above 0 changes nothing.
    bufferIsSilent tells that the caller knows the block holds only zeros. */
void updateOutputMeter (OutputMeterState& state, OMBRIX::EngineSettings& published, const juce::AudioBuffer<float>& buffer,
                        double sampleRate, bool bufferIsSilent = false) noexcept;

/** Zeroes the state and the published levels and clears the clip flag. */
void resetOutputMeter (OutputMeterState& state, OMBRIX::EngineSettings& published) noexcept;
} // namespace OMBRIX
