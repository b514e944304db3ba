// The pitch/time processor: its checks in order with their codes and texts,
// the paths it takes, exact output lengths, and what a listener hears: a
// shifted tone at the right pitch, a stretched click train with its clicks
// where the ratio puts them, the same render twice for the same input.
#include <gtest/gtest.h>

#include "engine/samples/PitchTimeProcessor.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>

using namespace OMBRIX::Sampling;

namespace
{
using Code = PitchTimeResultCode;

constexpr double kPi = 3.14159265358979323846;

// A sine of amplitude 0.5 starting at phase 0, identical in each channel. The phase is worked out
// from the frame index rather than summed up, so long sources gather no rounding drift.
PitchTimeSourceAudio sineSource (double hz, int rate, std::int64_t frames, int channels = 1)
{
    PitchTimeSourceAudio s;
    s.sampleRate = rate;

    for (int c = 0; c < channels; ++c)
    {
        // The reference is used up before the next emplace_back, which may move the vectors and
        // leave it dangling.
        auto& v = s.channels.emplace_back ((size_t) frames);

        for (std::int64_t i = 0; i < frames; ++i)
            v[(size_t) i] = (float) (0.5 * std::sin (2.0 * kPi * hz * (double) i / rate));
    }

    return s;
}

// The service's limits.
PitchTimeLimits serviceLimits() { return {}; }

// Output rate, target length, quality and tonality limit keep their defaults, so a test sets just
// what it is about. The fixed seed keeps renders comparable.
PitchTimeRenderSettings shift (double semitones, double cents = 0.0, double ratio = 1.0)
{
    PitchTimeRenderSettings s;
    s.semitones = semitones;
    s.cents = cents;
    s.timeRatio = ratio;
    s.seed = 5905927;
    return s;
}

PitchTimeResult run (const PitchTimeSourceAudio& source, const PitchTimeRenderSettings& settings,
                     const PitchTimeLimits& limits = serviceLimits())
{
    return processPitchTime (source, settings, limits, {});
}

// Frequency of a steady tone from its interpolated rising zero crossings over the middle of the signal.
double measuredHz (const std::vector<float>& v, int rate)
{
    // The first and last fifth are left out, so the edges of a render do not colour the reading:
    // 88200 frames are measured from 17640 to 70560.
    const auto from = v.size() / 5, to = v.size() * 4 / 5;
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (auto i = from; i + 1 < to; ++i)
    {
        if (v[i] < 0.0f && v[i + 1] >= 0.0f)
        {
            // The crossing is placed on the straight line between the two frames. With -0.1 then
            // 0.3 it lies -0.1 / -0.4 = 0.25 of a frame after i. Whole frames would be too coarse
            // for a tolerance of one cent.
            const auto at = (double) i + (double) v[i] / (double) (v[i] - v[i + 1]);
            first = first < 0.0 ? at : first;
            last = at;
            ++crossings;
        }
    }

    // N crossings enclose N - 1 periods. Fewer than two give 0 instead of a division by zero, and
    // centsBetween turns that 0 into minus infinity, which fails the pitch test.
    return crossings > 1 ? (crossings - 1) * (double) rate / (last - first) : 0.0;
}

// Positive when a is the higher one: 440 against 220 gives 1200. Both must be above 0 for a finite
// result.
double centsBetween (double a, double b) { return 1200.0 * std::log2 (a / b); }
} // namespace

