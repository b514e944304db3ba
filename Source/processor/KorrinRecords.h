/*
    Records exchanged between the Korrin session and the processor through the
    host callbacks: an oscillator's sample settings captured before a
    generated sample replaces them, and the pitch/time facts the engine
    reports for a generated sample.
*/
#pragma once

#include "engine/samples/SampleAsset.h"

#include <cstdint>

namespace ombrix::korrin
{
struct OscSnapshot
{
    bool valid = false;
    int engineType = 1;
    bool forgeMode = false;
    int rootNote = 60;
    int sampleMode = 1;
    float start = 0.0f;     ///< normalised 0..1
    float end = 1.0f;       ///< normalised 0..1
    float loopStart = 0.0f; ///< normalised 0..1
    float loopEnd = 1.0f;   ///< normalised 0..1
    bool hasSample = false;
    OMBRIX::Sampling::OscSampleRecord sample;
};

struct PitchTimeSource
{
    std::uint8_t firstFlag = 0;
    std::uint8_t secondFlag = 0;
    double sourceTempo = 0.0; ///< bpm
    std::int32_t sourceBeatCount = 0;
    std::int32_t tempoProvenanceKind = 0; ///< 1 or 2; anything else is stored as 0
    std::uint8_t hasRootOffset = 0;
    double rootOffsetCents = 0.0;
};
} // namespace ombrix::korrin
