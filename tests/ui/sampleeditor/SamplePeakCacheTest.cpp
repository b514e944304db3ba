// The peak cache: level sizes and the nearest-level rule in one table,
// bucket contents (mono, stereo, values that are not numbers), zero-crossing
// snapping by the tolerance, only the newest of two quick requests stored,
// a request for nothing letting the sample go, and destruction mid-build
// returning at once.
#include "ui/sampleeditor/SamplePeakCache.h"

#include "engine/samples/SampleAsset.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Sampling::SampleAsset;
using OMBRIX::Testing::GuiHarness;

// Sets numChannels and lengthSamples to the size the buffer really has, so a sample made here is
// consistent unless a test spoils it afterwards, as AnUndrawableSampleStoresNothing does. The
// callback runs one whole channel at a time, with the index rising from 0.
std::shared_ptr<SampleAsset> makeSample (int channels, int length, const std::function<float (int channel, int index)>& value)
{
    auto s = std::make_shared<SampleAsset>();
    s->buffer.setSize (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            s->buffer.setSample (c, i, value (c, i));
    s->numChannels = channels;
    s->lengthSamples = length;
    s->sampleRate = 48000.0;
    return s;
}

// The second channel runs one radian ahead of the first, so the two never hold the same curve.
std::shared_ptr<SampleAsset> sine (int length, int channels = 1)
{
    return makeSample (channels, length, [] (int c, int i)
                       { return std::sin ((float) i * 0.01f + (float) c); });
}

// Building goes on after requestPeaks returns, so this keeps the message loop turning until the
// cache reports itself ready. A false result means the wait ran out, which is why callers assert
// on it.
bool waitUntilReady (SamplePeakCache& cache)
{
    return GuiHarness::pumpUntil ([&cache]
                                  { return cache.isReady(); });
}

// Starts from an empty vector, so the size returned is the number of buckets copyLevel delivered,
// and 0 when the cache has nothing stored.
size_t levelSize (const SamplePeakCache& cache, int wanted)
{
    std::vector<PeakBucket> out;
    cache.copyLevel (wanted, out);
    return out.size();
}

TEST (SamplePeakCache, LevelsAndTheNearestLevelToAWantedCount)
{
    // Levels double from 256 to 8192, and a sample shorter than 8192 ends in a level of one bucket
    // per sample. Nearness is plain distance: for 280, level 300 is 20 away and 256 is 24 away. A
    // tie goes up, so 384, 128 from both 256 and 512, gives 512. The last two rows sit either side
    // of 3072, the midpoint of 2048 and 4096. Zero and negative requests get the smallest level.
    const struct
    {
        int length, wanted;
        size_t got;
    } cases[] = {
        { 300, 256, 256 },
        { 300, 280, 300 },
        { 300, 0, 256 },
        { 300, 8192, 300 },
        { 100, 256, 100 },
        { 20000, 384, 512 },
        { 20000, 9000, 8192 },
        { 20000, -5, 256 },
        { 20000, 3000, 2048 },
        { 20000, 3073, 4096 },
    };
    for (const auto& c : cases)
    {
        // Each row needs a cache of its own, or the check for an empty one would see the peaks of
        // the row before.
        SamplePeakCache cache;
        EXPECT_EQ (levelSize (cache, c.wanted), 0u); // nothing stored yet
        cache.requestPeaks (sine (c.length));
        ASSERT_TRUE (waitUntilReady (cache)) << c.length;
        EXPECT_EQ (levelSize (cache, c.wanted), c.got) << c.length << " " << c.wanted;
    }
}

TEST (SamplePeakCache, BucketsHoldBothChannelsAndSkipValuesThatAreNotNumbers)
{
    // 8192 samples and more take the pairwise-merged path; fewer the direct one: both must agree with
    // a plain scan of each bucket.
    for (const int length : { 5000, 40000 })
    {
        // The second channel is the negative of the first, so its minimum must be the first one's
        // maximum with the sign turned. That lets one scan of channel 0 check both.
        auto s = makeSample (2, length, [] (int c, int i)
                             { return i == 7 ? std::nanf ("") : (c == 0 ? 1.0f : -1.0f) * std::sin ((float) i * 0.003f); });
        SamplePeakCache cache;
        cache.requestPeaks (s);
        ASSERT_TRUE (waitUntilReady (cache));
        for (const int wanted : { 256, 2048 })
        {
            std::vector<PeakBucket> out;
            cache.copyLevel (wanted, out);
            const auto count = (int) out.size();
            // The odd stride spreads the checks over even and odd buckets: 256 buckets are tested
            // at seven places, 0, 37, 74 and so on up to 222.
            for (int i = 0; i < count; i += 37)
            {
                // Bounds are rounded down and the end is exclusive, so neighbouring buckets share
                // an edge and no sample is missed or counted twice. With 5000 samples in 256
                // buckets, bucket 0 covers 0 to 18 and bucket 1 covers 19 to 38.
                const auto first = (std::int64_t) i * length / count, last = (std::int64_t) (i + 1) * length / count;
                // Both starting values lie outside the sine's range of -1 to 1, so the first
                // number scanned replaces them.
                float lo = 10, hi = -10;
                for (auto k = first; k < last; ++k)
                    if (k != 7)
                    {
                        lo = std::min (lo, s->buffer.getSample (0, (int) k));
                        hi = std::max (hi, s->buffer.getSample (0, (int) k));
                    }
                EXPECT_FLOAT_EQ (out[(size_t) i].min0, lo) << length << " " << i;
                EXPECT_FLOAT_EQ (out[(size_t) i].max0, hi) << length << " " << i;
                EXPECT_FLOAT_EQ (out[(size_t) i].min1, -hi) << length << " " << i;
            }
        }
    }

    // A mono sample repeats its channel; a bucket of nothing but NaN reads as zeros.
    auto mono = makeSample (1, 100, [] (int, int i)
                            { return i == 3 ? std::nanf ("") : 0.5f; });
    SamplePeakCache cache;
    cache.requestPeaks (mono);
    ASSERT_TRUE (waitUntilReady (cache));
    std::vector<PeakBucket> out;
    // Asking for 100 buckets of a 100-sample sound gives one bucket per sample, which leaves the
    // NaN at index 3 alone in its bucket.
    cache.copyLevel (100, out);
    ASSERT_EQ (out.size(), 100u);
    EXPECT_EQ (out[0].max1, 0.5f);
    EXPECT_EQ (out[3].min0, 0.0f);
    EXPECT_EQ (out[3].max0, 0.0f);
}

TEST (SamplePeakCache, SnapsToTheNearestCrossingWithinTheTolerance)
{
    // +1, then -1 from 100, then +1 from 200: crossings at 100 and 200.
    auto steps = makeSample (2, 300, [] (int, int i)
                             { return i < 100 || i >= 200 ? 1.0f : -1.0f; });
    SamplePeakCache cache;
    EXPECT_EQ (cache.snapToZeroCrossing (150, 50), 150); // nothing stored: unchanged
    cache.requestPeaks (steps);
    ASSERT_TRUE (waitUntilReady (cache));
    // The tolerance is inclusive, and a tie goes to the later crossing: 150 is 50 from both, so it
    // moves to 200 at tolerance 50 and stays put at 49. Positions are first brought into the
    // sample: 999 becomes 299, with no crossing within 5, and -4 becomes 0, from where 100 is in
    // reach.
    const struct
    {
        std::int64_t position;
        int tolerance;
        std::int64_t snapped;
    } cases[] = { { 150, 50, 200 }, { 150, 49, 150 }, { 120, 50, 100 }, { 140, 10, 140 }, { 999, 5, 299 }, { -4, 200, 100 }, { 150, 0, 150 } };
    for (const auto& c : cases)
        EXPECT_EQ (cache.snapToZeroCrossing (c.position, c.tolerance), c.snapped) << c.position << " " << c.tolerance;

    // A sample that never reaches zero has index 0 as its only crossing; one of zeros crosses everywhere.
    SamplePeakCache never, zeros;
    never.requestPeaks (makeSample (1, 500, [] (int, int)
                                    { return 0.3f; }));
    zeros.requestPeaks (makeSample (1, 500, [] (int, int)
                                    { return 0.0f; }));
    ASSERT_TRUE (waitUntilReady (never));
    ASSERT_TRUE (waitUntilReady (zeros));
    EXPECT_EQ (never.snapToZeroCrossing (40, 48), 0);
    EXPECT_EQ (never.snapToZeroCrossing (300, 48), 300);
    EXPECT_EQ (zeros.snapToZeroCrossing (300, 48), 300);
}

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

TEST (SamplePeakCache, OnlyTheNewestRequestIsStoredAndNothingLetsTheSampleGo)
{
    SamplePeakCache cache;
    ChangeCounter counter;
    cache.addChangeListener (&counter);

    auto big = sine (4'000'000, 2);
    // Taken before the move, after which the test holds no strong reference: expiry then proves
    // that the cache and its build have let go.
    std::weak_ptr<SampleAsset> bigAlive = big;
    cache.requestPeaks (std::move (big));
    cache.requestPeaks (sine (300));
    ASSERT_TRUE (waitUntilReady (cache));
    // The count tells whose peaks were stored: the four-million-sample sound would give 8192
    // buckets here, the short one gives 300.
    EXPECT_EQ (levelSize (cache, 8192), 300u);
    EXPECT_EQ (cache.getSampleCount(), 300);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&bigAlive]
                                        { return bigAlive.expired(); }));

    // A request for nothing empties the cache and holds no audio.
    auto small = sine (1000);
    std::weak_ptr<SampleAsset> smallAlive = small;
    cache.requestPeaks (std::move (small));
    ASSERT_TRUE (waitUntilReady (cache));
    cache.requestPeaks (nullptr);
    // Checked without pumping: a null request must have emptied the cache and released the audio
    // by the time it returns.
    EXPECT_FALSE (cache.isReady());
    EXPECT_EQ (levelSize (cache, 256), 0u);
    EXPECT_TRUE (smallAlive.expired());
    EXPECT_EQ (cache.snapToZeroCrossing (77, 48), 77);
    // Gives posted change messages a turn of the loop. Only a lower bound is checked, since JUCE
    // may merge several messages into one callback.
    GuiHarness::pump (50);
    EXPECT_GE (counter.changes, 1);
    cache.removeChangeListener (&counter);
}

TEST (SamplePeakCache, AnUndrawableSampleStoresNothing)
{
    auto wrongLength = sine (500);
    // The buffer still holds 500 samples, so the stated length and the real one now disagree.
    wrongLength->lengthSamples = 400;
    auto threeChannels = makeSample (3, 500, [] (int, int)
                                     { return 0.1f; });
    for (auto& s : { wrongLength, threeChannels })
    {
        SamplePeakCache cache;
        cache.requestPeaks (s);
        // A result that must not come cannot be polled for, so the test waits a fixed time
        // instead.
        GuiHarness::pump (100);
        EXPECT_FALSE (cache.isReady());
        EXPECT_EQ (levelSize (cache, 256), 0u);
    }
}

TEST (SamplePeakCache, DestructionMidBuildReturnsPromptly)
{
    // The test keeps its own reference, so freeing the audio does not fall inside the timed reset.
    auto big = sine (10'000'000, 2);
    auto cache = std::make_unique<SamplePeakCache>();
    cache->requestPeaks (big);
    juce::Thread::sleep (5); // let the build start
    const auto start = juce::Time::getMillisecondCounterHiRes();
    cache.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0); // a build checks every 64 K samples
}
} // namespace
