// The atlas data provider against a source of the test's own: the analytic
// fallback and its revisions, adoption of a real preview (once per
// revision, analysed once), telemetry and its motion rates, the summary's
// live frame, the other oscillator's own position parameter, and the
// provider on the real processor.
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"
#include "engine/ChangeHash.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/AtlasRecords.h"
#include "processor/wavetables/ProcessorAtlasSource.h"
#include "processor/wavetables/WavetableAtlasDataProvider.h"
#include "processor/wavetables/AtlasSourceStub.h"

#include <cmath>
#include <limits>
#include <map>

using namespace OMBRIX::Processor;

using ombrix::ui::WavetableAtlasDataProvider;
using OMBRIX::Testing::AtlasClockStub;
using OMBRIX::Testing::AtlasSourceStub;

namespace
{

// Builds a preview that passes for a table from the library. It fills the samples, revisions,
// labels and flags but leaves the per-frame measures, the structure and the capture time unset, so
// whatever a test later finds in those fields was put there by the provider.
std::shared_ptr<const WavetablePreview> realPreview (int frames, int samples, std::uint64_t revision)
{
    auto p = std::make_shared<WavetablePreview>();
    p->frameCount = frames;
    p->samplesPerFrame = p->sourceFrameSize = samples;
    p->samples.resize ((size_t) frames * (size_t) samples);

    // Sample j of frame i lies at i * samples + j. Each frame is one full sine cycle at amplitude
    // 0.7, shifted 0.05 rad from the frame before, so neighbouring frames differ while their RMS
    // stays near 0.7 / sqrt(2).
    for (int i = 0; i < frames; ++i)
        for (int j = 0; j < samples; ++j)
            p->samples[(size_t) (i * samples + j)] = 0.7f * std::sin (6.2831853f * (float) j / (float) samples + 0.05f * (float) i);

    // All three revisions take the same number, so a test announces a new table by passing another
    // number even when the samples are identical.
    p->revision = p->contentRevision = p->identityRevision = revision;
    p->sourceKind = 1;
    p->sourceConfidence = 1.0f;
    p->sourceLabel = "Library";
    p->oscillator = 1;
    p->isRealTable = p->frameStackValid = p->fresh = p->contextValid = true;
    p->multiFrame = frames > 1;
    return p;
}

// Replaces the source's display frame with one channel holding exactly the listed samples. The
// length of the list is the frame length the provider sees.
void setDisplayFrame (AtlasSourceStub& source, std::initializer_list<float> samples)
{
    source.displayFrame.setSize (1, (int) samples.size());
    int j = 0;

    for (const auto v : samples)
        source.displayFrame.setSample (0, j++, v);
}
} // namespace

TEST (WavetableAtlasDataProvider, WithoutATableTheDisplayFrameBecomesAnAnalyticStack)
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION", clock.clock() };
    AtlasFrame frame;

    // The calls run from no display frame through one sample to two. Two samples are the shortest
    // frame accepted here as the basis of a fallback.
    EXPECT_FALSE (provider.buildFrame ({}, frame)) << "no table and no display frame";
    EXPECT_FALSE (frame.hasPreview);
    // A build that returns false still advances the telemetry, so a caller may read the telemetry
    // without checking hasPreview first.
    EXPECT_EQ (frame.telemetry.sequence, 1) << "the telemetry is filled all the same";

    setDisplayFrame (source, { 0.5f });
    EXPECT_FALSE (provider.buildFrame ({}, frame)) << "one sample is not a frame";

    setDisplayFrame (source, { 0.5f, -0.5f });
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    // This is a reference into the frame, not a copy. Another buildFrame into the same frame would
    // change what the checks below read.
    const auto& p = frame.preview;
    EXPECT_TRUE (frame.hasPreview && frame.isAnalyticFallback);
    EXPECT_EQ (p.frameCount, 32);
    EXPECT_EQ (p.samplesPerFrame, 2);
    EXPECT_EQ (p.sourceKind, (int) AtlasPreviewTruth::AnalyticFallback);
    EXPECT_FLOAT_EQ (p.sourceConfidence, 0.2f);
    EXPECT_EQ (p.statusReason, "noRealFrameStack");
    EXPECT_EQ (p.sourceLabel, "Analytic Legacy Waveform");
    // The fallback counts as fresh and valid in context, so these two flags don't tell it from a
    // real table. The flags checked on the next line do.
    EXPECT_TRUE (p.isEstimate && p.frameStackIncomplete && p.fresh && p.contextValid);
    EXPECT_FALSE (p.isRealTable || p.frameStackValid || p.multiFrame);
    // The RMS of { 0.5, -0.5 } is sqrt ((0.25 + 0.25) / 2) = 0.5. Frame 31 is the last of the 32,
    // so the measures reach the end of the stack.
    EXPECT_FLOAT_EQ (p.frameRmsLevels[31], 0.5f);
    // Both samples have the same magnitude, one at each end of the cycle, so the balance point is
    // 0.5.
    EXPECT_FLOAT_EQ (p.frameCentroids[0], 0.5f);
    // Index 63 is 31 * 2 + 1, the second sample of the last frame. It still has the display
    // frame's -0.5.
    EXPECT_EQ (p.samples[63], -0.5f);
    EXPECT_EQ (p.structure.failureDetail, "analyticFallback");
    // Although no real table was analysed, the structure record names the preview it belongs to,
    // so a reader can match the two by revision.
    EXPECT_EQ (p.structure.sourcePreviewRevision, (std::int64_t) p.revision);
    EXPECT_TRUE (p.validate());
}

