// The filter response worker and its computer: the three measured curves,
// the link markers, the rate-dependent measurement setup, the four-slot rings
// that keep only the newest request, and a thread that stops cooperatively.
#include <gtest/gtest.h>

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterMagnitudeDisplay.h"
#include "support/AllocationGuard.h"
#include "ui/filters/FilterResponseComputer.h"
#include "ui/filters/FilterResponseWorker.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using OMBRIX::UI::FilterResponseComputer;
using OMBRIX::UI::FilterResponseRequest;
using OMBRIX::UI::FilterResponseResult;

// Both slots get type 0, but filter 2 sits two octaves higher (500 Hz gives 2000 Hz), so their
// curves differ and a swapped slot shows up. The serial 7 is a marker that a test can look for in
// the result.
FilterResponseRequest lowPassAt (float cutoffHz)
{
    FilterResponseRequest request;
    request.type1 = 0;
    request.type2 = 0;
    request.cutoff1 = cutoffHz;
    request.cutoff2 = cutoffHz * 4.0f;
    request.resonance1 = 0.3f;
    request.serial = 7;
    return request;
}

// Returns the largest gap in dB at one point rather than an average, so a single stray point is
// enough to fail a comparison.
float maxDifference (const std::array<float, FilterResponseResult::kNumPoints>& a,
                     const std::array<float, FilterResponseResult::kNumPoints>& b)
{
    float worst = 0.0f;
    for (size_t k = 0; k < a.size(); ++k)
        worst = std::max (worst, std::abs (a[k] - b[k]));
    return worst;
}
} // namespace

TEST (FilterResponseComputer, MeasurementSetupFollowsTheRate)
{
    struct Case
    {
        double rate;
        int settling;
        double top;
    };

    // The expected numbers fit a settling time of 50 ms held between 512 and 4096 samples: 44100
    // gives 2205, 8000 would give 400 and is raised to 512, 192000 would give 9600 and is cut to
    // 4096. The top fits 0.4975 of the rate, at most 20 kHz: 32000 gives 15920.
    const Case cases[] = {
        { 44100.0, 2205, 20000.0 },
        { 32000.0, 1600, 15920.0 },
        { 8000.0, 512, 3980.0 },
        { 192000.0, 4096, 20000.0 },
        { 2000.0, 512, 3980.0 }, // measured at 8 kHz
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FilterResponseComputer::getSettlingLength (c.rate), c.settling) << c.rate;
        EXPECT_NEAR (FilterResponseComputer::getTopFrequency (c.rate), c.top, 1.0e-6) << c.rate;
        // The first and last of the 256 points must land on the ends of the range, 20 Hz and the
        // top for that rate, whichever rate is asked for.
        EXPECT_NEAR (FilterResponseComputer::getPointFrequency (0, c.rate), 20.0, 1.0e-9) << c.rate;
        EXPECT_NEAR (FilterResponseComputer::getPointFrequency (255, c.rate), c.top, 1.0e-6) << c.rate;
    }
}

TEST (FilterResponseComputer, MarkersFollowTheLinkRule)
{
    struct Case
    {
        const char* name;
        bool link;
        int type1, type2;
        float cutoff1, cutoff2, marker1, marker2;
    };

    // With the link on, cutoff 2 is read as a control position on a log scale from 20 Hz to 20
    // kHz. In the band rows it is a spread of up to five octaves each way: 1000 / 32 is 31.25, and
    // 1000 * 32 is held at 20000. In the offset rows it moves marker 2 by up to four octaves
    // around cutoff 1: 1000 / 16 is 62.5 and 1000 * 16 is 16000. The middle, 632.456, is the
    // square root of 20 * 20000 and shifts nothing.
    const Case cases[] = {
        { "unlinked, clamped", false, 0, 0, 5.0f, 30000.0f, 20.0f, 20000.0f },
        { "band form, no spread", true, 0, 2, 1000.0f, 20.0f, 1000.0f, 1000.0f },
        { "band form, full spread", true, 1, 2, 1000.0f, 20000.0f, 20000.0f, 31.25f },
        { "offset form, lowest", true, 0, 0, 1000.0f, 20.0f, 1000.0f, 62.5f },
        { "offset form, highest", true, 3, 2, 1000.0f, 20000.0f, 1000.0f, 16000.0f },
        { "offset form, middle", true, 0, 5, 1000.0f, 632.456f, 1000.0f, 1000.0f },
    };

    for (const auto& c : cases)
    {
        FilterResponseRequest request;
        request.link = c.link;
        request.type1 = c.type1;
        request.type2 = c.type2;
        request.cutoff1 = c.cutoff1;
        request.cutoff2 = c.cutoff2;
        const auto [marker1, marker2] = FilterResponseComputer::computeMarkers (request);
        // The tolerance is a thousandth of the expected marker, 1 Hz at 1000 Hz but about 0.03 Hz
        // at 31.25 Hz, which suits a log frequency axis.
        EXPECT_NEAR (marker1, c.marker1, c.marker1 * 1.0e-3f) << c.name;
        EXPECT_NEAR (marker2, c.marker2, c.marker2 * 1.0e-3f) << c.name;
    }
}

