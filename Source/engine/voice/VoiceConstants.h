/*
    Constants the voice's block render, render core and tests share: the
    segment length, the largest oversampling factor, the ramp lengths and the
    length of the fade that hides a voice cut short.
*/
#pragma once

namespace OMBRIX::Voice
{
/** Host-rate samples in one modulation segment. */
constexpr int kSegmentLength = 16;

/** Largest oversampling factor (4x). */
constexpr int kMaxOversamplingFactor = 4;

/** Internal-rate samples of the longest render core call: a segment at 4x, or a stretch of
    segments that repeat one another. */
constexpr int kMaxRenderSamples = 256;
static_assert (kMaxRenderSamples >= kSegmentLength * kMaxOversamplingFactor && kMaxRenderSamples % kSegmentLength == 0);

/** Number of oversampling choices: 1x, 2x, 4x. */
constexpr int kNumOversamplingChoices = 3;

/** Seconds of the ramp of the oscillator, mixer and filter values. */
constexpr double kParameterRampSeconds = 0.005;

/** Seconds of the pan ramp. */
constexpr double kPanRampSeconds = 0.03;

/** Seconds over which the output of a voice cut short (stolen, retriggered, hard-stopped) fades to 0. */
constexpr double kCutFadeSeconds = 0.004;

/** Fallback sample rate in Hz for rates that are not above 0. */
constexpr double kDefaultSampleRate = 44100.0;

/** Envelope slots of a voice: Amp, Filter, Mod 1, Mod 2. */
constexpr int kNumVoiceEnvelopes = 4;

/** Oscillator slots of a voice (oscillator A and B). */
constexpr int kNumVoiceOscillators = 2;
} // namespace OMBRIX::Voice