TEST (WavetableAtlasDataProvider, AStableFallbackKeepsItsRevisionAndItsStorage)
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    WavetableAtlasDataProvider provider { source, 2, "OSC2_WT_POSITION", clock.clock() };
    AtlasFrame frame;
    setDisplayFrame (source, { 0.1f, 0.2f, 0.3f, 0.4f });

    ASSERT_TRUE (provider.buildFrame ({}, frame));
    // Copied out, because the next build writes into the same frame.
    const auto first = frame.preview.revision;
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    EXPECT_EQ (frame.preview.revision, first) << "the same display frame keeps its revision";

    // A frame built into fresh storage allocates its four per-frame vectors and its display buffer; a
    // frame rebuilt in the storage it had allocates none of them.
    int fresh = 0, reused = 0;
    {
        AtlasFrame cold;
        // Counting starts after the empty frame has been constructed, so it covers the build
        // alone. Allocations that any build makes fall on both sides of the comparison, which is
        // why two counts are compared rather than one held to a fixed number.
        const OMBRIX::Testing::ScopedAllocationCounter allocations;
        ASSERT_TRUE (provider.buildFrame ({}, cold));
        fresh = allocations.count();
    }
    {
        // This frame has already been built twice from the same four samples, so its storage has
        // the right size.
        const OMBRIX::Testing::ScopedAllocationCounter allocations;
        ASSERT_TRUE (provider.buildFrame ({}, frame));
        reused = allocations.count();
    }
    // Read it as reused <= fresh - 5: four per-frame vectors and one display buffer. If the cold
    // build made 12 allocations, the warm one could make 7 at most. A new per-frame vector in the
    // fallback would call for a larger margin.
    EXPECT_LE (reused + 5, fresh) << "the fallback and the display frame are rebuilt in the storage they had";

    // The content hash works on quantised samples, so the change has to be large enough to count:
    // 0.05 at a scale of 4095 is about 205 steps.
    source.displayFrame.setSample (0, 2, 0.35f);
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    EXPECT_EQ (frame.preview.revision, first + 1) << "a changed sample is the next revision";

    provider.setPresentationFlags (atlasPresentationFlags (1));
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    // Read after one build with the new flags, so the comparison covers two ticks under the same
    // flags and doesn't depend on what the switch itself did to the number.
    const auto unstable = frame.preview.revision;
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    EXPECT_EQ (frame.preview.revision, unstable + 1) << "without the flag every tick is new";
}

TEST (WavetableAtlasDataProvider, TheContentHashStartsFromTheChangeHashBasis)
{
    juce::AudioBuffer<float> empty (1, 0);
    OMBRIX::ChangeHash expected;
    // Order is part of the hash. The first value follows the oscillator argument (2 here, 1 below)
    // and the third follows the number of samples (0 here, 1 below).
    expected.addUint64 (2);
    expected.addUint64 (1);
    expected.addUint64 (0);
    // The basis is pinned as a literal because the expected hashes are built with ChangeHash too.
    // If the basis changed, both sides of the comparisons below would move together and still
    // agree.
    EXPECT_EQ (OMBRIX::ChangeHash::kOffsetBasis, 0x14650fb0739d0383ull);
    EXPECT_EQ (WavetableAtlasDataProvider::analyticContentHash (2, empty), expected.get());

    juce::AudioBuffer<float> one (1, 1), quantisedAlike (1, 1), nan (1, 1);
    one.setSample (0, 0, 0.5f);
    // 0.50001 * 4095 is about 2047.54, which rounds to 2048 just as 0.5 does. Noise below one step
    // therefore gives no new hash, and so no new revision.
    quantisedAlike.setSample (0, 0, 0.5f + 1.0e-5f);
    nan.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
    OMBRIX::ChangeHash half;

    for (const auto v : { 1, 1, 1 })
        half.addUint64 ((std::uint64_t) v);

    // Adding 4096 keeps the number positive before it becomes unsigned: a sample of -1 would give
    // -4095 + 4096 = 1.
    half.addUint64 ((std::uint64_t) (2048 + 4096)); // 0.5 x 4095 = 2047.5 rounds to the even 2048
    EXPECT_EQ (WavetableAtlasDataProvider::analyticContentHash (1, one), half.get());
    EXPECT_EQ (WavetableAtlasDataProvider::analyticContentHash (1, quantisedAlike), half.get());
    // A NaN must not pass for the 0.5 sample. Which value it does hash to is left open here.
    EXPECT_NE (WavetableAtlasDataProvider::analyticContentHash (1, nan), half.get());
}

