// The sample-to-wavetable converters: the checks and their messages, the
// region a pair of markers selects, the pitch search, the seam fade, the
// frame levels of both modes, the generated id and cancellation.
#include <gtest/gtest.h>

#include "engine/wavetable/SampleConversionSignal.h"
#include "engine/wavetable/SampleToWavetableConverter.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cmath>
#include <functional>
#include <numeric>

using namespace OMBRIX::Conversion;
using OMBRIX::Sampling::SampleAsset;

namespace
{
// Calls value for each sample of each channel, so all channels are alike. The channel count, the
// length and the buffer size agree here; the refusal tests break one of them afterwards.
SampleAsset makeSample (int length, const std::function<float (int)>& value, int channels = 1, double rate = 44100.0)
{
    SampleAsset sample;
    sample.displayName = "kick.wav";
    sample.contentHash = juce::String::repeatedString ("ab", 32);
    sample.sampleRate = rate;
    sample.numChannels = channels;
    sample.lengthSamples = length;
    sample.buffer.setSize (channels, length);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            sample.buffer.setSample (c, i, value (i));

    return sample;
}

// A sine whose period is exactly `period` samples, sample for sample.
SampleAsset periodicSine (int length, int period, float amplitude = 0.5f)
{
    return makeSample (length, [=] (int i)
                       { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * (double) (i % period) / (double) period); });
}

// The fixed seed gives the same noise on every run, so the outcome of the pitch search cannot vary
// between runs. nextFloat lies in 0 to 1, which is stretched to -1 to 1.
SampleAsset noise (int length)
{
    juce::Random random (7);
    std::vector<float> values ((size_t) length);

    for (auto& v : values)
        v = random.nextFloat() * 2.0f - 1.0f;

    return makeSample (length, [values] (int i)
                       { return values[(size_t) i]; });
}

ConversionOptions texture()
{
    ConversionOptions options;
    options.mode = Texture64;
    options.modeFlag = 1;
    return options;
}

// A token that cancels by count instead of time, which makes the stopping point exact. The counter
// is mutable because isCancelled is const, and it is not atomic, so it suits conversions that poll
// on the calling thread.
struct CountingToken : ICancelToken
{
    mutable int polls = 0;
    int cancelAfter = 0; ///< polls answered "go on" before it says cancelled

    // The count goes up before the comparison: with cancelAfter 0 the first poll already cancels,
    // with 6 the seventh does.
    bool isCancelled() const override { return ++polls > cancelAfter; }
};

float framePeak (const std::vector<float>& frames, int frame)
{
    // Frames lie end to end in one vector, so frame 3 starts at sample 6144.
    return peakOf (frames.data() + (size_t) frame * 2048, 2048);
}

double frameMean (const std::vector<float>& frames, int frame)
{
    // Summing 2048 floats in double keeps rounding well below the 1e-6 that the callers allow.
    double sum = 0.0;

    for (int i = 0; i < 2048; ++i)
        sum += frames[(size_t) frame * 2048 + (size_t) i];

    return sum / 2048.0;
}
} // namespace

