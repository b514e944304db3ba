// The pitch/time preparation service end to end on its two threads: Keep
// Length and Fit to Project sets, refusals within the memory budget,
// failures that are not retried, the quiet period before a refit, A/B
// compare, and a sample replaced while it is being prepared.
#include <gtest/gtest.h>

#include "engine/samples/PitchTimePreparationService.h"

#include <chrono>
#include <cmath>
#include <thread>

using namespace OMBRIX::Sampling;

namespace
{
using State = PitchTimeState;

std::shared_ptr<const SampleAsset> makeSine (const juce::String& id, double seconds, int channels = 1, double rate = 44100.0)
{
    auto s = std::make_shared<SampleAsset>();
    const auto frames = (int) std::lround (seconds * rate);
    s->assetId = id;
    s->contentHash = id;
    s->displayName = id + ".wav";
    s->sampleRate = rate;
    s->numChannels = channels;
    s->lengthSamples = frames;
    s->buffer.setSize (channels, frames);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (c, i, 0.5f * (float) std::sin (2.0 * 3.14159265358979 * 220.0 * i / rate));

    s->peak = 0.5f;
    return s;
}

SampleTempoSettings keepLength (double rootCents = 0.0)
{
    SampleTempoSettings t;
    t.keepLength = 1;
    t.rootCents = rootCents;
    return t;
}

SampleTempoSettings fit (double sourceBpm)
{
    SampleTempoSettings t;
    t.keepLength = 1;
    t.fitToProject = 1;
    t.sourceBpm = sourceBpm;
    t.tempoProvenance = 2;
    return t;
}

class PitchTimeService : public ::testing::Test
{
protected:
    // What the processor's timer does for one oscillator on one tick.
    void feed (int index, std::shared_ptr<const SampleAsset> sample, const SampleTempoSettings& tempo, double projectBpm,
               int rootNote = 60, double nowMs = 0.0)
    {
        const juce::ScopedLock sl (service.getMutex());
        auto& o = service.getOscillator (index);
        o.sample = std::move (sample);
        o.rootNote = rootNote;
        o.rootCents = tempo.rootCents;
        o.tempo = tempo;
        o.projectBpm = projectBpm;
        service.updateOscillator (index, nowMs, false);
    }

    // Waits, generously, until the oscillator leaves Preparing.
    PitchTimeStatus settle (int index)
    {
        for (int i = 0; i < 12000; ++i)
        {
            const auto s = service.getStatus (index);

            if (s.state != State::Preparing)
                return s;

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        ADD_FAILURE() << "still preparing";
        return service.getStatus (index);
    }

    std::shared_ptr<const PitchTimePreparedSet> published (int index) { return service.getPublication (index).acquire(); }

    PitchTimePreparationService service;
};
} // namespace

TEST_F (PitchTimeService, KeepLengthAtRoot60RendersTwentyFourNotesAndPlaysTheSourceAtTheRoot)
{
    const auto sample = makeSine ("keep", 0.4);
    feed (0, sample, keepLength(), 120.0);
    const auto preparing = service.getStatus (0);
    EXPECT_EQ (preparing.state, State::Preparing);
    EXPECT_EQ (preparing.notesTotal, 25);
    EXPECT_GE (preparing.notesDone, 1); // the root is the source itself
    EXPECT_TRUE (preparing.text.startsWith (juce::String (juce::CharPointer_UTF8 ("Preparing keys\xe2\x80\xa6 "))));
    EXPECT_TRUE (preparing.text.endsWith ("/25"));

    const auto ready = settle (0);
    EXPECT_EQ (ready.state, State::Ready);
    EXPECT_EQ (ready.text, "Ready");
    EXPECT_EQ (ready.notesDone, 25);
    EXPECT_EQ (ready.lowNote, 48);
    EXPECT_EQ (ready.highNote, 72);
    EXPECT_EQ (ready.rootNote, 60);
    EXPECT_TRUE (ready.processedAvailable);

    const auto set = published (0);
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->lowNote, 48);
    EXPECT_EQ (set->highNote, 72);
    EXPECT_EQ (set->noteRenders[60], sample);
    EXPECT_EQ (set->rootRender, sample);
    EXPECT_EQ (set->sourceKey, "keep");

    {
        const juce::ScopedLock sl (service.getMutex());
        EXPECT_EQ (service.getNumCachedRenders(), 24);
        EXPECT_EQ (service.getWorkingBytes(), 0);
        EXPECT_LE (service.getPeakCommittedBytes(), PitchTimePreparationService::kMemoryBudgetBytes);
    }

