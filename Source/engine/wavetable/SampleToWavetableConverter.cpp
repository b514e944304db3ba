/*
 * Turns a sample into wavetable frames and stamps the result with a content id. The entry point
 * wraps convertChecked in a catch-all; convertChecked validates, mixes to mono, picks the region
 * and passes both to one of two mode converters. Both find a pitch period, resample one period per
 * frame, condition it and set its level. A failure travels back as a result whose status is not
 * Success, so status has to be tested before frames are used. The id comes last, because it hashes
 * the frames and the metadata.
 */
#include "engine/wavetable/SampleToWavetableConverter.h"

#include "platform/NumericHelpers.h"
#include "engine/wavetable/SampleConversionSignal.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace OMBRIX::Conversion
{
namespace
{
// Only convertChecked tests the requested size against this. The mode converters take
// options.frameSize as it comes.
constexpr int kNativeFrameSize = 2048;
constexpr int kDefaultTextureFrames = 64;
// Bounds the texture buffer: 128 frames of 2048 samples are 262144 floats.
constexpr int kMostTextureFrames = 128;
constexpr int kShortestSample = 32;
constexpr int kShortestSingleCycleRegion = 32;
constexpr int kShortestTextureRegion = 64;

// A period estimate at least this confident is trusted for Single Cycle.
constexpr float kStableConfidence = 0.35f;

const char* const kCancelledMessage = "Conversion cancelled.";

ConversionResult failure (std::int32_t status, const juce::String& message)
{
    ConversionResult result;
    result.status = status;
    result.message = message;
    return result;
}

// A null token means the conversion cannot be cancelled.
bool cancelled (const ICancelToken* cancel) { return cancel != nullptr && cancel->isCancelled(); }

void report (IProgressSink* progress, float value, const char* message)
{
    if (progress != nullptr)
        progress->report (value, message);
}

// Non-finite samples are zeroed before the multiplication, so one NaN does not survive a gain
// change.
void scale (float* samples, size_t count, float factor) noexcept
{
    for (size_t i = 0; i < count; ++i)
        samples[i] = Math::finiteOrZero (samples[i]) * factor;
}

// The period to fall back on without a pitch estimate: the root note's, else a hundredth of a second.
double fallbackPeriod (double hint, double sampleRate, int regionLength) noexcept
{
    // The hint is returned without a range check, so callers limit the period themselves.
    if (hint > 0.0)
        return hint;

    // At 48000 Hz this gives 480 samples, cut to the region length when that is shorter. At 2000
    // Hz it gives 20, which is raised to 32.
    const auto centisecond = sampleRate / 100.0;
    return centisecond < 32.0 ? 32.0 : std::min ((double) regionLength, centisecond);
}

// Rotates frame left by the circular shift (within +-radius) that best lines it up with previous.
void alignToPrevious (std::vector<float>& frame, const std::vector<float>& previous, int radius)
{
    const auto span = (int) std::min (frame.size(), previous.size());

    if (span <= 0)
        return;

    // Long frames are compared at every second sample, so a 2048-sample frame costs 1024 products
    // per shift instead of 2048.
    const int step = span > 1024 ? 2 : 1;
    // A negative radius leaves only shift 0, which keeps the frame as it is. Shifts beyond half
    // the span would repeat rotations already reached from the other side.
    const int reach = radius < 0 ? 0 : std::min (span / 2, radius);
    // Starting at minus infinity lets a shift win even when its correlation is negative.
    double bestCorrelation = -std::numeric_limits<double>::infinity();
    int bestShift = 0;

    for (int shift = -reach; shift <= reach; ++shift)
    {
        double correlation = 0.0;

        for (int j = 0; j < span; j += step)
        {
            // The remainder of a negative number is negative in C++, so the span is added and the
            // remainder taken again: j 0 with shift -3 and span 2048 gives -3, then 2045.
            const auto index = ((j + shift) % span + span) % span;
            correlation += (double) frame[(size_t) index] * (double) previous[(size_t) j];
        }

        // On a tie the shift tried first, the more negative one, stays.
        if (correlation > bestCorrelation)
        {
            bestCorrelation = correlation;
            bestShift = shift;
        }
    }

    const auto length = (int) frame.size();
    // Turns a negative shift into the equal left rotation: -3 in a 2048-sample frame becomes 2045.
    // After the rotation, position j holds what the correlation read at j + shift.
    const auto offset = ((bestShift % length) + length) % length;
    std::rotate (frame.begin(), frame.begin() + offset, frame.end());
}

ConversionResult convertChecked (const OMBRIX::Sampling::SampleAsset& sample, const ConversionOptions& options,
                                 const ICancelToken* cancel, IProgressSink* progress)
{
    report (progress, 0.02f, "Validating sample");

    if (cancelled (cancel))
        return failure (Cancelled, kCancelledMessage);

    // Equality with the buffer's own count also keeps lengthSamples within the range of int.
    if ((sample.numChannels != 1 && sample.numChannels != 2) || sample.lengthSamples < 1
        || sample.lengthSamples != (std::int64_t) sample.buffer.getNumSamples())
        return failure (SampleNotUsable, "Sample is not usable.");

    // Extra channels in the buffer are accepted; fewer than the asset declares are not.
    if (sample.buffer.getNumChannels() < sample.numChannels)
        return failure (ChannelMismatch, "Only mono/stereo samples can be converted.");

    if (sample.lengthSamples < kShortestSample)
        return failure (SampleTooShort, "Sample is too short for wavetable conversion.");

    if (options.frameSize != kNativeFrameSize)
        return failure (InternalError, "Converter must emit OMBRIX's native 2048-sample wavetable frames.");

    report (progress, 0.08f, "Mixing mono source");
    const auto mono = mixSampleToMono (sample, options.monoMix);

    // The level is judged on the mix, not on the source channels, and a peak exactly at the
    // threshold is refused.
    if (peakOf (mono) <= options.silenceThreshold)
        return failure (SampleNotUsable, "Sample is too quiet for wavetable conversion.");

    const auto region = conversionRegion ((int) mono.size(), options.regionStart, options.regionEnd);

    // This is the limit shared by both modes. Texture 64 needs 64 samples and checks that itself.
    if (region.length() <= 31)
        return failure (RegionTooShort, "Selected region is too short.");

    // A mode value other than Texture64 is handled as Single Cycle.
    auto result = options.mode == Texture64 ? convertTexture64 (mono, sample, region, options, cancel, progress)
                                            : convertSingleCycle (mono, sample, region, options, cancel, progress);

    if (result.status != Success)
        return result;

    // The max keeps a negative frame count from turning into a huge size_t in the product.
    if (result.frames.size() != (size_t) options.frameSize * (size_t) std::max (result.metadata.frameCount, 0))
        return failure (InternalError, "Generated wavetable has an invalid frame count.");

    for (auto& s : result.frames)
        s = Math::finiteOrZero (s);

    // Only lowered here: a quiet texture keeps the level its frames were lifted to.
    const auto peak = peakOf (result.frames);

    // The 0.01 margin leaves tiny overshoots alone: with a target of 0.9, a peak of 0.905 stays,
    // while 0.95 is scaled by about 0.947.
    if (peak > options.targetPeak + 0.01f && peak > std::max (options.silenceThreshold, 1.0e-12f))
        scale (result.frames.data(), result.frames.size(), options.targetPeak / peak);

    // The mode converter has already set an id, but the steps above may have changed the frames,
    // so it is computed again from the final ones.
    result.metadata.generatedId = makeGeneratedWavetableId (result.frames, result.metadata, options);
    report (progress, 0.85f, "Conversion complete");
    return result;
}
} // namespace

//==============================================================================
ConversionResult convertSampleToWavetable (const OMBRIX::Sampling::SampleAsset& sample, const ConversionOptions& options,
                                           const ICancelToken* cancel, IProgressSink* progress)
{
    // Handlers are tried in order, so bad_alloc must come before the catch-all to keep its own
    // status.
    try
    {
        return convertChecked (sample, options, cancel, progress);
    }
    catch (const std::bad_alloc&)
    {
        return failure (OutOfMemory, "Could not allocate memory for wavetable conversion.");
    }
    catch (...)
    {
        return failure (InternalError, "Internal wavetable conversion error.");
    }
}

// Conditioning runs before the gain, so the peak is measured on the frame as it will be played and
// the edge fades cannot pull it below the target afterwards.
ConversionResult convertSingleCycle (const std::vector<float>& mono, const OMBRIX::Sampling::SampleAsset& sample,
                                     SampleRegion region, const ConversionOptions& options,
                                     const ICancelToken* cancel, IProgressSink* progress)
{
    const auto length = region.length();

    if (length < kShortestSingleCycleRegion)
        return failure (RegionTooShort, "Selected region is too short for single-cycle conversion.");

    report (progress, 0.16f, "Analysing cycle");
    const auto hint = rootNotePeriodSamples (sample);
    const auto estimate = estimatePeriodAmdf (mono, region, sample.sampleRate, hint);
    // An estimated period is used even when its confidence is low; confidence decides the start
    // position, the smallest period and the message.
    auto period = estimate.periodSamples > 0.0 ? estimate.periodSamples : fallbackPeriod (hint, sample.sampleRate, length);

    if (cancelled (cancel))
        return failure (Cancelled, kCancelledMessage);

    // The region has at least 32 samples here, so the bounds 16 and length cannot cross.
    period = period < 16.0 ? 16.0 : std::min ((double) length, period);
    const auto stable = estimate.confidence >= kStableConfidence;
    double start = 0.0;

    if (stable)
    {
        // The start is capped so that a whole period fits before the region's end: in region
        // 0..1000 with period 300.4, a crossing at 800 is moved to 699. A capped start need not be
        // a zero crossing.
        const auto crossing = findNearestRisingZeroCrossing (mono, region.lo + length / 2, period, region);
        start = std::min ((double) crossing, (double) std::max (region.lo, region.hi - (int) std::ceil (period)));
    }
    else
    {
        period = period < 32.0 ? 32.0 : std::min ((double) length, period);
        const auto centred = (double) (region.lo + length / 2) - period * 0.5;
        // Region 1000..5000 with period 480 has its middle at 3000 and starts at 2760. The lower
        // bound matters for odd lengths: region 0..33 with period 33 gives -0.5, which becomes 0.
        start = (double) region.lo > centred ? (double) region.lo : std::min ((double) region.hi - period, centred);
    }

    report (progress, 0.48f, "Extracting cycle");
    auto frame = resampleCycle (mono, start, period, options.frameSize);
    conditionCycle (frame, options.edgeFadeSamples);

    // A frame at or below the threshold keeps its level. The 1e-12 floor keeps the divisor above
    // zero when the threshold is zero.
    if (const auto peak = peakOf (frame); peak > std::max (options.silenceThreshold, 1.0e-12f))
        scale (frame.data(), frame.size(), options.targetPeak / peak);

    if (cancelled (cancel))
        return failure (Cancelled, kCancelledMessage);

    ConversionResult result;
    result.status = Success;
    result.message = stable ? "Created single-cycle wavetable."
                            : "Created fallback single-cycle wavetable; pitch detection was unstable.";
    result.frames = std::move (frame);
    // Must precede the id, which reads the frame size, frame count, source hash and region from
    // the metadata.
    fillConversionMetadata (result.metadata, sample, options, 1);
    result.metadata.generatedId = makeGeneratedWavetableId (result.frames, result.metadata, options);
    return result;
}

// Frames have to be made in order: each takes its period hint from the frame before it, and its
// rotation too. Levels are set only once the whole stack exists, first with one common gain, then
// per frame for the quiet ones.
ConversionResult convertTexture64 (const std::vector<float>& mono, const OMBRIX::Sampling::SampleAsset& sample,
                                   SampleRegion region, const ConversionOptions& options,
                                   const ICancelToken* cancel, IProgressSink* progress)
{
    // Zero or a negative count selects 64, and a request for 200 gives 128.
    const auto numFrames = options.textureFrameCount <= 0 ? kDefaultTextureFrames
                                                          : std::min (options.textureFrameCount, kMostTextureFrames);
    const auto length = region.length();

    if (length < kShortestTextureRegion)
        return failure (RegionTooShort, "Selected region is too short for Texture 64 conversion.");

    const auto frameSize = (size_t) options.frameSize;
    std::vector<float> frames ((size_t) numFrames * frameSize, 0.0f);
    std::vector<float> previous;
    auto runningPeriod = fallbackPeriod (rootNotePeriodSamples (sample), sample.sampleRate, length);

    for (int i = 0; i < numFrames; ++i)
    {
        if (cancelled (cancel))
            return failure (Cancelled, kCancelledMessage);

        report (progress, std::clamp (0.2f + 0.56f * (float) i / (float) std::max (numFrames, 1), 0.0f, 1.0f),
                "Extracting texture frames");

        // Dividing by numFrames rather than numFrames - 1 keeps the last centre short of the
        // region's end: with 64 frames over 6401 samples, centres run from 0 to 6300 in steps of
        // 100.
        const auto position = numFrames > 1 ? (double) i / (double) numFrames : 0.0;
        const auto centre = (int) std::llround ((double) region.lo + (double) std::max (length - 1, 0) * position);

        // The local period is searched in a window of about six periods around the frame's centre.
        auto windowLength = (int) std::llround (6.0 * runningPeriod);
        // A running period of 480 gives a window of 2880 samples, 1440 on either side of the
        // centre.
        windowLength = windowLength < 64 ? 64 : std::min (length, windowLength);
        const auto half = windowLength / 2;
        // At the region's edges the window is cut, not shifted, so the first frame searches only
        // the half after its centre.
        SampleRegion window { std::clamp (centre - half, region.lo, region.hi - 1), centre + half };
        window.hi = window.hi < region.lo + 1 ? region.lo + 1 : std::min (window.hi, region.hi);

        if (window.length() < 32)
            window = region;

        // The hint is the previous frame's period, which makes the search follow the pitch.
        // Confidence is not consulted here; the blend below limits what one stray estimate can do.
        const auto estimate = estimatePeriodAmdf (mono, window, sample.sampleRate, runningPeriod);
        const auto local = estimate.periodSamples > 0.0 ? estimate.periodSamples : runningPeriod;
        // Limiting before the blend keeps later periods in range too, as a weighted mean of two
        // values within 16..length. For example, a local period of 800 after a running 400 gives
        // 500.
        auto period = local < 16.0 ? 16.0 : std::min ((double) length, local);

        // The period moves slowly from frame to frame, so the texture does not jump in pitch.
        if (i > 0)
            period = 0.25 * period + 0.75 * runningPeriod;

        const auto crossing = findNearestRisingZeroCrossing (mono, centre, period, region);
        // The lower bound is applied last, so it wins over the cap that keeps a whole period
        // inside the region.
        const auto start = std::max ((double) region.lo, std::min ((double) crossing, (double) region.hi - period));

        auto frame = resampleCycle (mono, start, period, options.frameSize);
        conditionCycle (frame, options.edgeFadeSamples);

        // Rotation follows conditioning: the ends already meet, so the seam can move inside the
        // frame. The reference is the previous frame after its own rotation, so alignment carries
        // along the stack.
        if (i > 0)
            alignToPrevious (frame, previous, options.alignmentRadius);

        // The copy must come before the move, which gives up the frame's contents.
        std::copy (frame.begin(), frame.end(), frames.begin() + (std::ptrdiff_t) ((size_t) i * frameSize));
        previous = std::move (frame);
        runningPeriod = period;
    }

    report (progress, 0.8f, "Normalising texture");

    // One gain for the whole stack preserves the level differences between frames.
    if (const auto peak = peakOf (frames); peak > options.silenceThreshold)
        scale (frames.data(), frames.size(), options.targetPeak / peak);

    // Frames far quieter than the loudest are lifted (by at most 6), so a scan through the texture does
    // not fall silent.
    const auto floor = options.targetPeak * 0.12f;

    for (int i = 0; i < numFrames; ++i)
    {
        auto* frame = frames.data() + (size_t) i * frameSize;
        const auto peak = peakOf (frame, frameSize);

        // With a target of 0.9 the floor is 0.108: a frame peaking at 0.05 is scaled by 2.16 to
        // reach it, one at 0.01 by the limit of 6 to 0.06. Frames at or below the silence
        // threshold are not lifted.
        if (peak > options.silenceThreshold && peak < floor)
            scale (frame, frameSize, std::min (6.0f, floor / peak));
    }

    ConversionResult result;
    result.status = Success;
    result.message = "Created Texture 64 wavetable.";
    result.frames = std::move (frames);
    fillConversionMetadata (result.metadata, sample, options, numFrames);
    result.metadata.generatedId = makeGeneratedWavetableId (result.frames, result.metadata, options);
    return result;
}

//==============================================================================
juce::String makeGeneratedWavetableId (const std::vector<float>& frames, const ConversionMetadata& metadata,
                                       const ConversionOptions& options)
{
    // The order and width of these writes define the id, so changing either gives the same
    // material a different id.
    juce::MemoryOutputStream bytes;
    // 22 is the tag's length without its terminator; the zero byte that follows ends the tag.
    bytes.write ("OMBRIX_GENERATED_WT_V1", 22);
    bytes.writeByte (0);
    bytes.writeInt (metadata.frameSize);
    bytes.writeInt (metadata.frameCount);
    bytes.writeInt (options.mode);
    bytes.writeInt (options.monoMix);
    bytes.writeInt (options.modeFlag);

    const auto hash = metadata.sourceSampleHash.toUTF8();
    // sizeInBytes counts the terminating zero, which is left out of the hash.
    bytes.write (hash.getAddress(), hash.sizeInBytes() - 1);

    // The region in millionths, rounded half to even in single precision.
    bytes.writeInt ((int) std::nearbyint (metadata.regionStart01 * 1000000.0f));
    bytes.writeInt ((int) std::nearbyint (metadata.regionEnd01 * 1000000.0f));

    for (const auto s : frames)
        bytes.writeFloat (Math::finiteOrZero (s));

    return OMBRIX::Platform::Sha256::hexOf (bytes.getData(), bytes.getDataSize());
}

void fillConversionMetadata (ConversionMetadata& metadata, const OMBRIX::Sampling::SampleAsset& sample,
                             const ConversionOptions& options, int frameCount)
{
    const auto texture = options.mode == Texture64;

    metadata.sourceSampleHash = sample.contentHash;
    metadata.sourceSampleDisplayName = sample.displayName;
    metadata.modeName = texture ? "Texture 64" : "Single Cycle";
    // The separator is not ASCII, so its bytes have to go through fromUTF8.
    metadata.displayName = makeDisplayNameStem (sample.displayName) + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                           + (texture ? "Texture64" : "SC");
    metadata.frameSize = options.frameSize;
    metadata.frameCount = frameCount;
    // These are the requested bounds limited to 0..1, not the sample positions used. The limit
    // also keeps the id's millionths within int: 0.25 becomes 250000.
    metadata.regionStart01 = OMBRIX::Math::clampUnit (options.regionStart);
    metadata.regionEnd01 = OMBRIX::Math::clampUnit (options.regionEnd);
    metadata.sourceSampleRate = sample.sampleRate;
    metadata.sourceChannels = sample.numChannels;
    metadata.sourceLengthSamples = sample.lengthSamples;
}
} // namespace OMBRIX::Conversion
