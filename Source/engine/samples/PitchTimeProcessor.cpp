/*
 * Renders in three stages that share one result object. The entry function counts frames from the
 * first channel, then a validation step fills in the output rate, target length and effective
 * ratio that the later stages read, so it has to run first. A request with no pitch shift and an
 * exactly equal duration is copied or resampled. Anything else goes through the stretcher: prime,
 * feed in pieces, flush, trim the padding, splice in the attack, then convert the rate. A failure
 * at either stage travels back as a code and text, and the entry function strips any audio before
 * returning it.
 */
#include "engine/samples/PitchTimeProcessor.h"

#include "engine/samples/AttackSplice.h"
#include "engine/samples/PitchTimeStretcher.h"
#include "engine/samples/WindowedSincResampler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace OMBRIX::Sampling
{
namespace
{
using Code = PitchTimeResultCode;

// Both values shape the one shared resampler, so changing either alters the spliced attack of
// stretched renders as well as the rate conversion.
constexpr double kResamplerBeta = 10.0;
constexpr double kResamplerCutoff = 0.96;

// Built on first use and shared by every call: the table costs a sine and a Bessel series per entry,
// and resampling leaves it unchanged.
const WindowedSincResampler& sharedResampler()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // others wait until the table is built.
    static const WindowedSincResampler resampler (kResamplerBeta, kResamplerCutoff);
    return resampler;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp comes before llround because
// its result is unspecified when the value does not fit the integer.
std::int64_t roundHalfAway (double x) noexcept
{
    // Beyond this the value is no usable frame count; the range checks that follow refuse it.
    constexpr double kLargest = 4.0e18;
    return x >= kLargest ? (std::int64_t) kLargest : x <= -kLargest ? -(std::int64_t) kLargest
                                                                    : std::llround (x);
}

bool isFinite (double x) noexcept { return std::isfinite (x); }

// Stops at the first NaN or infinity. It runs on the source before any processing and on the
// finished output, so the two cases get different codes.
bool allFinite (const std::vector<std::vector<float>>& channels) noexcept
{
    for (const auto& channel : channels)
        for (const auto v : channel)
            if (! std::isfinite (v))
                return false;

    return true;
}

/** The first frame at which any channel reaches a hundredth (-40 dB) of the source's peak: where its sound
    begins, after any leading silence or noise floor. 0 for a silent source. */
std::int64_t firstSoundFrame (const std::vector<std::vector<float>>& channels, std::int64_t frames) noexcept
{
    // One peak is taken over all channels, so a quiet channel is measured against the loudest one
    // and not against itself.
    float peak = 0.0f;

    for (const auto& channel : channels)
        for (std::int64_t i = 0; i < std::min (frames, (std::int64_t) channel.size()); ++i)
            peak = std::max (peak, std::abs (channel[(size_t) i]));

    // Starting at the end lets the scan below only lower the value. A silent source starts at 0,
    // which also keeps that scan from running.
    auto first = peak > 0.0f ? frames : (std::int64_t) 0;

    // The bound is the earliest hit so far, so a hit ends its own channel's loop and shortens the
    // next: after a hit at frame 500, the second channel is searched only through frame 499.
    for (const auto& channel : channels)
        for (std::int64_t i = 0; i < std::min (first, (std::int64_t) channel.size()); ++i)
            if (std::abs (channel[(size_t) i]) >= 0.01f * peak)
                first = i;

    return first;
}

struct StretchShape
{
    PitchTimeStretcher::Profile profile;
    // Held in seconds so that a block spans the same time at any source rate: 0.12 s is 5760
    // frames at 48000 Hz.
    double blockSeconds, intervalSeconds;
};

StretchShape shapeFor (int quality) noexcept
{
    // Only the profile reaches the library's options. The stretcher merely stores the two lengths,
    // which serve here as reported figures and, for the block, in the padding rule.
    switch (quality)
    {
        case 1: return { PitchTimeStretcher::Profile::cheaper, 0.1, 0.04 };
        // The large block lengthens the analysis figures (and so the padding of short sources); the
        // library's finer engine has no longer window to match.
        case 2: return { PitchTimeStretcher::Profile::standard, 0.36, 0.09 };
        default: return { PitchTimeStretcher::Profile::standard, 0.12, 0.03 };
    }
}

/** The first failure a render meets: its code and detail text. */
struct Failure
{
    Code code;
    juce::String message;
};

/** Checks a request, first failure wins. When it passes, the result holds the output rate, the target
    frame count and the effective time ratio the render works to. */
std::optional<Failure> checkRequest (const PitchTimeSourceAudio& source, const PitchTimeRenderSettings& settings,
                                     const PitchTimeLimits& limits, PitchTimeResult& result)
{
    const auto numChannels = (int) source.channels.size();
    const auto n = result.sourceFrames;
    const auto sourceRate = source.sampleRate;

    if (numChannels < 1 || numChannels > limits.maxChannels)
        return Failure { Code::CHANNELS_UNSUPPORTED, "channels=" + juce::String (numChannels) };

    // A source without channels was refused above, so this code means that channels exist but the
    // first one holds no frames.
    if (n <= 0)
        return Failure { Code::SOURCE_EMPTY, "0 frames" };

    if (n > limits.maxSourceFrames)
        return Failure { Code::SOURCE_TOO_LONG, "frames=" + juce::String (n) };

    if (sourceRate < limits.minSampleRate || sourceRate > limits.maxSampleRate)
        return Failure { Code::SETTING_OUT_OF_RANGE, "source rate" };

    const auto outputRate = settings.targetSampleRate > 0 ? settings.targetSampleRate : sourceRate;

    // A negative target rate has just been replaced by the source rate and would pass the range
    // test, so its sign is tested separately.
    if (settings.targetSampleRate < 0 || outputRate < limits.minSampleRate || outputRate > limits.maxSampleRate)
        return Failure { Code::SETTING_OUT_OF_RANGE, "output rate" };

    // This has to precede the limit checks: every ordered comparison with NaN is false, so a NaN
    // would slip through them.
    if (! isFinite (settings.semitones) || ! isFinite (settings.cents) || ! isFinite (settings.timeRatio))
        return Failure { Code::SETTING_OUT_OF_RANGE, "non-finite setting" };

    if (std::abs (settings.cents) > 100.0)
        return Failure { Code::SETTING_OUT_OF_RANGE, "|cents| > 100" };

    const auto shift = settings.semitones + settings.cents / 100.0;

    // The limit applies to the sum: with a maximum of 24, 24 semitones plus 50 cents is refused,
    // while 25 semitones minus 100 cents passes. The small margin absorbs rounding in the sum.
    if (std::abs (shift) > limits.maxPitchSemitones + 1e-9)
        return Failure { Code::SETTING_OUT_OF_RANGE, "pitch out of range" };

    if (! isFinite (settings.tonalityLimitHz) || settings.tonalityLimitHz < 0.0)
        return Failure { Code::SETTING_OUT_OF_RANGE, "tonality limit" };

    const auto hasTarget = settings.targetFrames > 0;
    // With 48000 frames at 48000 Hz, a ratio of 1.5 and an output rate of 44100 Hz, this gives
    // 66150 frames.
    const auto t = hasTarget ? settings.targetFrames
                             : roundHalfAway ((double) n * settings.timeRatio * (double) outputRate / (double) sourceRate);

    if (t <= 0)
        return Failure { Code::SETTING_OUT_OF_RANGE, "target frames <= 0" };

    // Taken back from the whole-frame target, so it can differ from the requested ratio: 3 frames
    // at 0.5 round to 2, an effective ratio of 0.667.
    const auto effective = (double) t * (double) sourceRate / ((double) outputRate * (double) n);

    // Without an explicit target the requested ratio is tested, not the rounded one. One frame at
    // 8000 Hz with ratio 2.0 becomes 3 frames at 11025 Hz, effectively 2.18, and is still accepted
    // under a limit of 2.0.
    if (! hasTarget && (settings.timeRatio < limits.minTimeRatio || settings.timeRatio > limits.maxTimeRatio))
        return Failure { Code::SETTING_OUT_OF_RANGE, "timeRatio out of range" };

    if (hasTarget && (effective < limits.minTimeRatio - 1e-9 || effective > limits.maxTimeRatio + 1e-9))
        return Failure { Code::SETTING_OUT_OF_RANGE, "effective timeRatio out of range" };

    // Comes last because it reads every sample, while the checks above cost next to nothing.
    if (! allFinite (source.channels))
        return Failure { Code::SOURCE_NONFINITE, "NaN/Inf in source" };

    // Written only once every check has passed, so a refused request leaves these fields at their
    // defaults.
    result.effectiveTimeRatio = effective;
    result.targetFrames = t;
    result.outputSampleRate = outputRate;
    // Informs the caller and stops nothing. The bounds are widened slightly so that exactly 0.75,
    // 1.5 or 12 semitones does not raise the flag.
    result.outsideRecommendedRange = effective < 0.749999999 || effective > 1.500000001 || std::abs (shift) > 12.000000001;
    return std::nullopt;
}

/** Stretches and shifts a checked source to the target length at its own rate, then converts it to
    the output rate: the result takes the channels and the stretcher's figures. */
std::optional<Failure> stretchSource (const PitchTimeSourceAudio& source, int quality, double shift,
                                      const PitchTimeCallbacks& callbacks, PitchTimeResult& result)
{
    const auto numChannels = (int) source.channels.size();
    const auto n = result.sourceFrames;
    const auto sourceRate = source.sampleRate;
    const auto outputRate = result.outputSampleRate;
    const auto t = result.targetFrames;
    // The target duration counted at the source rate, where the stretcher works: 66150 frames at
    // 44100 Hz become 72000 at 48000 Hz.
    const auto h = outputRate == sourceRate ? t : roundHalfAway ((double) t * (double) sourceRate / (double) outputRate);
    result.stretchFrames = h;
    result.mode = outputRate == sourceRate ? "stretch" : "stretch+src";

    const auto shape = shapeFor (quality);
    PitchTimeStretcher stretcher;
    stretcher.configure (numChannels, sourceRate, shape.profile, (int) ((double) sourceRate * shape.blockSeconds),
                         (int) ((double) sourceRate * shape.intervalSeconds));
    // An octave up gives 2.0, an octave down 0.5. The stretcher recomputes its lags for the new
    // pitch here, so seek lengths must be asked for afterwards.
    stretcher.setTransposeFactor ((float) std::pow (2.0, shift / 12.0));
    result.inputLatency = stretcher.inputLatency();
    result.outputLatency = stretcher.outputLatency();
    result.blockSamples = stretcher.blockSamples();
    result.intervalSamples = stretcher.intervalSamples();

    // A source shorter than the stretcher's seek requirement is padded with silence, and the output
    // grows with it; the padding's output is cut off again below.
    const auto rate0 = (double) n / (double) h;
    // The rate is input frames per output frame, the inverse of the stretch: 48000 in and 72000
    // out give 0.667.
    const auto need = (std::int64_t) stretcher.blockSamples() + 2 * (std::int64_t) stretcher.outputSeekLength ((float) rate0);
    const auto f = n < need ? need : n;
    // If 1000 frames should become 2000 but 5000 are needed, the stretcher gets 5000 and renders
    // 10000, which keeps the ratio; the first 2000 are kept.
    const auto h2 = n < need ? roundHalfAway ((double) need / rate0) : h;
    result.providerInputFrames = f;

    // Unpadded sources are read in place rather than copied; a channel shorter than the first is padded too.
    std::vector<std::vector<float>> padded;
    // These point into the source or into the padded copies, so the copies must live until the
    // last input has been fed.
    std::vector<const float*> inputs;
    padded.reserve ((size_t) numChannels);

    for (const auto& channel : source.channels)
    {
        if (f == n && (std::int64_t) channel.size() >= n)
        {
            inputs.push_back (channel.data());
            continue;
        }

        // Starts as all zeros, so whatever the channel does not cover stays silent.
        auto& copy = padded.emplace_back ((size_t) f, 0.0f);
        std::copy_n (channel.begin(), (size_t) std::min (n, (std::int64_t) channel.size()), copy.begin());
        inputs.push_back (copy.data());
    }

    std::vector<std::vector<float>> outputs ((size_t) numChannels, std::vector<float> ((size_t) h2, 0.0f));
    // Recomputed from the whole-frame lengths actually used, which rounding may have moved off the
    // earlier rate.
    const auto playbackRate = (float) f / (float) h2;
    const auto seekLength = (std::int64_t) stretcher.outputSeekLength (playbackRate);

    // Priming reads this many frames from each input, so a shorter one would be read past its end.
    if (f < seekLength)
        return Failure { Code::PROCESSOR_FAILED, "input shorter than provider seek length" };

    const auto firstSound = firstSoundFrame (source.channels, n);
    // Must come before the seek, which measures the start delay at this frame. Padding is added
    // only at the end, so the index holds for padded inputs too.
    stretcher.setFirstSoundFrame (firstSound);
    stretcher.outputSeek (inputs.data(), (int) seekLength, playbackRate);

    // Output that the priming input accounts for; it is collected by the flush, which keeps the
    // input ahead of the output. Priming with 4000 frames at rate 0.5 sets aside 8000.
    const auto primed = (std::int64_t) ((float) seekLength / playbackRate);
    const auto remainingOut = h2 - primed;
    const auto remainingIn = f - seekLength;

    if (remainingOut < 0 || remainingIn < 0)
        return Failure { Code::PROCESSOR_FAILED, "invalid priming geometry" };

    // About one second of output per piece, so that progress can be reported between pieces.
    const auto pieces = std::max<std::int64_t> (1, remainingOut / std::max (1, sourceRate));
    std::vector<const float*> in ((size_t) numChannels);
    std::vector<float*> out ((size_t) numChannels);

    for (std::int64_t j = 0; j < pieces; ++j)
    {
        // Multiplying before dividing makes the pieces meet without gaps and the last end exactly
        // at the total: 10 frames in 3 pieces split at 0, 3, 6 and 10.
        const auto inStart = seekLength + j * remainingIn / pieces;
        const auto inEnd = seekLength + (j + 1) * remainingIn / pieces;
        const auto outStart = j * remainingOut / pieces;
        const auto outEnd = (j + 1) * remainingOut / pieces;

        for (size_t c = 0; c < (size_t) numChannels; ++c)
        {
            in[c] = inputs[c] + inStart;
            out[c] = outputs[c].data() + outStart;
        }

        // The stretcher fills a shortfall with zeros and reports it; failing here keeps such a gap
        // out of the render.
        if (! stretcher.process (in.data(), (int) (inEnd - inStart), out.data(), (int) (outEnd - outStart)))
            return Failure { Code::PROCESSOR_FAILED, "stretch output underrun" };

        // The extra step in the divisor stands for the work after the loop: three pieces report
        // 0.25, 0.5 and 0.75, and 1.0 follows on success.
        if (callbacks.progress)
            callbacks.progress ((double) (j + 1) / (double) (pieces + 1));

        if (callbacks.shouldCancel && callbacks.shouldCancel())
            return Failure { Code::CANCELLED, "cancelled" };
    }

    for (size_t c = 0; c < (size_t) numChannels; ++c)
        out[c] = outputs[c].data() + remainingOut;

    // Ends the input and collects the frames set aside by priming. Unlike in the loop, a shortfall
    // here becomes silence, not a failure.
    stretcher.flush (out.data(), (int) (h2 - remainingOut));
    // Pointers to these copies remain in the input list, so nothing below may read through it.
    padded.clear();

    for (auto& channel : outputs)
        channel.resize ((size_t) h);

    // The library's first windows hold only part of the attack: the sample's own, at the new pitch, goes first.
    spliceResampledAttack (outputs, source.channels, firstSound, std::pow (2.0, shift / 12.0), (double) h / (double) n,
                           sourceRate, sharedResampler());

    // Conversion follows the splice because the splice works on frames at the source rate.
    if (outputRate == sourceRate)
    {
        result.channels = std::move (outputs);
    }
    else
    {
        for (auto& channel : outputs)
        {
            result.channels.push_back (sharedResampler().resample (channel.data(), h, sourceRate, outputRate, t));
            channel = {};
        }
    }

    // Holds the stretch path to the exact length fixed during validation, whatever the resampler
    // returned.
    for (const auto& channel : result.channels)
        if ((std::int64_t) channel.size() != t)
            return Failure { Code::PROCESSOR_FAILED, "frame count mismatch" };

    if (! allFinite (result.channels))
        return Failure { Code::PROCESSOR_NONFINITE, "NaN/Inf in output" };

    return std::nullopt;
}
} // namespace

const char* pitchTimeResultCodeName (std::int32_t code) noexcept
{
    // Indexed by the code's number, so the order must match the enum and a new code needs its name
    // at the same position.
    static const char* const names[] = { "OK",
                                         "CANCELLED",
                                         "SOURCE_MISSING",
                                         "SOURCE_UNREADABLE",
                                         "SOURCE_FORMAT_UNSUPPORTED",
                                         "SOURCE_EMPTY",
                                         "SOURCE_NONFINITE",
                                         "SOURCE_SHA_MISMATCH",
                                         "REGION_INVALID",
                                         "SETTING_OUT_OF_RANGE",
                                         "CHANNELS_UNSUPPORTED",
                                         "SOURCE_TOO_LONG",
                                         "OUTPUT_IS_SOURCE",
                                         "OUTPUT_EXISTS",
                                         "OUTPUT_WRITE_FAILED",
                                         "PROCESSOR_FAILED",
                                         "PROCESSOR_NONFINITE" };

    // Both ends are tested before indexing: 5 gives "SOURCE_EMPTY", while -1 or 17 gives
    // "UNKNOWN".
    return code >= 0 && code < (std::int32_t) std::size (names) ? names[code] : "UNKNOWN";
}

PitchTimeResult processPitchTime (const PitchTimeSourceAudio& source, const PitchTimeRenderSettings& settings,
                                  const PitchTimeLimits& limits, const PitchTimeCallbacks& callbacks)
{
    const auto started = std::chrono::steady_clock::now();
    // Flushes denormal floats to zero on this thread until the call returns; decaying tails would
    // otherwise slow the arithmetic badly.
    const juce::ScopedNoDenormals noDenormals;
    PitchTimeResult result;

    // Drops audio and output rate but keeps the diagnostics gathered so far. It moves the result
    // out, so its value must be returned at once.
    const auto fail = [&result] (Code code, const juce::String& message)
    {
        result.code = code;
        result.message = message;
        result.outputSampleRate = 0;
        result.channels.clear();
        result.elapsedMs = 0.0;
        return std::move (result);
    };

    // For a copy or a plain rate conversion, this is the only progress report. The time spent in
    // that callback counts towards the elapsed time.
    const auto finish = [&result, &started, &callbacks]
    {
        if (callbacks.progress)
            callbacks.progress (1.0);

        result.elapsedMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count();
        result.code = Code::OK;
        return std::move (result);
    };

    //==============================================================================
    // Validation, first failure wins
    const auto n = source.channels.empty() ? (std::int64_t) 0 : (std::int64_t) source.channels[0].size();
    // Validation reads the frame count from the result, so it is set first. The stretch count is a
    // default that the stretch path overwrites.
    result.sourceFrames = n;
    result.stretchFrames = n;

    if (const auto failure = checkRequest (source, settings, limits, result))
        return fail (failure->code, failure->message);

    const auto sourceRate = source.sampleRate;
    const auto outputRate = result.outputSampleRate;
    const auto t = result.targetFrames;
    const auto shift = settings.semitones + settings.cents / 100.0;

    //==============================================================================
    // Nothing to stretch: a copy, or a change of rate alone
    if (shift == 0.0 && (std::int64_t) sourceRate * t == (std::int64_t) outputRate * n)
    {
        // The cross-multiplied integers compare durations without rounding: 48000 frames at 48000
        // Hz equal 44100 at 44100 Hz, while a target one frame away goes to the stretcher.
        if (outputRate == sourceRate)
        {
            result.mode = "passthrough";
            result.channels = source.channels;
        }
        else
        {
            result.mode = "src_only";

            for (const auto& channel : source.channels)
                result.channels.push_back (
                    sharedResampler().resample (channel.data(), (std::int64_t) channel.size(), sourceRate, outputRate, t));
        }

        return finish();
    }

    //==============================================================================
    // Stretch path
    if (const auto failure = stretchSource (source, settings.quality, shift, callbacks, result))
        return fail (failure->code, failure->message);

    return finish();
}
} // namespace OMBRIX::Sampling