TEST (WavetableAtlasDataProvider, ARealPreviewIsAdoptedAndAnalysedOncePerRevision)
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION", clock.clock() };
    source.previews[0] = realPreview (8, 64, 1);
    // A display frame is present as well, so the provider could build a fallback. The checks below
    // show that the real preview takes precedence.
    setDisplayFrame (source, { 0.1f, 0.2f });
    AtlasFrame frame;

    ASSERT_TRUE (provider.buildFrame ({}, frame));
    const auto& p = frame.preview;
    EXPECT_TRUE (frame.hasPreview);
    EXPECT_FALSE (frame.isAnalyticFallback);
    EXPECT_EQ (p.sourceKind, 1);
    EXPECT_TRUE (p.fresh && p.contextValid && p.frameStackValid && p.multiFrame);
    EXPECT_EQ (p.sourceLabel, "Library");
    // realPreview sets no capture time, so this is the time stamped from the stub clock, in
    // milliseconds, when the frame was built.
    EXPECT_EQ (p.captureTime, 5000.0);
    ASSERT_TRUE (p.structure.isUsable()) << p.structure.failureDetail;
    EXPECT_EQ (p.structure.sourcePreviewRevision, 1);

    // The per-frame measures are the provider's own: RMS, mean slope and centroid of each frame.
    EXPECT_NEAR (p.frameRmsLevels[0], 0.7f / std::sqrt (2.0f), 1.0e-3f);
    // The processor's own previews give the first frame a delta of 0, because no frame comes
    // before it. The provider overwrites that measure with a slope inside the frame, which a sine
    // has in frame 0 too.
    EXPECT_GT (p.frameDeltas[0], 0.0f) << "a slope, not a change from the previous frame";
    EXPECT_NE (p.frameDeltas, source.previews[0]->frameDeltas);

    // The count starts at 1 because the build above was the first tick. The 99 steps of 16 ms add
    // up to 1584 ms, far beyond the 160 ms a preview stays fresh, so the frame would turn stale
    // here without a new stamp on each tick.
    for (int tick = 1; tick < 100; ++tick)
    {
        clock.ms += 16.0;
        ASSERT_TRUE (provider.buildFrame ({}, frame));
        ASSERT_TRUE (frame.preview.fresh) << "each tick is stamped anew";
    }

    EXPECT_EQ (provider.getAnalysisCount(), 1) << "100 unchanged ticks, one analysis";
    EXPECT_EQ (frame.preview.structure.analysisRevision, 1);

    // The samples are the same as before and the revision alone differs, which is enough to cause
    // a second analysis.
    source.previews[0] = realPreview (8, 64, 2);
    ASSERT_TRUE (provider.buildFrame ({}, frame));
    EXPECT_EQ (frame.preview.revision, 2u);
    EXPECT_EQ (provider.getAnalysisCount(), 2);

    source.previews[0].reset();
    WavetablePreview none;
    // The display frame is still set, yet getPreview doesn't fall back on it; the analytic stack
    // comes from buildFrame. The output record is filled in even on failure, with a label and a
    // reason.
    EXPECT_FALSE (provider.getPreview (1, none));
    EXPECT_EQ (none.sourceLabel, "No Preview Data");
    EXPECT_EQ (none.statusReason, "noPreviewData");
    EXPECT_EQ (none.structure.failureReason, 1);
}

