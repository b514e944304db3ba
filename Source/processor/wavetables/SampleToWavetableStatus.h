/*
    SampleToWavetableStatus: what the oscillator panel shows about turning
    an oscillator's sample into a wavetable. The processor keeps one per
    main oscillator on the message thread and hands out copies.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OMBRIX::Processor
{
struct SampleToWavetableStatus
{
    /** The states a conversion of one oscillator goes through. */
    enum State : std::int32_t
    {
        idle = 0,
        converting = 1,
        succeeded = 4,
        failed = 5,
        cancelled = 6,
        generatedTableMissing = 7 ///< a restored sound names a generated table that is gone
    };

    std::int32_t state = idle;
    juce::String message;     ///< the status line for the oscillator panel
    juce::String generatedId; ///< of the table made (or missing)
    juce::String displayName;
    float progress = 0.0f; ///< 0..1
    std::uint64_t jobId = 0;
};
} // namespace OMBRIX::Processor
