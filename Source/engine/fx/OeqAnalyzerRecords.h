/*
    The records the EQ analyser service carries between its three threads:
    the settings snapshot an EQ module publishes from the audio thread every
    16 samples (its live band values and the exact coefficients of its
    current and previous filter sets, from which the panel draws its curves),
    and the spectrum frame the analyser thread makes of the module's input
    and output in 128 logarithmic bands. Both are fixed-size plain data,
    copied by value through the service's triple buffers.
*/
#pragma once

#include "engine/fx/OeqBiquad.h"
#include "engine/OeqParamSpecs.h"
#include "engine/OeqSettings.h"

#include <array>
#include <cstdint>

namespace OMBRIX::DSP
{
/** Most second-order sections one band runs. */
constexpr int kMaxOeqStages = 4;

/** Number of bands of an analyser frame. */
constexpr int kNumOeqAnalyzerBands = 128;

/** One band's filter chain as the module built it. */
struct OeqAnalyzerFilter
{
    bool enabled = false;
    int32_t type = OMBRIX::OeqBandType::Peak;
    int32_t slope = 1;
    int32_t stageCount = 0; ///< 0..4; sections beyond it are not part of the response
    std::array<OeqBiquadCoefficients, kMaxOeqStages> sections {};
};

/** One band's live values and both of its filter sets. */
struct OeqAnalyzerBand
{
    bool enabled = false;
    int32_t type = OMBRIX::OeqBandType::Peak;
    int32_t slope = 1;
    float frequencyHz = 1000.0f;
    float q = 1.0f;
    float gainDb = 0.0f;          ///< static gain, dB
    float dynamicGainDb = 0.0f;   ///< the dynamic offset, dB
    float effectiveGainDb = 0.0f; ///< the gain the filter runs with, dB
    float dynamicsThresholdDb = -12.0f;
    float dynamicsAmount = 0.0f;
    OeqAnalyzerFilter current;
    OeqAnalyzerFilter previous;
};

/** The settings snapshot an EQ module publishes for its panel. */
struct OeqAnalyzerSettings
{
    int32_t slot = -1;           ///< analyser slot
    uint64_t owner = 0;          ///< binding owner (an opaque identity)
    uint64_t token = 0;          ///< binding token
    double sampleRate = 44100.0; ///< the module's sample rate, Hz
    uint64_t sequence = 0;       ///< the module's publish counter, first snapshot 1
    int32_t mode = OMBRIX::OeqMode::Stereo;
    int32_t previousMode = OMBRIX::OeqMode::Stereo;
    float outputGainDb = 0.0f;
    bool crossfading = false;       ///< a topology crossfade runs
    float crossfadeProgress = 1.0f; ///< 0..1
    std::array<OeqAnalyzerBand, OMBRIX::kNumOeqBands> bands {};
};

/** One analysis result: the input and output levels in 128 logarithmic bands. */
struct OeqAnalyzerFrame
{
    int32_t slot = -1; ///< -1 in a buffer never written
    uint64_t owner = 0;
    uint64_t token = 0;
    uint64_t generation = 0;     ///< the slot generation the samples came from
    uint64_t frameSequence = 0;  ///< per-slot frame counter, first frame 1
    double sampleRate = 44100.0; ///< analysis rate, Hz
    uint64_t lastSampleSequence = 0;
    std::array<float, kNumOeqAnalyzerBands> preDb {};  ///< input band levels, dB, floor -96
    std::array<float, kNumOeqAnalyzerBands> postDb {}; ///< output band levels, dB, floor -96
    uint64_t overflowCount = 0;                        ///< the slot's ring overflows at that moment
    uint64_t timestampMs = 0;                          ///< oeqAnalyzerNowMs at publication
    bool fresh = false;                                ///< true when published; readers recompute it
};
} // namespace OMBRIX::DSP