TEST (SampleToWavetableConverter, RefusesUnusableRequestsWithTheirStatusAndMessage)
{
    struct Case
    {
        const char* name;
        SampleAsset sample;
        ConversionOptions options;
        std::int32_t status;
        const char* message;
    };

    // Only the declared count changes; the buffer keeps its single channel. Three channels are
    // refused as not usable, while missingChannel below declares a permitted two that its buffer
    // lacks and gets the channel mismatch status.
    auto threeChannels = periodicSine (4000, 100);
    threeChannels.numChannels = 3;
    auto wrongLength = periodicSine (4000, 100);
    wrongLength.lengthSamples = 3999;
    auto missingChannel = periodicSine (4000, 100);
    missingChannel.numChannels = 2;
    ConversionOptions oddFrames;
    oddFrames.frameSize = 1024;
    ConversionOptions pinpoint;
    // Equal markers do not give an empty range. In 1000 samples 0.5 selects 499 to 501, two
    // samples, which is still too short.
    pinpoint.regionStart = pinpoint.regionEnd = 0.5f;
    ConversionOptions forty;
    forty.regionStart = 0.0f;
    // In 1000 samples the last index is 999, so this marker points at index 39 and the region
    // holds samples 0 to 39, forty in all.
    forty.regionEnd = 39.0f / 999.0f;
    auto fortyTexture = texture();
    // The same end marker is used in both modes: Texture 64 refuses the region, and Single Cycle
    // accepts it at the end of this test. The minimum length therefore depends on the mode.
    fortyTexture.regionEnd = forty.regionEnd;

    const Case cases[] = {
        { "three channels", threeChannels, {}, SampleNotUsable, "Sample is not usable." },
        { "length differs from the buffer", wrongLength, {}, SampleNotUsable, "Sample is not usable." },
        { "buffer lacks a channel", missingChannel, {}, ChannelMismatch, "Only mono/stereo samples can be converted." },
        { "31 frames", periodicSine (31, 10), {}, SampleTooShort, "Sample is too short for wavetable conversion." },
        { "frame size", periodicSine (4000, 100), oddFrames, InternalError, "Converter must emit OMBRIX's native 2048-sample wavetable frames." },
        { "silent", makeSample (4000, [] (int)
                                { return 0.00001f; }),
          {},
          SampleNotUsable,
          "Sample is too quiet for wavetable conversion." },
        { "empty region", periodicSine (1000, 100), pinpoint, RegionTooShort, "Selected region is too short." },
        { "Texture 64 of 40 samples", periodicSine (1000, 20), fortyTexture, RegionTooShort, "Selected region is too short for Texture 64 conversion." },
    };

    for (const auto& c : cases)
    {
        // The token and the last argument may both be null: the conversion then runs without
        // cancellation.
        const auto result = convertSampleToWavetable (c.sample, c.options, nullptr, nullptr);
        EXPECT_EQ (result.status, c.status) << c.name;
        EXPECT_EQ (result.message, c.message) << c.name;
        EXPECT_TRUE (result.frames.empty()) << c.name;
        EXPECT_TRUE (result.metadata.generatedId.isEmpty()) << c.name;
    }

    // The edges that pass: 32 frames, a peak just above the threshold, a Single Cycle region of 40 samples.
    EXPECT_EQ (convertSampleToWavetable (periodicSine (32, 16), {}, nullptr, nullptr).status, Success);
    // The square wave spends 25 samples on each side of zero, so its mean is zero and its level is
    // real signal, not an offset that DC removal would take away. Its peak of 0.000011 passes
    // where the constant 0.00001 above is refused.
    EXPECT_EQ (convertSampleToWavetable (makeSample (4000, [] (int i)
                                                     { return i % 50 < 25 ? 0.000011f : -0.000011f; }),
                                         {}, nullptr, nullptr)
                   .status,
               Success);
    EXPECT_EQ (convertSampleToWavetable (periodicSine (1000, 20), forty, nullptr, nullptr).status, Success);
}

TEST (SampleToWavetableConverter, MarkersSelectTheirRegionInEitherOrder)
{
    struct Case
    {
        float start, end;
        int lo, hi;
    };

    // The end is exclusive. The numbers fit a marker scaled by 999, with a start rounded down and
    // an end rounded up plus one: 0.1 is 99.9 and gives 99, 0.9 is 899.1 and gives 901. Reversed
    // markers are rounded in their own roles first and swapped afterwards, so 0.9 gives 899 and
    // 0.1 gives 101, a slightly narrower region. Markers beyond 0 and 1 are clamped.
    for (const auto& c : { Case { 0.5f, 0.5f, 499, 501 }, Case { 0.1f, 0.9f, 99, 901 }, Case { 0.9f, 0.1f, 101, 899 },
                           Case { 0.0f, 1.0f, 0, 1000 }, Case { -3.0f, 7.0f, 0, 1000 } })
    {
        const auto region = conversionRegion (1000, c.start, c.end);
        EXPECT_EQ (region.lo, c.lo) << c.start << ".." << c.end;
        EXPECT_EQ (region.hi, c.hi) << c.start << ".." << c.end;
    }
}

