/*
    Frame conditioning: the small in-place routines that measure a generated
    frame and bring it to a common loudness before it joins a wavetable (DC
    removal, RMS normalisation with a bounded gain, a tanh soft clip above a
    knee, a peak ceiling), and the shared mapping of a filter cutoff in Hz to a
    0..1 position.

    Everything here is a pure function of its arguments and the caller's
    buffer: no allocation, no lock, no state (the smoothed gain belongs to the
    caller), so any thread may call it, the audio thread included.
*/
#pragma once

#include <cstdint>

namespace OMBRIX::Wavetable
{
/** What the measuring routines report about a frame. */
struct FrameLevels
{
    float mean = 0.0f;        ///< arithmetic mean of the samples
    float rms = 0.0f;         ///< root mean square
    float peak = 0.0f;        ///< largest magnitude
    float crestFactor = 0.0f; ///< peak / rms; 0 when rms is not above 1e-8
    bool softClipped = false; ///< true when the soft clip changed at least one sample
};

/** Options of conditionFrame2048. */
struct ConditionFrame2048Options
{
    int32_t mode = 0;          ///< 0: measure only; any other value: condition
    bool removeDc = false;     ///< subtract the mean first
    bool normaliseRms = false; ///< scale to targetRms (gain at most 8)
    bool softClip = false;     ///< tanh soft clip above softClipKnee
    float targetRms = 0.0f;    ///< wanted RMS
    float softClipKnee = 0.0f; ///< magnitude above which the soft clip acts; used only strictly between 0 and 1
};

/** Options of conditionFrame; take them from standardConditioningOptions. */
struct FrameConditioningOptions
{
    bool removeDc = false;      ///< subtract the mean first
    bool normaliseRms = false;  ///< apply an RMS gain
    float targetRms = 0.0f;     ///< wanted RMS; no gain when not positive
    float minGain = 1.0f;       ///< one end of the gain window
    float maxGain = 1.0f;       ///< the other end (the two may come in either order)
    float gainSmoothing = 0.0f; ///< 0..1, how far the smoothed gain moves towards the new gain per call
    float peakCeiling = 0.0f;   ///< largest magnitude after the gain; 0 or less means none
    float minRmsForGain = 0.0f; ///< frames quieter than this get no RMS gain
};

/** Conditions one frame of 2048 samples in place (or only measures it with mode 0); the levels after conditioning. */
FrameLevels conditionFrame2048 (float* samples, const ConditionFrame2048Options& options) noexcept;

/** Conditions numSamples samples in place; smoothedGain (may be null) is the caller's gain carried across frames. */
FrameLevels conditionFrame (float* samples, int numSamples, const FrameConditioningOptions& options, float* smoothedGain) noexcept;

/** The standard option set of a quality 0, 1 or 2 (any other value counts as 2). */
FrameConditioningOptions standardConditioningOptions (int quality) noexcept;

/** Mean, RMS, peak and crest factor of numSamples samples (softClipped false); all zero for no samples. */
FrameLevels measureFrameLevels (const float* samples, int numSamples) noexcept;

/** Subtracts the mean when its magnitude is at least 1e-6. */
void removeDcOffset (float* samples, int numSamples) noexcept;

/** Root mean square of numSamples samples (sum in double precision). */
float frameRms (const float* samples, int numSamples) noexcept;

/** Position 0..1 of a cutoff frequency in Hz (20 Hz gives 0, 20 kHz gives 1). */
float cutoffHzToNormalised (float frequencyHz) noexcept;
} // namespace OMBRIX::Wavetable