TEST (WavetableAtlasDataProvider, TelemetryIsNormalisedWithCappedMotionRates)
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION", clock.clock() };
    // Live position and parameter start out equal, so the movement further down comes from the
    // live value alone.
    source.livePositions[0] = 0.2f;
    source.parameters["OSC1_WT_POSITION"] = 0.2f;

    auto first = provider.buildTelemetry ({});
    EXPECT_EQ (first.sequence, 1);
    // A first frame has no predecessor to be compared with, so its rates are 0 rather than a jump
    // from 0 to 0.2.
    EXPECT_EQ (first.positionVelocity + first.positionAcceleration + first.warpVelocity + first.mutateVelocity, 0.0f);
    EXPECT_FLOAT_EQ (first.cutoff, 1.0f) << "20 kHz";

    clock.ms += 1000.0;
    source.livePositions[0] = 0.3f;
    const auto moved = provider.buildTelemetry ({});
    // The position moved by 0.1 in one second, which uncapped would give 0.1 per second. With dt
    // held to 0.25 s it is 0.1 / 0.25 = 0.4.
    EXPECT_NEAR (moved.positionVelocity, 0.4f, 1.0e-5f) << "dt is capped at 0.25 s";
    EXPECT_TRUE (moved.animating);
    EXPECT_EQ (moved.sequence, 2);

    struct Case
    {
        float cutoffHz, cutoff;
        int voices, unisonVoices;
    };

    // The cutoff runs on a logarithmic scale from 20 Hz to 20 kHz: log (632.5 / 20) / log (1000)
    // is about 0.5. Values beyond either end are clamped, as 10 Hz and 30 kHz show. Voices are
    // held to 1..16, so 0 and -2 become 1 and 40 becomes 16.
    for (const auto& c : { Case { 10.0f, 0.0f, 0, 1 }, Case { 20000.0f, 1.0f, 40, 16 }, Case { 30000.0f, 1.0f, 3, 3 },
                           Case { 632.5f, 0.5f, -2, 1 } })
    {
        OMBRIX::OscillatorVisualState s;
        s.cutoffHz = c.cutoffHz;
        s.unisonVoices = c.voices;
        const auto t = provider.buildTelemetry (s);
        EXPECT_NEAR (t.cutoff, c.cutoff, 1.0e-4f) << c.cutoffHz;
        EXPECT_EQ (t.unisonVoices, c.unisonVoices) << c.voices;
    }

    source.livePositions[0] = std::numeric_limits<float>::quiet_NaN();
    source.parameters["OSC1_WT_POSITION"] = 0.75f;
    EXPECT_FLOAT_EQ (provider.livePosition(), 0.75f) << "the parameter stands in for a broken live value";

    // buildTelemetry is handed its state by the caller, while getTelemetry reads the source's
    // state for the oscillator. A NaN there makes it report failure instead of passing the frame
    // on.
    source.states[0].level = std::numeric_limits<float>::quiet_NaN();
    AtlasTelemetryFrame frame;
    EXPECT_FALSE (provider.getTelemetry (1, frame));
}

TEST (WavetableAtlasDataProvider, TheOtherOscillatorIsReadWithItsOwnPositionParameter)
{
    AtlasSourceStub source;
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };
    // The two oscillators sit far apart on purpose. Had oscillator 2's live 0.0 been held against
    // oscillator 1's parameter at 0.8, the frame would show movement that isn't there.
    source.parameters["OSC1_WT_POSITION"] = 0.8f;
    source.parameters["OSC2_WT_POSITION"] = 0.0f;
    source.livePositions = { 0.8f, 0.0f };

    AtlasTelemetryFrame frame;
    ASSERT_TRUE (provider.getTelemetry (2, frame));
    EXPECT_EQ (frame.position, 0.0f);
    EXPECT_FALSE (frame.animating) << "oscillator 2 sits at its own position";
    EXPECT_EQ (frame.sequence, 1) << "through a fresh provider";

    // The provider's own oscillator is asked after the other one, to show that the detour left
    // nothing behind that looks like motion.
    ASSERT_TRUE (provider.getTelemetry (1, frame));
    EXPECT_FALSE (frame.animating);
    // Oscillator numbers are clamped to 1..2 in the constructor. Nothing reads the position here,
    // so the made-up parameter name doesn't matter.
    EXPECT_EQ (WavetableAtlasDataProvider (source, -3, "X").getOscillatorIndex(), 1);
    EXPECT_EQ (WavetableAtlasDataProvider (source, 5, "X").getOscillatorIndex(), 2);
}

