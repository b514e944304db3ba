/*
    processPitchTime: renders one pitch-shifted and time-scaled copy of a
    decoded sample, all channels at once, in one synchronous call that keeps
    nothing between calls. It is the computing core of the pitch/time
    preparation service: each of the service's jobs hands it a sample and
    the settings of one render and turns the returned code into a status.

    Three paths: a plain copy ("passthrough"); sample-rate conversion with
    the windowed-sinc resampler ("src_only"); time stretching with pitch
    shifting through PitchTimeStretcher ("stretch"), followed by sample-rate
    conversion when the output rate differs ("stretch+src"). Every failure
    comes back as a result code with a short detail text; bad input never
    throws. Calls share no state, so any number may run at once.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace OMBRIX::Sampling
{
/** Result codes of pitch/time work, numbered as stored and shown. */
enum class PitchTimeResultCode : std::int32_t
{
    OK = 0,
    CANCELLED,
    SOURCE_MISSING,
    SOURCE_UNREADABLE,
    SOURCE_FORMAT_UNSUPPORTED,
    SOURCE_EMPTY,
    SOURCE_NONFINITE,
    SOURCE_SHA_MISMATCH,
    REGION_INVALID,
    SETTING_OUT_OF_RANGE,
    CHANNELS_UNSUPPORTED,
    SOURCE_TOO_LONG,
    OUTPUT_IS_SOURCE,
    OUTPUT_EXISTS,
    OUTPUT_WRITE_FAILED,
    PROCESSOR_FAILED,
    PROCESSOR_NONFINITE
};

/** The code's name as status texts show it ("SOURCE_EMPTY"); "UNKNOWN" for any other value. */
const char* pitchTimeResultCodeName (std::int32_t code) noexcept;

/** The audio to render: one vector per channel, all of one length. */
struct PitchTimeSourceAudio
{
    int sampleRate = 0; ///< Hz
    std::vector<std::vector<float>> channels;
};

struct PitchTimeRenderSettings
{
    double semitones = 0.0;        ///< pitch shift in semitones
    double cents = 0.0;            ///< further pitch shift in cents
    double timeRatio = 1.0;        ///< output duration / input duration, used when targetFrames is not positive
    int targetSampleRate = 0;      ///< output rate in Hz; 0 means the source rate
    std::int64_t targetFrames = 0; ///< exact output length in frames at the output rate; 0 or less: from timeRatio
    int quality = 0;               ///< 0 default, 1 cheaper, 2 large block; other values act as 0
    double tonalityLimitHz = 0.0;  ///< 0 none; the stretcher in use has no tonality limit and ignores it
    std::uint32_t seed = 0;        ///< kept for the render's identity; the stretcher in use is deterministic
};

/** The bounds the caller allows. */
struct PitchTimeLimits
{
    int maxChannels = 2;
    double minTimeRatio = 0.5;
    double maxTimeRatio = 2.0;
    double maxPitchSemitones = 24.0; ///< largest absolute total shift
    int minSampleRate = 8000;        ///< Hz, source and output
    int maxSampleRate = 192000;      ///< Hz, source and output
    std::int64_t maxSourceFrames = 57600000;
};

struct PitchTimeCallbacks
{
    std::function<void (double)> progress; ///< completion 0..1, on the calling thread; optional

    /** Asked between pieces of a stretch (about a second of output each); true ends the call with
        CANCELLED. Optional. */
    std::function<bool()> shouldCancel;
};

struct PitchTimeResult
{
    PitchTimeResultCode code = PitchTimeResultCode::OK;
    juce::String message; ///< detail of a failure; empty on success
    int outputSampleRate = 0;
    std::vector<std::vector<float>> channels; ///< each exactly targetFrames long; empty on failure
    juce::String mode;                        ///< "passthrough", "src_only", "stretch" or "stretch+src"

    // Diagnostics
    int inputLatency = 0, outputLatency = 0, blockSamples = 0, intervalSamples = 0; ///< the stretcher's, in frames
    std::int64_t sourceFrames = 0;
    std::int64_t stretchFrames = 0; ///< frames produced at the source rate
    std::int64_t targetFrames = 0;
    std::int64_t providerInputFrames = 0; ///< frames handed to the stretcher after zero padding
    double effectiveTimeRatio = 1.0;
    bool outsideRecommendedRange = false;
    double elapsedMs = 0.0;
};

/** Renders the source with the settings within the limits; see the file comment. */
PitchTimeResult processPitchTime (const PitchTimeSourceAudio& source, const PitchTimeRenderSettings& settings,
                                  const PitchTimeLimits& limits, const PitchTimeCallbacks& callbacks);
} // namespace OMBRIX::Sampling
