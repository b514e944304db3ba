/*
    The records of a sample-to-wavetable conversion: what is asked (the
    options), what comes back (status, message, frames and the description
    of the table made) and the two small interfaces through which a running
    conversion is cancelled and reports its progress.

    A conversion turns a region of a user sample into either one
    single-cycle frame ("Single Cycle") or a stack of texture frames
    ("Texture 64"), each of the native 2048 samples. Its generated id, a
    SHA-256 over the frames and the request, names the table everywhere
    after: the cache folder, the registry and the catalogue's stable id.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace OMBRIX::Conversion
{
/** Polled by a running conversion at fixed points; true stops it. */
class ICancelToken
{
public:
    virtual ~ICancelToken() = default;

    /** True when the running conversion should stop. */
    virtual bool isCancelled() const = 0;
};

/** Receives a conversion's progress steps. */
class IProgressSink
{
public:
    virtual ~IProgressSink() = default;

    /** One progress step: progress 0..1 and what is being done. */
    virtual void report (float progress, const juce::String& message) = 0;
};

/** Which table a conversion makes; any value other than Texture64 converts as SingleCycle. */
enum ConversionMode : std::int32_t
{
    SingleCycle = 0,
    Texture64 = 1
};

/** How the source becomes mono. */
enum MonoMix : std::int32_t
{
    Mid = 0,   ///< the average of left and right (the single channel of a mono sample)
    Left = 1,  ///< channel 0
    Right = 2, ///< channel 1 of a two-channel sample, else channel 0
    Side = 3   ///< left minus right, halved
};

/** The outcome codes of a conversion (2 and 7 are not used). */
enum ConversionStatus : std::int32_t
{
    Success = 0,
    NoSample = 1,
    SampleNotUsable = 3,
    ChannelMismatch = 4,
    SampleTooShort = 5,
    RegionTooShort = 6,
    OutOfMemory = 8,
    Cancelled = 9,
    InternalError = 10
};

/** The request, copied by value; the defaults are the values the processor always passes. */
struct ConversionOptions
{
    std::int32_t mode = SingleCycle;     ///< a ConversionMode
    std::int32_t monoMix = Mid;          ///< a MonoMix
    std::int32_t modeFlag = 0;           ///< 1 for Texture 64, 0 for Single Cycle; enters only the generated id
    float regionStart = 0.0f;            ///< start of the region, 0..1 of the sample length
    float regionEnd = 1.0f;              ///< end of the region, 0..1 of the sample length
    std::int32_t frameSize = 2048;       ///< samples per frame; every other value is refused
    std::int32_t textureFrameCount = 64; ///< Texture 64's frames: 0 or less means 64, at most 128
    float targetPeak = 0.94406086f;      ///< peak the frames are normalised to (-0.5 dBFS)
    float silenceThreshold = 0.00001f;   ///< peak at or below which material counts as silent
    std::int32_t edgeFadeSamples = 16;   ///< length of the seam fade at each end of a frame
    std::int32_t alignmentRadius = 256;  ///< largest circular shift tried when aligning a texture frame
};

/** The description of a converted table; field names as in the generated-wavetable metadata. */
struct ConversionMetadata
{
    juce::String generatedId;
    juce::String sourceSampleHash;
    juce::String displayName;
    juce::String sourceSampleDisplayName;
    juce::String modeName; ///< "Single Cycle" or "Texture 64"
    std::int32_t frameSize = 2048;
    std::int32_t frameCount = 0;
    float regionStart01 = 0.0f;
    float regionEnd01 = 1.0f;
    double sourceSampleRate = 44100.0; ///< Hz
    std::int32_t sourceChannels = 0;
    std::int64_t sourceLengthSamples = 0; ///< sample frames
};

/** What a converter returns; a failure carries empty frames and default metadata. */
struct ConversionResult
{
    std::int32_t status = InternalError; ///< a ConversionStatus
    juce::String message;
    std::vector<float> frames; ///< frameCount x frameSize samples, frame 0 first
    ConversionMetadata metadata;
};

/** A period found by the pitch search: 0 samples when nothing was found. */
struct PeriodEstimate
{
    double periodSamples = 0.0;
    float confidence = 0.0f; ///< 0..1
};

/** A region of the mono signal: sample indices [lo, hi). */
struct SampleRegion
{
    int lo = 0;
    int hi = 0;

    int length() const noexcept { return hi > lo ? hi - lo : 0; }
};
} // namespace OMBRIX::Conversion
