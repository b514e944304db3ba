// Planning a pitch/time preparation: which plan an oscillator's sample and
// settings resolve to, the jobs of a plan and their cache keys, and the
// number texts of the status lines.
#include <gtest/gtest.h>

#include "engine/samples/PitchTimePlan.h"
#include "engine/samples/PitchTimeStretcher.h"

#include <limits>

using namespace OMBRIX::Sampling;

namespace
{
// The id serves as both asset id and content hash, and `lengthSamples` agrees with the buffer.
// Tests that need a mismatch change one field afterwards.
SampleAsset makeSample (int channels, double rate, int frames, const juce::String& id = "abc")
{
    SampleAsset s;
    s.assetId = id;
    s.contentHash = id;
    s.numChannels = channels;
    s.sampleRate = rate;
    s.lengthSamples = frames;
    s.buffer.setSize (channels, frames);
    s.buffer.clear();
    return s;
}

SampleTempoSettings keepLength()
{
    SampleTempoSettings t;
    t.keepLength = 1;
    return t;
}

// Provenance matters only together with beats in these tests: 1 with a beat count gives an exact
// frame target, while 2, the default here, leaves the plan with a ratio alone.
SampleTempoSettings fit (double sourceBpm, int beats = 0, int provenance = 2)
{
    SampleTempoSettings t;
    t.keepLength = 1;
    t.fitToProject = 1;
    t.sourceBpm = sourceBpm;
    t.sourceBeats = beats;
    t.tempoProvenance = provenance;
    return t;
}
} // namespace

TEST (PitchTimePlan, NothingIsPlannedWithoutAUsableSampleOrAMode)
{
    const auto mono = makeSample (1, 44100.0, 1000);
    auto three = makeSample (3, 44100.0, 1000);
    auto wrongLength = makeSample (1, 44100.0, 1000);
    // The buffer still holds 1000 frames, so the stated length and the audio disagree by one and
    // the sample is turned down.
    wrongLength.lengthSamples = 999;

    EXPECT_FALSE (resolvePitchTimePlan (nullptr, 60, 0.0, keepLength(), 120.0).resolved);
    EXPECT_FALSE (resolvePitchTimePlan (&three, 60, 0.0, keepLength(), 120.0).resolved);
    EXPECT_FALSE (resolvePitchTimePlan (&wrongLength, 60, 0.0, keepLength(), 120.0).resolved);
    const auto repitch = resolvePitchTimePlan (&mono, 60, 0.0, {}, 120.0);
    EXPECT_FALSE (repitch.resolved);
    // Default settings ask for no processing, which is not a failure: the plan is unresolved but
    // carries no message, unlike the missing tempos of Fit to Project.
    EXPECT_TRUE (repitch.error.isEmpty());
}

// Out-of-range input is brought into range, not refused: root 200 becomes 127, a NaN tuning
// becomes 0 cents and 250 cents becomes 100. The project tempo of 0 does no harm, since Keep
// Length alone doesn't need one.
TEST (PitchTimePlan, KeepLengthClampsTheRootAndTheTuning)
{
    auto sample = makeSample (2, 48000.0, 1000, "");
    sample.contentHash = "hash";
    const auto r = resolvePitchTimePlan (&sample, 200, std::numeric_limits<double>::quiet_NaN(), keepLength(), 0.0);
    ASSERT_TRUE (r.resolved);
    EXPECT_EQ (r.plan.sourceKey, "hash"); // no asset id: the content hash names the source
    EXPECT_EQ (r.plan.rootNote, 127);
    EXPECT_EQ (r.plan.rootCents, 0.0);
    EXPECT_EQ (r.plan.fitToProject, 0);
    EXPECT_EQ (resolvePitchTimePlan (&sample, -3, 250.0, keepLength(), 0.0).plan.rootCents, 100.0);
}

TEST (PitchTimePlan, FitToProjectNeedsBothTempos)
{
    const auto sample = makeSample (1, 44100.0, 1000);
    const auto noSource = resolvePitchTimePlan (&sample, 60, 0.0, fit (0.0), 120.0);
    EXPECT_FALSE (noSource.resolved);
    EXPECT_EQ (noSource.error, "Fit to Project needs a source tempo");

    // Zero, negative, NaN and infinite tempos all count as missing, so none of them can reach the
    // ratio's division.
    for (const auto project : { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL })
    {
        const auto r = resolvePitchTimePlan (&sample, 60, 0.0, fit (120.0), project);
        EXPECT_FALSE (r.resolved);
        EXPECT_EQ (r.error, "Fit to Project needs a project tempo");
    }
}

TEST (PitchTimePlan, TemposMatchWithinAHundredthAtSingleHalfAndDoubleTime)
{
    const auto sample = makeSample (1, 44100.0, 1000);
    // Against a source of 120 the project may sit near 60, 120 or 240. 240.009 is within 0.01 of
    // double time and matches; 240.02 is not and gets a real stretch.
    const std::pair<double, bool> cases[] = { { 120.0, true }, { 120.009, true }, { 119.991, true }, { 120.02, false }, { 60.0, true }, { 60.005, true }, { 60.02, false }, { 240.0, true }, { 240.009, true }, { 240.02, false }, { 120.005, true }, { 90.0, false } };

    for (const auto& [project, matches] : cases)
    {
        SCOPED_TRACE (project);
        const auto r = resolvePitchTimePlan (&sample, 60, 0.0, fit (120.0), project);
        ASSERT_TRUE (r.resolved);
        EXPECT_EQ (r.plan.projectBpm, project);
        // A match needs both values: ratio 1 and -1, which stands for no exact frame target. The
        // plan still reports the project tempo as given, not snapped to the source's.
        EXPECT_EQ (r.plan.timeRatio == 1.0 && r.plan.targetFrames == -1, matches);

        if (! matches)
        {
            EXPECT_DOUBLE_EQ (r.plan.timeRatio, 120.0 / project);
        }
    }
}