    for (int note = 48; note <= 72; ++note)
    {
        ASSERT_NE (set->noteRenders[(size_t) note], nullptr) << note;
        EXPECT_EQ (set->noteRenders[(size_t) note]->lengthSamples, sample->lengthSamples) << note;
        EXPECT_EQ (set->noteRenders[(size_t) note]->sampleRate, sample->sampleRate);
    }

    EXPECT_EQ (set->noteRenders[47], nullptr);
    EXPECT_TRUE (set->noteRenders[61]->assetId.startsWith ("keep|st=1.000000|"));

    // What a voice plays: note 60 the source itself, note 61 its render as it is, note 80 the source repitched.
    EXPECT_EQ (choosePreparedSample (set.get(), sample.get(), 60).source, sample.get());
    const auto at61 = choosePreparedSample (set.get(), sample.get(), 61);
    EXPECT_EQ (at61.source, set->noteRenders[61].get());
    EXPECT_EQ (at61.preparedNote, 61.0);
    EXPECT_EQ (choosePreparedSample (set.get(), sample.get(), 80).preparedNote, -1.0);

    // The same inputs on the next tick change nothing.
    feed (0, sample, keepLength(), 120.0);
    EXPECT_EQ (published (0), set);
}

TEST_F (PitchTimeService, SwitchingBackReusesCachedRendersWithoutRendering)
{
    const auto sample = makeSine ("reuse", 0.3);
    feed (0, sample, keepLength(), 120.0);
    ASSERT_EQ (settle (0).state, State::Ready);

    feed (0, sample, {}, 120.0); // Repitch: the set is withdrawn
    EXPECT_EQ (service.getStatus (0).state, State::Off);
    EXPECT_EQ (published (0), nullptr);

    feed (0, sample, keepLength(), 120.0);
    const auto status = service.getStatus (0);
    EXPECT_EQ (status.state, State::Ready); // every render was still cached: ready at once
    EXPECT_NE (published (0), nullptr);
}

TEST_F (PitchTimeService, TooLongForKeepLengthIsRefusedAtOnce)
{
    // 24 renders of 20 s of stereo at 44.1 kHz need about 161 MiB, beyond the 128 MiB budget.
    feed (0, makeSine ("long", 20.0, 2), keepLength(), 120.0);
    const auto status = service.getStatus (0);
    EXPECT_EQ (status.state, State::TooLong);
    EXPECT_TRUE (status.text.startsWith ("Too long for Keep Length (needs ")) << status.text;
    EXPECT_TRUE (status.text.endsWith (", 128 MiB free)")) << status.text;
    EXPECT_GT (status.bytesNeeded, 24LL * 20 * 44100 * 2 * 4);
    EXPECT_EQ (status.bytesAvailable, PitchTimePreparationService::kMemoryBudgetBytes);
    EXPECT_FALSE (status.processedAvailable);
    EXPECT_EQ (published (0), nullptr);
}

TEST_F (PitchTimeService, WorkingMemoryOfRendersInFlightCountsAgainstTheBudget)
{
    // 14 s of stereo: the 24 renders alone (113 MiB) would fit, but not with two renders' working memory.
    feed (0, makeSine ("almost", 14.0, 2), keepLength(), 120.0);
    const auto status = service.getStatus (0);
    EXPECT_EQ (status.state, State::TooLong);
    EXPECT_LT (24LL * 14 * 44100 * 2 * 4, PitchTimePreparationService::kMemoryBudgetBytes);
}

TEST_F (PitchTimeService, MatchingTemposUnderFitToProjectPassTheSourceThrough)
{
    const auto sample = makeSine ("loop", 0.5);

    for (const auto project : { 120.0, 60.0, 240.0, 120.005 })
    {
        SCOPED_TRACE (project);
        feed (1, sample, fit (120.0), project);
        const auto status = service.getStatus (1);
        EXPECT_EQ (status.state, State::Ready);
        EXPECT_EQ (status.text, "Ready");
        EXPECT_EQ (status.timeRatio, 1.0);
        EXPECT_EQ (status.lowNote, 0);
        EXPECT_EQ (status.highNote, -1);
        const auto set = published (1);
        ASSERT_NE (set, nullptr);
        EXPECT_EQ (set->rootRender, sample);
        EXPECT_EQ (set->lowNote, 60);
        EXPECT_EQ (set->highNote, 60);
    }
}