// Curves 0 and 1 are the two filters and curve 2 is the routed section, so a routing that passes
// one filter alone must make curve 2 coincide with that filter's curve.
TEST (FilterResponseComputer, CurvesShowEachFilterAndTheRoutedSection)
{
    FilterResponseComputer computer;
    FilterResponseResult result;

    // Serial with balance 0 passes only filter 1; parallel with balance 1 only filter 2.
    auto request = lowPassAt (500.0f);
    request.routing = 0;
    request.balance = 0.0f;
    computer.compute (request, result);
    EXPECT_LT (maxDifference (result.curves[2], result.curves[0]), 0.01f);
    EXPECT_EQ (result.serial, 7);

    request.routing = 1;
    request.balance = 1.0f;
    // The same result object is filled again; the checks on filter 1 below read this second
    // computation, in which routing and balance changed but filter 1 did not.
    computer.compute (request, result);
    EXPECT_LT (maxDifference (result.curves[2], result.curves[1]), 0.01f);

    // A low-pass at 500 Hz: flat well below, far down near the top, clamped to the range.
    const auto& filter1 = result.curves[0];
    EXPECT_NEAR (filter1[0], 0.0f, 1.5f);
    EXPECT_LT (filter1[255], -40.0f);
    EXPECT_LT (filter1[255], filter1[128]);

    // A NaN fails both comparisons, so this loop also catches a measurement that broke down, which
    // maxDifference could pass over.
    for (const auto& curve : result.curves)
        for (auto db : curve)
            ASSERT_TRUE (db >= FilterResponseResult::kMinDb && db <= FilterResponseResult::kMaxDb);

    // A steep low-pass at its lowest cutoff reads the floor at the top.
    auto closed = lowPassAt (20.0f);
    computer.compute (closed, result);
    // Exact equality is right here: the curve is clamped, so a level below the range becomes the
    // constant itself.
    EXPECT_EQ (result.curves[0][255], FilterResponseResult::kMinDb);
}

TEST (FilterResponseComputer, EachFilterIsDrawnAsTheDisplayQueryAnswersIt)
{
    // The Synth page's display and this graph answer for the same filter two ways (one from each
    // model's transfer function, one by measuring the voice's section): they must agree at every
    // point from 20 Hz to 20 kHz, for each slot, or one of them is not telling the truth. The
    // ladder's drive stage lies in front of its model, in the section; the comb's notches are
    // narrower than an 8192-point transform's bins, and at a low pitch it rings for longer.
    constexpr double rate = 48000.0;
    // Half a decibel is the largest gap allowed at one point, not a mean over the curve.
    constexpr float toleranceDb = 0.5f;
    struct Setting
    {
        float cutoffHz, resonance, drive;
        int character;
    };
    // Every type runs with three cutoffs and two resonances and no drive; the ladder adds eight
    // more cases, four characters at two drive amounts.
    std::vector<std::pair<int, Setting>> cases;
    for (int type = 0; type < OMBRIXFilters::kNumFilterTypes; ++type)
        for (const auto cutoff : { 180.0f, 1500.0f, 7000.0f })
            for (const auto resonance : { 0.2f, 0.7f })
                cases.push_back ({ type, { cutoff, resonance, 0.0f, 0 } });
    for (int character = 0; character < 4; ++character) // the ladder's drive stage, through each shaper
        for (const auto drive : { 0.3f, 1.0f })
            cases.push_back ({ OMBRIXFilters::lp24Ladder, { 900.0f, 0.5f, drive, character } });

    FilterResponseComputer computer;
    FilterResponseResult result;
    // Both answers are taken on the computer's own point grid, so index k means the same frequency
    // in each and nothing has to be interpolated.
    double frequencies[FilterResponseResult::kNumPoints];
    for (int k = 0; k < FilterResponseResult::kNumPoints; ++k)
        frequencies[k] = FilterResponseComputer::getPointFrequency (k, rate);
    // At 48 kHz the grid must reach the full 20 kHz, otherwise the comparison would silently cover
    // a shorter range.
    ASSERT_NEAR (frequencies[FilterResponseResult::kNumPoints - 1], 20000.0, 1.0e-6);

    for (const auto& [type, s] : cases)
    {
        FilterResponseRequest request;
        request.sampleRate = rate;
        // Both slots get identical settings, so one answer from the display query serves to check
        // curves 0 and 1.
        request.type1 = request.type2 = type;
        request.cutoff1 = request.cutoff2 = s.cutoffHz;
        request.resonance1 = request.resonance2 = s.resonance;
        request.drive1 = request.drive2 = s.drive;
        request.character1 = request.character2 = s.character;
        computer.compute (request, result);

        OMBRIXFilters::FilterDisplaySettings settings { type, s.cutoffHz, s.resonance, s.drive, s.character };
        double magnitudes[FilterResponseResult::kNumPoints];
        OMBRIXFilters::computeFilterMagnitudes (settings, frequencies, FilterResponseResult::kNumPoints, 0.0f, rate, magnitudes);

        for (int slot = 0; slot < 2; ++slot)
        {
            float worst = 0.0f;
            int worstAt = 0;
            for (int k = 0; k < FilterResponseResult::kNumPoints; ++k)
            {
                // The query returns linear magnitudes while the curves are clamped decibels, so
                // the answer gets the same treatment. The lower bound of 1e-12 stands for -240 dB
                // and keeps a zero magnitude away from the logarithm.
                const auto answered = juce::jlimit (FilterResponseResult::kMinDb, FilterResponseResult::kMaxDb,
                                                    (float) (20.0 * std::log10 (juce::jmax (magnitudes[k], 1.0e-12))));
                const auto error = std::abs (result.curves[(size_t) slot][(size_t) k] - answered);
                if (error > worst)
                {
                    worst = error;
                    worstAt = k;
                }
            }
            // One check per slot reports the worst point instead of up to 256 failures. The answer
            // in the message is not clamped, so it can lie outside the range that was compared.
            EXPECT_LE (worst, toleranceDb) << "type " << type << " in slot " << slot + 1 << ", cutoff " << s.cutoffHz << " Hz, resonance "
                                           << s.resonance << ", drive " << s.drive << ", character " << s.character << ": drawn "
                                           << result.curves[(size_t) slot][(size_t) worstAt] << " dB, answered "
                                           << 20.0 * std::log10 (magnitudes[worstAt]) << " dB at " << frequencies[worstAt] << " Hz";
        }
    }
}

