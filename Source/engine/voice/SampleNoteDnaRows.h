// The Note DNA catalogue rows the voice's sample engines lock: oscillator
// A's, with oscillator B's a fixed step further on (the catalogue lists
// both oscillators' families in the same order).
#pragma once

namespace OMBRIX::Voice::SampleRows
{
/** Rows of oscillator B's continuous sample and grain targets follow A's by this step. */
constexpr int kOscBStep = 18;

constexpr int kGrainAnchor = 38; ///< then coherence, density, pitch spread, position, scan rate, size, spray, stereo field
constexpr int kSampleEnd = 47;
constexpr int kSampleLoopEnd = 49;
constexpr int kSampleLoopStart = 50;
constexpr int kSampleCrossfade = 51;
constexpr int kSampleStart = 52;
constexpr int kSampleStartRandom = 53;
constexpr int kSampleRootNote[] = { 117, 121 };
constexpr int kGrainSeed[] = { 118, 122 };
/** Sample mode, then reverse, ZEROZIZODA enable, grain direction, window and freeze. */
constexpr int kSampleChoices[] = { 171, 177 };
} // namespace OMBRIX::Voice::SampleRows