TEST (PitchTimePlan, GridTempoWithBeatsGivesExactTargetFrames)
{
    const auto sample = makeSample (2, 48000.0, 200000);
    const auto grid = resolvePitchTimePlan (&sample, 60, 0.0, fit (100.0, 8, 1), 120.0);
    // Eight beats at 120 BPM last 4 s, which is 192000 frames at 48 kHz. The count comes from the
    // beats and not from the sample's length: 200000 frames times 100/120 would give about 166667.
    EXPECT_EQ (grid.plan.targetFrames, 192000);
    EXPECT_DOUBLE_EQ (grid.plan.timeRatio, 100.0 / 120.0);

    const auto jobs = buildNoteJobs (grid.plan, sample);
    ASSERT_EQ (jobs.size(), 1u);
    EXPECT_EQ (jobs[0].targetFrames, 192000);
    EXPECT_EQ (renderFramesOf (jobs[0], sample), 192000);

    // The same eight beats with provenance 2 are not used for a frame count; only the ratio 90/120
    // = 0.75 remains.
    const auto estimated = resolvePitchTimePlan (&sample, 60, 0.0, fit (90.0, 8, 2), 120.0);
    EXPECT_EQ (estimated.plan.targetFrames, -1);
    EXPECT_DOUBLE_EQ (estimated.plan.timeRatio, 0.75);
}

TEST (PitchTimePlan, KeepLengthJobsSpanAnOctaveEachSideWithinTheMidiRange)
{
    struct Case
    {
        int root;
        double cents;
        size_t count;
        int first, last, passthroughs;
    };

    // Root 60 spans 48 to 72, 25 notes. Root 5 would start at -7 and is cut to 0 to 17, 18 notes;
    // root 120 would end at 132 and is cut to 108 to 127, 20 notes. With 30 cents of tuning even
    // the root needs correcting, so no job passes the source through.
    const Case cases[] = { { 60, 0.0, 25, 48, 72, 1 }, { 5, 0.0, 18, 0, 17, 1 }, { 120, 0.0, 20, 108, 127, 1 }, { 60, 30.0, 25, 48, 72, 0 } };
    const auto sample = makeSample (1, 44100.0, 1000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.root);
        const auto plan = resolvePitchTimePlan (&sample, c.root, c.cents, keepLength(), 0.0).plan;
        const auto jobs = buildNoteJobs (plan, sample);
        ASSERT_EQ (jobs.size(), c.count);
        EXPECT_EQ (jobs.front().note, c.first);
        EXPECT_EQ (jobs.back().note, c.last);
        int passthroughs = 0;

        for (const auto& job : jobs)
        {
            EXPECT_EQ (job.semitones, (double) (job.note - c.root));
            // The sign is reversed because the job cancels the root's tuning: a sample 30 cents
            // sharp is rendered 30 cents down, on every note.
            EXPECT_EQ (job.cents, -c.cents);
            passthroughs += job.passthrough ? 1 : 0;
        }

        EXPECT_EQ (passthroughs, c.passthroughs);
    }
}

// Two jobs with the same key share one render, so each setting that changes the sound has to
// appear in it. The stretcher's version is part of the key too, so renders made by a different
// version don't match.
TEST (PitchTimePlan, CacheKeysNameEverySettingAndTheStretcher)
{
    const auto sample = makeSample (1, 44100.0, 1000);
    PitchTimeNoteJob job;
    job.semitones = 7.0;
    job.cents = -30.0;
    EXPECT_EQ (makeRenderCacheKey (job, sample),
               "abc|st=7.000000|c=-30.000000|T=1.000000000|F=-1|sr=44100.000|q=default|" + PitchTimeStretcher::versionText());

    job.semitones = 0.0;
    // Negative zero must print as plain zero, or two equal jobs would get different keys.
    job.cents = -0.0;
    job.timeRatio = 0.75;
    job.targetFrames = 192000;
    EXPECT_EQ (makeRenderCacheKey (job, sample),
               "abc|st=0.000000|c=0.000000|T=0.750000000|F=192000|sr=44100.000|q=default|" + PitchTimeStretcher::versionText());

    // A passthrough job is the source itself, so its key drops the ratio and frame target still
    // set on the job.
    job.passthrough = true;
    EXPECT_EQ (makeRenderCacheKey (job, sample), "src|abc");
    EXPECT_TRUE (PitchTimeStretcher::versionText().contains ("rubberband@"));
}

// Tempos round to one decimal and lose a trailing zero, so 99.996 reads 100. MiB figures round up,
// so one byte over 1 MiB reads 2 MiB. Silence reads -100 dB instead of minus infinity.
TEST (PitchTimePlan, NumberTextsOfTheStatusLines)
{
    EXPECT_EQ (bpmText (120.004), "120");
    EXPECT_EQ (bpmText (120.5), "120.5");
    EXPECT_EQ (bpmText (99.996), "100");
    EXPECT_EQ (bpmText (87.26), "87.3");
    EXPECT_EQ (mibText (1048577), "2 MiB");
    EXPECT_EQ (mibText (1048576), "1 MiB");
    EXPECT_EQ (mibText (0), "0 MiB");
    EXPECT_EQ (fixedDecimals (-0.0000001, 6), "0.000000");
    EXPECT_EQ (fixedDecimals (-1.5, 3), "-1.500");
    EXPECT_EQ (decibelsOf (1.0f), 0.0f);
    EXPECT_EQ (decibelsOf (0.0f), -100.0f);
}