TEST (SampleToWavetableConverter, SingleCycleFindsThePeriodAndNormalisesTheFrame)
{
    const auto sine = periodicSine (8000, 100);
    const auto mono = mixSampleToMono (sine, Mid);
    const auto estimate = estimatePeriodAmdf (mono, { 0, 8000 }, 44100.0, 0.0);
    // An exact comparison is possible because the cycles are bit-identical: at a lag of 100
    // samples the difference between the signal and its shifted copy is exactly zero.
    EXPECT_EQ (estimate.periodSamples, 100.0);
    EXPECT_GT (estimate.confidence, 0.99f);

    const auto result = convertSampleToWavetable (sine, {}, nullptr, nullptr);
    ASSERT_EQ (result.status, Success);
    EXPECT_EQ (result.message, "Created single-cycle wavetable.");
    ASSERT_EQ (result.frames.size(), 2048u);
    // The source peaks at 0.5, so this level comes from the normalising and not from the input.
    EXPECT_NEAR (framePeak (result.frames, 0), 0.94406086f, 1.0e-6f);
    EXPECT_NEAR (frameMean (result.frames, 0), 0.0, 1.0e-6);

    // One period from the rising zero crossing (one sample into the sine's cycle) spread over the frame.
    double error = 0.0;

    // The offset of 0.01 cycle is one sample of the 100-sample period. The first expected value is
    // thus 0.94406086 * sin (2 pi * 0.01), about 0.059, and not zero. The largest deviation is
    // kept, so a single bad sample is enough to fail.
    for (int i = 0; i < 2048; ++i)
        error = std::max (error, std::abs ((double) result.frames[(size_t) i] - 0.94406086 * std::sin (juce::MathConstants<double>::twoPi * (i / 2048.0 + 0.01))));

    EXPECT_LT (error, 0.02);

    const auto& metadata = result.metadata;
    EXPECT_EQ (metadata.displayName, juce::String::fromUTF8 ("kick \xe2\x80\x94 SC"));
    EXPECT_EQ (metadata.modeName, "Single Cycle");
    EXPECT_EQ (metadata.frameSize, 2048);
    EXPECT_EQ (metadata.frameCount, 1);
    EXPECT_EQ (metadata.sourceSampleHash, sine.contentHash);
    EXPECT_EQ (metadata.sourceLengthSamples, 8000);
    EXPECT_EQ (metadata.sourceChannels, 1);

    // Noise has no period to find, yet the conversion still succeeds. Only the message tells the
    // fallback from a detected cycle, and the frame is normalised to the same peak.
    const auto fallback = convertSampleToWavetable (noise (8000), {}, nullptr, nullptr);
    ASSERT_EQ (fallback.status, Success);
    EXPECT_EQ (fallback.message, "Created fallback single-cycle wavetable; pitch detection was unstable.");
    EXPECT_NEAR (framePeak (fallback.frames, 0), 0.94406086f, 1.0e-6f);
}

TEST (SampleToWavetableConverter, TheSeamFadeDrawsAFramesEndsTogether)
{
    std::vector<float> ramp (2048);

    // The ramp runs from -0.5 to 0.5, so a looped frame would jump by its full height at the seam.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 2047.0f - 0.5f;

    const auto before = ramp.back() - ramp.front();
    conditionCycle (ramp, 16);
    // For a fade of 16 samples this is about 0.0096: the gap between the ends shrinks to roughly
    // one percent. The check compares differences of the two ends, so the DC removal, which shifts
    // both alike, does not disturb it.
    const auto expected = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi / 16.0);
    EXPECT_NEAR ((ramp.back() - ramp.front()) / before, expected, 1.0e-5);
    // The 0.0 start value makes accumulate add in double; an integer 0 would cut every partial sum
    // to a whole number.
    EXPECT_NEAR (std::accumulate (ramp.begin(), ramp.end(), 0.0), 0.0, 1.0e-3);

    // Fewer than four samples: no fade, only the DC removal.
    std::vector<float> tiny { 1.0f, 0.0f, -0.5f };
    conditionCycle (tiny, 16);
    // The mean of about 0.167 is taken from all three samples, which leaves the difference of 1.0
    // and -0.5 at 1.5. A fade would have reduced it.
    EXPECT_FLOAT_EQ (tiny.front() - tiny.back(), 1.5f);
}

TEST (SampleToWavetableConverter, Texture64MakesAlignedZeroMeanFramesAtMostAtThePeak)
{
    // A 100 Hz tone whose level falls across the sample: later frames are quieter and get lifted.
    const auto sample = makeSample (44100, [] (int i)
                                    { return (float) (std::exp (-i / 18000.0) * std::sin (juce::MathConstants<double>::twoPi * (i % 441) / 441.0)); });

    const auto result = convertSampleToWavetable (sample, texture(), nullptr, nullptr);
    ASSERT_EQ (result.status, Success) << result.message;
    EXPECT_EQ (result.message, "Created Texture 64 wavetable.");
    ASSERT_EQ (result.frames.size(), 64u * 2048u);
    EXPECT_EQ (result.metadata.frameCount, 64);
    EXPECT_EQ (result.metadata.modeName, "Texture 64");
    EXPECT_EQ (result.metadata.displayName, juce::String::fromUTF8 ("kick \xe2\x80\x94 Texture64"));

    float loudest = 0.0f;

    for (int f = 0; f < 64; ++f)
    {
        const auto peak = framePeak (result.frames, f);
        loudest = std::max (loudest, peak);
        EXPECT_LE (peak, 0.94406086f + 1.0e-6f) << f;
        EXPECT_GE (peak, 0.94406086f * 0.12f - 1.0e-4f) << "quiet frames are lifted to the floor, frame " << f;
        EXPECT_NEAR (frameMean (result.frames, f), 0.0, 1.0e-4) << f;
    }

    // The loop above sets only an upper and a lower bound, which frames that all sit at the floor
    // would also meet. This makes sure that at least one frame reaches the full peak.
    EXPECT_NEAR (loudest, 0.94406086f, 1.0e-6f);

    // Neighbouring frames line up: each correlates strongly with the one before.
    for (int f = 1; f < 64; ++f)
    {
        double dot = 0.0, a = 0.0, b = 0.0;

        for (size_t i = 0; i < 2048; ++i)
        {
            const auto x = result.frames[(size_t) f * 2048 + i], y = result.frames[(size_t) (f - 1) * 2048 + i];
            // Dividing by both energies cancels the level difference between the frames, so only
            // shape and alignment count. For two sines the value is the cosine of their phase
            // offset: 0.9 allows about 26 degrees, and frames half a cycle apart would give -1.
            dot += x * y, a += x * x, b += y * y;
        }

        EXPECT_GT (dot / std::sqrt (a * b), 0.9) << f;
    }

    // A request of 0 falls back to 64 frames, 200 is capped at 128, and a small count such as 3 is
    // taken as it is.
    for (const auto& [requested, made] : { std::pair { 0, 64 }, std::pair { 200, 128 }, std::pair { 3, 3 } })
    {
        auto options = texture();
        options.textureFrameCount = requested;
        const auto counted = convertSampleToWavetable (sample, options, nullptr, nullptr);
        EXPECT_EQ (counted.metadata.frameCount, made) << requested;
        EXPECT_EQ (counted.frames.size(), (size_t) made * 2048u) << requested;
    }
}