TEST_F (PitchTimeService, FitToProjectStretchesToTheProjectTempo)
{
    const auto sample = makeSine ("groove", 1.0);
    feed (0, sample, fit (90.0), 120.0);
    EXPECT_EQ (service.getStatus (0).text, juce::String (juce::CharPointer_UTF8 ("Fitting to 120 BPM\xe2\x80\xa6")));
    const auto status = settle (0);
    ASSERT_EQ (status.state, State::Ready) << status.text;
    EXPECT_DOUBLE_EQ (status.timeRatio, 0.75);
    EXPECT_EQ (status.projectBpm, 120.0);
    const auto set = published (0);
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->rootRender->lengthSamples, 33075); // 44100 x 0.75, exactly
    EXPECT_EQ (set->noteRenders[60], nullptr);
}

TEST_F (PitchTimeService, MissingTemposMakeTheSettingInvalid)
{
    const auto sample = makeSine ("notempo", 0.2);
    feed (0, sample, fit (0.0), 120.0);
    EXPECT_EQ (service.getStatus (0).state, State::SettingInvalid);
    EXPECT_EQ (service.getStatus (0).text, "Fit to Project needs a source tempo");
    feed (0, sample, fit (120.0), 0.0);
    EXPECT_EQ (service.getStatus (0).text, "Fit to Project needs a project tempo");
    feed (0, nullptr, fit (120.0), 120.0);
    EXPECT_EQ (service.getStatus (0).state, State::Off);
    EXPECT_TRUE (service.getStatus (0).text.isEmpty());
}

TEST_F (PitchTimeService, AFailedRenderIsReportedAndNotRetriedUntilThePlanChanges)
{
    // 50 BPM fitted to 130 BPM is a ratio below 0.5.
    const auto sample = makeSine ("slow", 0.3);
    feed (0, sample, fit (50.0), 130.0);
    const auto failed = settle (0);
    EXPECT_EQ (failed.state, State::Failed);
    EXPECT_EQ (failed.text, "Pitch/time failed: SETTING_OUT_OF_RANGE (timeRatio out of range)");

    feed (0, sample, fit (50.0), 130.0);
    EXPECT_EQ (service.getStatus (0).state, State::Failed);

    {
        const juce::ScopedLock sl (service.getMutex());
        EXPECT_FALSE (service.getOscillator (0).preparing);
    }

    // After a new load of the sample the plan may be tried again.
    service.invalidateOscillator (1);
    feed (0, sample, fit (50.0), 130.0);
    EXPECT_EQ (settle (0).state, State::Failed);

    feed (0, sample, fit (50.0), 100.0); // a different plan: ratio exactly 0.5
    EXPECT_EQ (settle (0).state, State::Ready);
}

TEST_F (PitchTimeService, ATempoSweepRefitsOnceAfterItHasSettled)
{
    const auto sample = makeSine ("sweep", 0.5);
    feed (0, sample, fit (100.0), 120.0);
    ASSERT_EQ (settle (0).state, State::Ready);
    const auto first = published (0);

    // 120 to 128 BPM over two seconds of 60 Hz ticks: the fitted set plays on, nothing is prepared.
    double now = 1000.0;

    for (int tick = 0; tick <= 120; ++tick, now += 1000.0 / 60.0)
    {
        feed (0, sample, fit (100.0), 120.0 + 8.0 * tick / 120.0, 60, now);
        const juce::ScopedLock sl (service.getMutex());
        service.refitAfterQuietPeriod (now);
        ASSERT_FALSE (service.getOscillator (0).preparing) << tick;
        ASSERT_EQ (published (0), first);
    }

    // The tempo now holds at 128: just under 500 ms later still nothing, then one refit.
    const auto lastChange = now - 1000.0 / 60.0;

    for (; now < lastChange + 500.0; now += 1000.0 / 60.0)
    {
        feed (0, sample, fit (100.0), 128.0, 60, now);
        const juce::ScopedLock sl (service.getMutex());
        service.refitAfterQuietPeriod (now);
        ASSERT_FALSE (service.getOscillator (0).preparing);
    }

    {
        feed (0, sample, fit (100.0), 128.0, 60, now);
        const juce::ScopedLock sl (service.getMutex());
        service.refitAfterQuietPeriod (now);
        EXPECT_TRUE (service.getOscillator (0).preparing);
        EXPECT_TRUE (service.getOscillator (0).refit);
        EXPECT_TRUE (service.getStatus (0).processedAvailable); // the old set still plays
    }

    EXPECT_EQ (published (0), first);
    const auto refitted = settle (0);
    EXPECT_EQ (refitted.state, State::Ready);
    EXPECT_EQ (refitted.projectBpm, 128.0);
    EXPECT_NE (published (0), first);
    EXPECT_DOUBLE_EQ (published (0)->timeRatio, 100.0 / 128.0);
}

