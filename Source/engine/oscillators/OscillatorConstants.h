// Constants shared by the voice's oscillator kernels (virtual analog, sub,
// unison and Delta), so every kernel wraps, clamps and sizes alike.
#pragma once

namespace OMBRIX::Oscillators
{
/** Largest unison voice count of one oscillator. */
constexpr int kMaxUnisonVoices = 16;

/** Number of unison layouts ("Classic" … "Fifth"). */
constexpr int kNumUnisonModes = 7;

/** Unison lanes processed together by one SIMD register (SSE2: four floats). */
constexpr int kLanesPerRegister = 4;

/** Largest phase step in cycles per sample; keeps every kernel below Nyquist. */
constexpr float kMaxPhaseIncrement = 0.499f;

/** 2π in single precision, as the kernels use it. */
constexpr float kTwoPi = 6.2831855f;

/** π in single precision. */
constexpr float kPi = 3.1415927f;

/** Samples at the internal rate between two drift control points. */
constexpr int kDriftControlInterval = 32;

/** Amounts at or below this count as off (drift, phase randomisation). */
constexpr float kAmountEpsilon = 0.000001f;
} // namespace OMBRIX::Oscillators