TEST (WavetableAtlasDataProvider, TheSummarySelectsTheLiveFrameAndTakesTheCachedAnalysis)
{
    struct Case
    {
        int frames;
        float position;
        int index;
    };

    // The index is position * (frames - 1), with halves rounded to even: 0.5 * 7 = 3.5 gives 4,
    // but 0.5 * 5 = 2.5 gives 2. With one frame the product is 0 whatever the position is.
    for (const auto& c : { Case { 8, 0.5f, 4 }, Case { 6, 0.5f, 2 }, Case { 1, 0.9f, 0 } })
    {
        AtlasSourceStub source;
        WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };
        source.previews[0] = realPreview (c.frames, 64, 1);
        source.livePositions[0] = c.position;
        AtlasPreviewSummary summary;
        ASSERT_TRUE (provider.getAnalysisSummary (1, summary)) << c.frames;
        EXPECT_EQ (summary.activeFrameIndex, c.index) << c.frames;
        EXPECT_TRUE (summary.hasActiveFrame);
        EXPECT_EQ (summary.activeFrameMode, 1) << "a frame that is not selectable is marked demoted";
    }

    AtlasSourceStub source;
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };
    source.previews[0] = realPreview (8, 64, 1);
    AtlasPreviewSummary summary;
    // Asking for a summary doesn't start an analysis, so before the first getPreview there is no
    // analysis to take values from.
    ASSERT_TRUE (provider.getAnalysisSummary (1, summary));
    EXPECT_EQ (summary.structureConfidence, 0.0f) << "nothing analysed yet: the processor's values stand";
    EXPECT_TRUE (summary.atlasEligible);

    WavetablePreview preview;
    // This call runs the analysis and leaves it in the cache. The next summary takes its class,
    // confidence and continuity from there, which is why the order of these two calls matters.
    ASSERT_TRUE (provider.getPreview (1, preview));
    ASSERT_TRUE (provider.getAnalysisSummary (1, summary));
    EXPECT_EQ (summary.structureClass, preview.structure.structureClass);
    EXPECT_FLOAT_EQ (summary.structureConfidence, preview.structure.confidence);
    EXPECT_FLOAT_EQ (summary.continuity, preview.structure.continuity);

    source.previews[0].reset();
    EXPECT_FALSE (provider.getAnalysisSummary (1, summary));
    // The record still held the previous summary, so the -1 shows that a failed call clears its
    // output.
    EXPECT_EQ (summary.activeFrameIndex, -1);
}

TEST (WavetableAtlasDataProvider, OnTheProcessorItAnalysesTheTableThatPlays)
{
    TarnwickAudioProcessor processor;
    // The source refers to the processor and the provider to the source. Declared in this order,
    // they are destroyed in reverse, and neither outlives what it refers to.
    ProcessorAtlasSource source { processor };
    WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };

    processor.getWavetableSelection().selectOscillatorWavetable (1, 2);
    WavetablePreview preview;
    ASSERT_TRUE (provider.getPreview (1, preview));
    EXPECT_EQ (preview.frameCount, 64);
    EXPECT_TRUE (preview.structure.isUsable()) << preview.structure.failureDetail;
    EXPECT_EQ (preview.structure.sourcePreviewRevision, (std::int64_t) preview.revision);

    AtlasFrame frame;
    EXPECT_TRUE (provider.buildFrame (source.getPublishedVisualState (1), frame));
    EXPECT_EQ (frame.displayFrame.getNumSamples(), 256);
    // getPreview and buildFrame share the cached analysis: the table's revision didn't change
    // between them, so the second call adds none.
    EXPECT_EQ (provider.getAnalysisCount(), 1);
}

TEST (WavetableAtlasDataProvider, APreviewIsFreshFor160MillisecondsAfterItsCapture)
{
    // Ages on the stepped clock: a limit counted in seconds (0.16) or in hundreds of seconds fails a row.
    const struct
    {
        double ageMs;
        bool fresh;
    } cases[] = { { 0.0, true }, { 1.0, true }, { 160.0, true }, { 161.0, false }, { 2000.0, false } };

    for (const auto& c : cases)
    {
        AtlasSourceStub source;
        AtlasClockStub clock;
        WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION", clock.clock() };
        // The record was created as a non-const object, so casting the const away and writing to
        // it is well defined. The capture time is set before the source gets the pointer.
        auto preview = std::const_pointer_cast<WavetablePreview> (realPreview (8, 64, 1));
        preview->captureTime = clock.ms - c.ageMs;
        source.previews[0] = preview;

        WavetablePreview p;
        ASSERT_TRUE (provider.getPreview (1, p));
        // The times are whole milliseconds, which a double holds exactly, so the age can be
        // compared without a tolerance.
        EXPECT_EQ (p.age, c.ageMs);
        EXPECT_EQ (p.fresh, c.fresh) << "captured " << c.ageMs << " ms ago";
        // Age affects freshness alone: a stale preview is still delivered and still valid in its
        // context.
        EXPECT_TRUE (p.contextValid);
    }
}