TEST (PitchTimeProcessor, ChecksInOrderWithTheirCodesAndTexts)
{
    // Each row spoils a valid source or its settings through change, then names the code and text
    // expected for it.
    struct Case
    {
        const char* what;
        std::function<void (PitchTimeSourceAudio&, PitchTimeRenderSettings&)> change;
        Code code;
        const char* message;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Some rows break more than one rule, and the text shows which check comes first. A ratio of
    // 1e-9 is also below 0.5, but 4410 frames times 1e-9 round to 0 and the frame check answers.
    // 24 st + 1 cent are each allowed alone and fail as a sum of 24.01. The 3x target asks for
    // 13230 frames from 4410 while timeRatio stays 1.0, so the effective ratio of 3 is what gets
    // refused.
    const Case cases[] = {
        { "no channels", [] (auto& s, auto&)
          { s.channels.clear(); },
          Code::CHANNELS_UNSUPPORTED, "channels=0" },
        { "three channels", [] (auto& s, auto&)
          { s.channels.push_back (s.channels[0]); s.channels.push_back (s.channels[0]); },
          Code::CHANNELS_UNSUPPORTED, "channels=3" },
        { "no frames", [] (auto& s, auto&)
          { s.channels[0].clear(); },
          Code::SOURCE_EMPTY, "0 frames" },
        { "rate 7999", [] (auto& s, auto&)
          { s.sampleRate = 7999; },
          Code::SETTING_OUT_OF_RANGE, "source rate" },
        { "rate 192001", [] (auto& s, auto&)
          { s.sampleRate = 192001; },
          Code::SETTING_OUT_OF_RANGE, "source rate" },
        { "output -1", [] (auto&, auto& p)
          { p.targetSampleRate = -1; },
          Code::SETTING_OUT_OF_RANGE, "output rate" },
        { "output 4000", [] (auto&, auto& p)
          { p.targetSampleRate = 4000; },
          Code::SETTING_OUT_OF_RANGE, "output rate" },
        { "NaN cents", [nan] (auto&, auto& p)
          { p.cents = nan; },
          Code::SETTING_OUT_OF_RANGE, "non-finite setting" },
        { "infinite ratio", [] (auto&, auto& p)
          { p.timeRatio = HUGE_VAL; },
          Code::SETTING_OUT_OF_RANGE, "non-finite setting" },
        { "100.5 cents", [] (auto&, auto& p)
          { p.cents = 100.5; },
          Code::SETTING_OUT_OF_RANGE, "|cents| > 100" },
        { "24 st + 1 cent", [] (auto&, auto& p)
          { p.semitones = 24; p.cents = 1; },
          Code::SETTING_OUT_OF_RANGE, "pitch out of range" },
        { "NaN tonality", [nan] (auto&, auto& p)
          { p.tonalityLimitHz = nan; },
          Code::SETTING_OUT_OF_RANGE, "tonality limit" },
        { "negative tonality", [] (auto&, auto& p)
          { p.tonalityLimitHz = -1; },
          Code::SETTING_OUT_OF_RANGE, "tonality limit" },
        { "ratio 1e-9", [] (auto&, auto& p)
          { p.timeRatio = 1e-9; },
          Code::SETTING_OUT_OF_RANGE, "target frames <= 0" },
        { "ratio 0.49", [] (auto&, auto& p)
          { p.timeRatio = 0.49; },
          Code::SETTING_OUT_OF_RANGE, "timeRatio out of range" },
        { "ratio 2.01", [] (auto&, auto& p)
          { p.timeRatio = 2.01; },
          Code::SETTING_OUT_OF_RANGE, "timeRatio out of range" },
        { "target 3x", [] (auto&, auto& p)
          { p.targetFrames = 3 * 4410; },
          Code::SETTING_OUT_OF_RANGE,
          "effective timeRatio out of range" },
        { "NaN in the last sample", [nan] (auto& s, auto&)
          { s.channels.push_back (s.channels[0]); s.channels[1].back() = (float) nan; },
          Code::SOURCE_NONFINITE, "NaN/Inf in source" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Source and settings are built anew for each row, so one row's damage cannot reach the
        // next.
        auto source = sineSource (440.0, 44100, 4410);
        auto settings = shift (0.0);
        c.change (source, settings);
        const auto r = run (source, settings);
        EXPECT_EQ (r.code, c.code);
        EXPECT_EQ (r.message, c.message);
        // A refusal hands back no audio, no rate and no time spent, so it cannot be taken for a
        // short render.
        EXPECT_TRUE (r.channels.empty());
        EXPECT_EQ (r.outputSampleRate, 0);
        EXPECT_EQ (r.elapsedMs, 0.0);
    }
}

TEST (PitchTimeProcessor, BoundsThemselvesPass)
{
    // A lowered limit tests the length bound with a tenth of a second of sound. The bound is
    // inclusive: 4410 frames pass, 4411 do not.
    PitchTimeLimits small;
    small.maxSourceFrames = 4410;
    EXPECT_EQ (run (sineSource (440.0, 44100, 4410), shift (0.0), small).code, Code::OK);
    const auto tooLong = run (sineSource (440.0, 44100, 4411), shift (0.0), small);
    EXPECT_EQ (tooLong.code, Code::SOURCE_TOO_LONG);
    EXPECT_EQ (tooLong.message, "frames=4411");

    for (const auto rate : { 8000, 192000 })
        EXPECT_EQ (run (sineSource (440.0, rate, 4000), shift (0.0)).code, Code::OK) << rate;

    EXPECT_EQ (run (sineSource (440.0, 44100, 4410), shift (0.0, 100.0)).code, Code::OK);
    // 23 semitones and 100 cents add up to exactly 24, the highest shift that passes.
    EXPECT_EQ (run (sineSource (440.0, 44100, 4410), shift (23.0, 100.0)).code, Code::OK);

    for (const auto ratio : { 0.5, 2.0 })
        EXPECT_EQ (run (sineSource (440.0, 44100, 4410), shift (0.0, 0.0, ratio)).code, Code::OK) << ratio;

    // With target frames the effective ratio may pass a bound by less than 1e-9.
    auto settings = shift (0.0);
    // 8820 / 4410 is exactly 2.0, the upper bound, reached through the target length while
    // timeRatio stays 1.0.
    settings.targetFrames = 2 * 4410;
    EXPECT_EQ (run (sineSource (440.0, 44100, 4410), settings).code, Code::OK);
}

TEST (PitchTimeProcessor, TakesThePathItsSettingsCallFor)
{
    const auto source = sineSource (440.0, 44100, 10000, 2);

    // A target equal to the source length changes nothing, so the samples must come back bit for
    // bit and the stretcher must be fed no frames.
    auto same = shift (0.0);
    same.targetFrames = 10000;
    const auto copy = run (source, same);
    EXPECT_EQ (copy.mode, "passthrough");
    EXPECT_EQ (copy.channels, source.channels);
    EXPECT_EQ (copy.effectiveTimeRatio, 1.0);
    EXPECT_EQ (copy.providerInputFrames, 0);

    // A new rate without a shift or stretch needs conversion alone: 10000 frames at 44100 become
    // 20000 at 88200.
    auto doubleRate = shift (0.0);
    doubleRate.targetSampleRate = 88200;
    const auto converted = run (source, doubleRate);
    EXPECT_EQ (converted.mode, "src_only");
    EXPECT_EQ (converted.outputSampleRate, 88200);
    ASSERT_EQ (converted.channels.size(), 2u);
    EXPECT_EQ (converted.channels[0].size(), 20000u);

    // 0.01 semitones is a single cent, yet it must not be rounded away into a passthrough.
    const auto tiny = run (source, shift (0.01));
    EXPECT_EQ (tiny.mode, "stretch");
    EXPECT_GT (tiny.blockSamples, 0);

    auto shiftedAndConverted = shift (3.0);
    shiftedAndConverted.targetSampleRate = 48000;
    const auto both = run (source, shiftedAndConverted);
    EXPECT_EQ (both.mode, "stretch+src");
    // 10000 * 48000 / 44100 is 10884.35, so 10884 frames are due. The length is counted at the
    // output rate.
    EXPECT_EQ (both.channels[1].size(), (size_t) std::llround (10000.0 * 48000.0 / 44100.0));
}

TEST (PitchTimeProcessor, OutputIsExactlyTheTargetLengthOnEveryStretchPath)
{
    // An outRate of 0 keeps the source rate, and a target of -1 leaves the length to the ratio.
    struct Case
    {
        std::int64_t frames;
        int rate, outRate, quality;
        double semitones, ratio;
        std::int64_t target;
    };

    // The rows cover both pitch extremes, both ratio bounds, three qualities, a rate change and
    // very short sources. The row with target 150001 keeps ratio 1.0, so its length can come from
    // nowhere but the target, and the odd number shows up any rounding to whole blocks.
    const Case cases[] = {
        { 44100, 44100, 0, 0, 7.0, 1.0, -1 },
        { 44100, 44100, 0, 0, -12.0, 1.0, -1 },
        { 44100, 44100, 0, 0, 0.0, 0.5, -1 },
        { 44100, 44100, 0, 0, 0.0, 2.0, -1 },
        { 30000, 48000, 0, 0, 24.0, 1.3, -1 },
        { 30000, 48000, 0, 0, -24.0, 0.7, -1 },
        { 100000, 48000, 0, 0, 0.0, 1.0, 150001 },
        { 500, 44100, 0, 0, 5.0, 1.0, -1 }, // shorter than the seek: padded
        { 7, 8000, 0, 0, -3.0, 2.0, -1 },
        { 20000, 44100, 22050, 0, 2.0, 1.0, -1 },
        { 20000, 44100, 0, 1, 2.0, 1.1, -1 },
        { 20000, 44100, 0, 2, -2.0, 0.9, -1 },
        { 120000, 192000, 0, 0, 12.0, 1.0, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frames) + " frames at " + juce::String (c.rate) + ", " + juce::String (c.semitones)
                      + " st, ratio " + juce::String (c.ratio) + ", quality " + juce::String (c.quality));
        auto settings = shift (c.semitones, 0.0, c.ratio);
        settings.targetSampleRate = c.outRate;
        settings.targetFrames = c.target;
        settings.quality = c.quality;
        const auto r = run (sineSource (220.0, c.rate, c.frames, 2), settings);
        ASSERT_EQ (r.code, Code::OK) << r.message;
        const auto outRate = c.outRate > 0 ? c.outRate : c.rate;
        // A given target is already in output frames and is taken as it stands. Otherwise the
        // source length is scaled by ratio and rate: 20000 frames from 44100 to 22050 at ratio 1.0
        // give 10000.
        const auto expected = c.target > 0 ? c.target : std::llround ((double) c.frames * c.ratio * outRate / c.rate);
        EXPECT_EQ (r.targetFrames, expected);

        for (const auto& channel : r.channels)
            EXPECT_EQ ((std::int64_t) channel.size(), expected);

        // The rows of 500 and 7 frames are too short for the stretcher by themselves, so it must
        // have been fed more frames than the source holds.
        if (c.frames < 1000)
        {
            EXPECT_GT (r.providerInputFrames, r.sourceFrames);
        }
    }
}

TEST (PitchTimeProcessor, ReportsRendersOutsideTheRecommendedRange)
{
    // Ratio 0.7 and 13 semitones each raise the flag by themselves, while 12 semitones with ratio
    // 1.5 do not. The flag is a report, not a refusal: the slow render still returns OK.
    const auto source = sineSource (220.0, 44100, 44100);
    const auto slow = run (source, shift (0.0, 0.0, 0.7));
    EXPECT_EQ (slow.code, Code::OK);
    EXPECT_TRUE (slow.outsideRecommendedRange);
    EXPECT_TRUE (run (source, shift (13.0)).outsideRecommendedRange);
    EXPECT_FALSE (run (source, shift (12.0, 0.0, 1.5)).outsideRecommendedRange);
}

TEST (PitchTimeProcessor, ShiftedToneSoundsAtItsNewPitch)
{
    // 440 Hz up a fifth is 659.26 Hz; down an octave, 220 Hz; each within a cent, at its own length.
    for (const auto& [semitones, cents] : { std::pair { 7.0, 0.0 }, { -12.0, 0.0 }, { 3.0, -30.0 } })
    {
        SCOPED_TRACE (semitones);
        // Two seconds of tone leave 1.2 s in the measured middle, some 264 periods even at 220 Hz.
        const auto r = run (sineSource (440.0, 44100, 88200), shift (semitones, cents));
        ASSERT_EQ (r.code, Code::OK);
        ASSERT_EQ (r.channels[0].size(), 88200u);
        // Cents add to the semitones as hundredths: 3 st - 30 cents is 2.7 st, about 514.3 Hz.
        const auto expected = 440.0 * std::pow (2.0, (semitones + cents / 100.0) / 12.0);
        EXPECT_NEAR (centsBetween (measuredHz (r.channels[0], 44100), expected), 0.0, 1.0);
    }
}

TEST (PitchTimeProcessor, StretchedClickTrainKeepsItsClicksWhereTheRatioPutsThem)
{
    // A click every 250 ms for two seconds; stretched by 1.5 they belong every 375 ms. Each output click is
    // found as the loudest frame near its place and must lie within one analysis block of it.
    constexpr int rate = 44100, spacing = rate / 4, frames = 2 * rate;
    PitchTimeSourceAudio source;
    source.sampleRate = rate;
    source.channels.emplace_back ((size_t) frames, 0.0f);

    // Starting half a spacing in, at frame 5512, gives each of the eight clicks silence on both
    // sides and keeps the last one, at 82687, inside the buffer. A click alternates its sign for
    // 32 frames while fading from 0.9, so its first frame is its loudest and marks its place.
    for (int i = spacing / 2; i < frames; i += spacing)
        for (int k = 0; k < 32; ++k)
            source.channels[0][(size_t) (i + k)] = (k % 2 == 0 ? 0.9f : -0.9f) * (1.0f - (float) k / 32.0f);

    for (const auto ratio : { 1.5, 0.75 })
    {
        SCOPED_TRACE (ratio);
        const auto r = run (source, shift (0.0, 0.0, ratio));
        ASSERT_EQ (r.code, Code::OK);
        const auto& out = r.channels[0];
        const auto block = r.blockSamples;

        // The last click is not checked; the loop ends one spacing before the source does.
        for (int i = spacing / 2; i < frames - spacing; i += spacing)
        {
            const auto expected = (int) std::lround (i * ratio);
            // The search reaches half a stretched spacing to each side, so a neighbouring click
            // stays out of it. At ratio 1.5 the first click is due at 8268, neighbours are about
            // 16537 apart and the window spans 8268 each way. The clamps keep the first and last
            // windows within the output.
            const auto from = std::max (0, expected - (int) (spacing * ratio / 2));
            const auto to = std::min ((int) out.size(), expected + (int) (spacing * ratio / 2));
            auto loudest = from;

            for (auto k = from; k < to; ++k)
                if (std::abs (out[(size_t) k]) > std::abs (out[(size_t) loudest]))
                    loudest = k;

            EXPECT_LE (std::abs (loudest - expected), block) << "click at " << i;
            // Place alone is not enough: a click smeared into a faint bump could still peak at the
            // right frame. The source click reaches 0.9.
            EXPECT_GT (std::abs (out[(size_t) loudest]), 0.2f) << "click at " << i;
        }
    }
}

namespace
{
// A click after 50 ms of silence: what a drum hit needs of a render is its attack in its place. How loud
// an attack comes out, against the sample itself at the new pitch, is PitchTimeAttackTest's.
PitchTimeSourceAudio clickSource (int channels = 1)
{
    // 2205 frames are 50 ms at 44100 and the whole source is 150 ms, so 100 ms of silence follow
    // the single-frame click. The channels are identical, which lets a stereo test hold both to
    // one place.
    PitchTimeSourceAudio s;
    s.sampleRate = 44100;

    for (int c = 0; c < channels; ++c)
        s.channels.emplace_back ((size_t) 6615, 0.0f)[2205] = 0.9f;

    return s;
}

// Where a click is heard: the first frame that reaches half the loudest.
std::int64_t onsetOf (const std::vector<float>& v)
{
    float peak = 0.0f;

    for (const auto x : v)
        peak = std::max (peak, std::abs (x));

    // Half of the render's own peak is the mark, so a quieter or louder attack reads the same. An
    // empty or silent signal gives 0, far from the places the tests expect.
    return std::find_if (v.begin(), v.end(), [peak] (float x)
                         { return std::abs (x) >= 0.5f * peak; })
           - v.begin();
}

// Plain numbers carried from a worker back to the test, which does the checking on its own thread.
struct AttackMeasure
{
    double semitones, ratio;
    int quality;
    std::int64_t onset, expectedOnset, frames, expectedFrames;
};

// Each shift of one ratio and quality: the click's onset against its place.
std::vector<AttackMeasure> measureAttacks (double ratio, int quality)
{
    const auto click = clickSource();
    std::vector<AttackMeasure> measures;

    for (const auto semitones : { -24.0, -12.0, -7.0, -3.0, 0.0, 7.0, 12.0, 24.0 })
    {
        auto settings = shift (semitones, 0.0, ratio);
        settings.quality = quality;
        const auto clicked = run (click, settings);
        // Places scale with the ratio and not with the shift. At ratio 0.5 the click is due at
        // 1102.5, rounded to 1103, and the length is 3307.5, rounded to 3308. Onset and frames
        // start at -1, so a failed render misses both expectations instead of passing unseen.
        auto& m = measures.emplace_back (AttackMeasure { semitones, ratio, quality, -1, std::llround (2205 * ratio), -1,
                                                         std::llround (6615 * ratio) });

        if (clicked.code == Code::OK)
        {
            m.onset = onsetOf (clicked.channels[0]);
            m.frames = (std::int64_t) clicked.channels[0].size();
        }
    }

    return measures;
}
} // namespace

TEST (PitchTimeProcessor, AttacksStayInPlaceAtEveryShiftRatioAndQuality)
{
    // One worker per ratio and quality keeps the table quick.
    std::vector<std::future<std::vector<AttackMeasure>>> work;

    // Nine workers of eight shifts each, 72 renders in all. std::launch::async makes them run on
    // threads of their own, so processPitchTime has to stand being called from several at once.
    for (const auto quality : { 0, 1, 2 })
        for (const auto ratio : { 0.5, 1.0, 2.0 })
            work.push_back (std::async (std::launch::async, measureAttacks, ratio, quality));

    for (auto& w : work)
    {
        // get() waits for the worker and rethrows anything it threw. It may be called once per
        // future, and the loop keeps the returned vector alive.
        for (const auto& m : w.get())
        {
            SCOPED_TRACE (juce::String (m.semitones) + " st, ratio " + juce::String (m.ratio) + ", quality " + juce::String (m.quality));
            EXPECT_EQ (m.frames, m.expectedFrames);
            // The tolerance is 1 ms of output time whatever the ratio; it does not widen with a
            // stretch.
            EXPECT_NEAR ((double) m.onset, (double) m.expectedOnset, 44.1); // 1 ms
        }
    }
}

TEST (PitchTimeProcessor, StereoRendersAlignBothChannels)
{
    const auto r = run (clickSource (2), shift (-12.0));
    ASSERT_EQ (r.code, Code::OK) << r.message;

    // With ratio 1.0 the click belongs where it was, an octave down or not. Each channel is held
    // to that place, so the two can differ by 2 ms at the most.
    for (const auto& channel : r.channels)
        EXPECT_NEAR ((double) onsetOf (channel), 2205.0, 44.1);
}

TEST (PitchTimeProcessor, SameInputAndSeedGiveTheSameRender)
{
    // The settings the stretcher cannot honour (seed, tonality limit) must not make renders drift either.
    const auto source = sineSource (330.0, 48000, 24000, 2);

    for (const auto quality : { 0, 1, 2 })
    {
        SCOPED_TRACE (quality);
        auto settings = shift (5.0, 12.0, 1.25);
        settings.quality = quality;
        settings.tonalityLimitHz = 8000.0;
        const auto a = run (source, settings);
        const auto b = run (source, settings);
        // Two refused renders would both have empty channels and compare equal, so success is
        // required first. The comparison after it is exact, sample by sample, without a tolerance.
        ASSERT_EQ (a.code, Code::OK);
        EXPECT_EQ (a.channels, b.channels);
    }
}

TEST (PitchTimeProcessor, ReportsProgressUpToCompletion)
{
    std::vector<double> seen;
    PitchTimeCallbacks callbacks;
    // The callback writes into seen by reference, so the list has to outlive the render.
    callbacks.progress = [&seen] (double p)
    { seen.push_back (p); };
    const auto r = processPitchTime (sineSource (220.0, 44100, 4 * 44100), shift (2.0), serviceLimits(), callbacks);
    ASSERT_EQ (r.code, Code::OK);
    ASSERT_GE (seen.size(), 4u); // four one-second pieces, then the end
    // Sorted order allows a value to repeat but not to fall back.
    EXPECT_TRUE (std::is_sorted (seen.begin(), seen.end()));
    EXPECT_EQ (seen.back(), 1.0);
    // A finished render reports its time, where a refused one reports exactly 0.
    EXPECT_GT (r.elapsedMs, 0.0);
}

TEST (PitchTimeProcessor, CodeNamesAreTheShownTexts)
{
    // The function takes a plain int, so numbers outside the codes can reach it. 17 and -1, just
    // past either end, must give a text rather than read beyond the names.
    EXPECT_STREQ (pitchTimeResultCodeName (0), "OK");
    EXPECT_STREQ (pitchTimeResultCodeName (9), "SETTING_OUT_OF_RANGE");
    EXPECT_STREQ (pitchTimeResultCodeName (16), "PROCESSOR_NONFINITE");
    EXPECT_STREQ (pitchTimeResultCodeName (17), "UNKNOWN");
    EXPECT_STREQ (pitchTimeResultCodeName (-1), "UNKNOWN");
}