TEST_F (PitchTimeService, CompareOriginalWithdrawsTheSetAndBringsTheSameOneBack)
{
    const auto sample = makeSine ("ab", 0.5);
    feed (0, sample, fit (90.0), 120.0);
    ASSERT_EQ (settle (0).state, State::Ready);
    const auto set = published (0);

    const auto compare = [this] (bool on)
    {
        const juce::ScopedLock sl (service.getMutex());
        service.getOscillator (0).status.compareOriginal = on;
        service.publishPreparedSet (0);
    };

    compare (true);
    EXPECT_EQ (published (0), nullptr);
    EXPECT_EQ (service.getStatus (0).state, State::Ready);
    feed (0, sample, fit (90.0), 120.0); // the next tick keeps it so
    EXPECT_EQ (published (0), nullptr);

    compare (false);
    EXPECT_EQ (published (0), set);
}

TEST_F (PitchTimeService, ANewSampleDuringAPreparationDiscardsTheOldRenders)
{
    const auto first = makeSine ("first", 1.5);
    const auto second = makeSine ("second", 0.3);
    feed (0, first, keepLength(), 120.0);
    ASSERT_EQ (service.getStatus (0).state, State::Preparing);
    feed (0, second, keepLength(), 120.0);
    ASSERT_EQ (settle (0).state, State::Ready);

    const auto set = published (0);
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->sourceKey, "second");

    for (int note = set->lowNote; note <= set->highNote; ++note)
        EXPECT_TRUE (set->noteRenders[(size_t) note]->assetId.contains ("second")) << note;
}

TEST_F (PitchTimeService, BothOscillatorsPrepareSideBySide)
{
    feed (0, makeSine ("one", 0.3), keepLength (30.0), 120.0);
    feed (1, makeSine ("two", 0.3, 2), fit (90.0), 120.0);
    EXPECT_EQ (settle (0).state, State::Ready);
    EXPECT_EQ (settle (1).state, State::Ready);
    EXPECT_EQ (published (0)->noteRenders[60]->assetId.contains ("|c=-30.000000|"), true); // tuning corrected
    EXPECT_EQ (published (1)->rootRender->numChannels, 2);
}

TEST_F (PitchTimeService, DestroyingTheServiceWhileRendersRunStopsThemPromptly)
{
    auto busy = std::make_unique<PitchTimePreparationService>();
    {
        const juce::ScopedLock sl (busy->getMutex());
        auto& o = busy->getOscillator (0);
        o.sample = makeSine ("busy", 8.0, 2);
        o.tempo = keepLength();
        busy->updateOscillator (0, 0.0, false);
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto status = busy->getStatus (0);
    ASSERT_EQ (status.state, State::Preparing) << "the renders are still running";
    ASSERT_LT (status.notesDone, status.notesTotal);

    // The renders stop between their chunks: the destroy returns well before the last of 24 long
    // renders would finish (about 22 s), and long before the threads' 20 s stop time-out. It waits
    // only for the chunks in flight: 0.4-0.6 s on a quiet machine, over a second on a loaded one.
    const auto start = std::chrono::steady_clock::now();
    busy.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT (elapsed, std::chrono::seconds (4)) << std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count() << " ms to destroy";
}

TEST_F (PitchTimeService, DestroyingTheServiceStopsALongRenderBetweenItsPieces)
{
    // One render of a sample of two and a half minutes stretched by 1.8, as long as the memory budget
    // allows: four and a half minutes of output, rendered a second at a time, which takes about ten seconds
    // here when it is left to finish. Stopped between its pieces, the destroy waits for one piece.
    auto busy = std::make_unique<PitchTimePreparationService>();
    {
        const juce::ScopedLock sl (busy->getMutex());
        auto& o = busy->getOscillator (0);
        o.sample = makeSine ("long", 150.0);
        o.tempo = fit (108.0);
        o.projectBpm = 60.0;
        busy->updateOscillator (0, 0.0, false);
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    const auto status = busy->getStatus (0);
    ASSERT_EQ (status.state, State::Preparing) << status.text;
    ASSERT_EQ (status.notesDone, 0) << "the render is still running";

    const auto start = std::chrono::steady_clock::now();
    busy.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT (elapsed, std::chrono::seconds (4)) << std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count() << " ms to destroy";
}
