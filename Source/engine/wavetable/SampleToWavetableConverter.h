/*
    The sample-to-wavetable converters. convertSampleToWavetable checks the
    sample and the request, mixes the sample to mono, picks the region and
    hands it to one of the two mode converters:

    - Single Cycle finds the region's pitch period (an average-magnitude-
      difference search, hinted by the detected root note), starts at the
      rising zero crossing nearest the region's middle and resamples one
      period onto one frame, normalised to the target peak. When the pitch
      search is unsure it takes a centred window of a fallback period and
      says so in its message.
    - Texture 64 walks N frames (64 by default) across the region, follows
      the local period from frame to frame, resamples one period per frame,
      rotates each frame to line up with the one before it (the circular
      shift of greatest correlation), then normalises the stack and lifts
      frames that are nearly silent.

    Every frame is conditioned to loop without a click. The result's
    generated id is a SHA-256 over the frames and the request, so equal
    material always gets the same id. The converters keep no state, never
    throw (every failure is a status with a fixed message) and run on the
    conversion thread; they poll the cancel token at fixed points.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "engine/wavetable/SampleConversionRecords.h"

namespace OMBRIX::Conversion
{
/** The one entry point: converts a sample with the options; nothing escapes it as an exception. Cancel
    token and progress sink may be null. */
ConversionResult convertSampleToWavetable (const OMBRIX::Sampling::SampleAsset& sample, const ConversionOptions& options,
                                           const ICancelToken* cancel, IProgressSink* progress);

/** One frame from the mono signal's region (Single Cycle). */
ConversionResult convertSingleCycle (const std::vector<float>& mono, const OMBRIX::Sampling::SampleAsset& sample,
                                     SampleRegion region, const ConversionOptions& options,
                                     const ICancelToken* cancel, IProgressSink* progress);

/** The texture frames from the mono signal's region (Texture 64). */
ConversionResult convertTexture64 (const std::vector<float>& mono, const OMBRIX::Sampling::SampleAsset& sample,
                                   SampleRegion region, const ConversionOptions& options,
                                   const ICancelToken* cancel, IProgressSink* progress);

/** The generated id: 64 lower-case hex digits of the SHA-256 of the request and the frames. */
juce::String makeGeneratedWavetableId (const std::vector<float>& frames, const ConversionMetadata& metadata,
                                       const ConversionOptions& options);

/** Fills every metadata field except generatedId from the sample, the options and the frame count. */
void fillConversionMetadata (ConversionMetadata& metadata, const OMBRIX::Sampling::SampleAsset& sample,
                             const ConversionOptions& options, int frameCount);
} // namespace OMBRIX::Conversion