TEST (FilterResponseComputer, AllocatesNothingOncePreparedForTheRate)
{
    FilterResponseComputer computer;
    FilterResponseResult result;
    auto request = lowPassAt (800.0f);
    // The first computation may allocate while it prepares; the counter is created after it, so it
    // sees the second one alone.
    computer.compute (request, result);

    OMBRIX::Testing::ScopedAllocationCounter counter;
    // New types, a new cutoff and the link must all work within the storage already there, since
    // the sample rate stays the same.
    request.type1 = 7;
    request.type2 = 10;
    request.cutoff1 = 3000.0f;
    request.link = true;
    computer.compute (request, result);
    EXPECT_EQ (counter.count(), 0);
}

// With four slots, one stays free so that full and empty can be told apart, which is why the
// fourth push is refused and the first three stay.
TEST (FilterResponseRing, HoldsThreeAndHandsOutTheNewest)
{
    OMBRIX::UI::FilterResponseRing<int> ring;
    int out = -1;
    EXPECT_FALSE (ring.popNewest (out));
    EXPECT_EQ (out, -1) << "an empty ring leaves its argument alone";

    EXPECT_TRUE (ring.push (1));
    EXPECT_TRUE (ring.push (2));
    EXPECT_TRUE (ring.push (3));
    EXPECT_FALSE (ring.push (4)) << "a fourth would make the ring look empty";

    // Taking the newest also drops the older ones: 3 comes out, and 1 and 2 are no longer pending.
    EXPECT_TRUE (ring.popNewest (out));
    EXPECT_EQ (out, 3);
    EXPECT_FALSE (ring.hasPending());

    EXPECT_TRUE (ring.push (5));
    ring.discardPending();
    EXPECT_FALSE (ring.popNewest (out));
    // Discarding leaves nothing to pop, so the argument still holds the 3 from the earlier pop.
    EXPECT_EQ (out, 3);
}

TEST (FilterResponseWorker, AnswersTheNewestRequestAndStopsCooperatively)
{
    auto worker = std::make_unique<OMBRIX::UI::FilterResponseWorker>();
    EXPECT_EQ (worker->getThreadName(), "OMBRIX Filter Core Response");

    int pushed = 0;
    std::int64_t lastAccepted = 0;
    for (std::int64_t serial = 1; serial <= 12; ++serial)
    {
        auto request = lowPassAt (100.0f * (float) serial);
        request.serial = serial;
        // A push can be refused when the worker has not caught up, so the test waits for the last
        // accepted serial, which need not be 12.
        if (worker->pushRequest (request))
        {
            ++pushed;
            lastAccepted = serial;
        }
    }

    FilterResponseResult result;
    // Polls up to 1000 times with 2 ms pauses, so a slow machine gets at least about two seconds
    // before the check below fails.
    for (int attempt = 0; attempt < 1000 && result.serial != lastAccepted; ++attempt)
    {
        worker->popResults (result);
        juce::Thread::sleep (2);
    }

    EXPECT_EQ (result.serial, lastAccepted);
    EXPECT_LE (worker->getNumComputed(), pushed) << "stale requests are skipped, never computed twice";

    // A fresh request goes in just before the worker is destroyed, so the shutdown is timed with
    // work at hand; reset() returns after the destructor has run.
    worker->pushRequest (lowPassAt (400.0f));
    const auto start = juce::Time::getMillisecondCounterHiRes();
    worker.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 200.0);
}