TEST (SampleToWavetableConverter, TheGeneratedIdFollowsTheMaterialAndTheRequest)
{
    const auto sample = periodicSine (8000, 100);
    const auto first = convertSampleToWavetable (sample, {}, nullptr, nullptr);
    const auto again = convertSampleToWavetable (sample, {}, nullptr, nullptr);
    ASSERT_EQ (first.status, Success);
    // A SHA-256 digest has 32 bytes, written as 64 lower-case hex digits.
    EXPECT_EQ (first.metadata.generatedId.length(), 64);
    EXPECT_TRUE (first.metadata.generatedId.containsOnly ("0123456789abcdef"));
    EXPECT_EQ (again.metadata.generatedId, first.metadata.generatedId);

    ConversionOptions side;
    side.monoMix = Side;
    ConversionOptions region;
    region.regionStart = 0.25f;
    ConversionOptions flagged;
    // Only the flag differs here, the mode stays the default. The flag must enter the id by
    // itself, or this request would share an id with the first one.
    flagged.modeFlag = 1;

    for (const auto& options : { side, region, flagged, texture() })
    {
        const auto other = convertSampleToWavetable (sample, options, nullptr, nullptr);
        EXPECT_NE (other.metadata.generatedId, first.metadata.generatedId);
    }

    // The id is the digest of exactly these bytes.
    juce::MemoryOutputStream bytes;
    // The tag has 22 characters; the length of 23 takes in the terminating null, which is part of
    // the digest.
    bytes.write ("OMBRIX_GENERATED_WT_V1", 23);
    // writeInt puts out four little-endian bytes for each value, so both the order and the width
    // of these fields matter to the digest.
    for (const auto v : { 2048, 1, 0, 0, 0 })
        bytes.writeInt (v);
    // The stream operator writes the bare characters, whereas writeString would add a terminating
    // null and change the digest.
    bytes << sample.contentHash;
    bytes.writeInt (0);
    bytes.writeInt (1000000);
    // The finished samples are part of the digest, so a change in the conversion's arithmetic
    // changes the ids even for the same source and options.
    for (const auto s : first.frames)
        bytes.writeFloat (s);
    EXPECT_EQ (first.metadata.generatedId, juce::SHA256 (bytes.getData(), bytes.getDataSize()).toHexString());
}

TEST (SampleToWavetableConverter, ACancelStopsAtTheNextPoll)
{
    CountingToken atOnce;
    const auto before = convertSampleToWavetable (periodicSine (8000, 100), {}, &atOnce, nullptr);
    EXPECT_EQ (before.status, Cancelled);
    EXPECT_EQ (before.message, "Conversion cancelled.");
    EXPECT_EQ (atOnce.polls, 1) << "nothing is read after the first poll";

    // Texture 64 polls before each frame: a cancel after five frames stops there.
    CountingToken later;
    // One poll comes up front and one ahead of each frame: 1 + 5 answers let five frames through,
    // and the seventh poll, ahead of the sixth frame, cancels.
    later.cancelAfter = 6;
    const auto midway = convertSampleToWavetable (periodicSine (44100, 100), texture(), &later, nullptr);
    EXPECT_EQ (midway.status, Cancelled);
    // The five finished frames are thrown away: a cancelled conversion hands out no partial table.
    EXPECT_TRUE (midway.frames.empty());
    EXPECT_EQ (later.polls, 7);
}
