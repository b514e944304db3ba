// The wavetable preview feed: which oscillator is shown, a full frame only
// when the table changed, header-only updates for noticeable moves, and an
// empty frame once when the preview goes away.
#include "ui/performance/genome/WavetablePreviewFeed.h"

#include "processor/wavetables/AtlasSourceStub.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI::Genome;
using OMBRIX::Testing::AtlasClockStub;
using OMBRIX::Testing::AtlasSourceStub;

// Builds a preview that passes as a real table: frames * 8 samples, all three revisions equal, and
// the validity flags set. Tests change single fields afterwards to break one condition at a time.
std::shared_ptr<WavetablePreview> realPreview (int oscillator, int frames, std::uint64_t revision)
{
    constexpr int samples = 8;
    auto p = std::make_shared<WavetablePreview>();
    p->frameCount = frames;
    p->samplesPerFrame = p->sourceFrameSize = samples;
    p->samples.resize ((size_t) frames * samples);
    for (size_t i = 0; i < p->samples.size(); ++i)
        p->samples[i] = 0.7f * std::sin ((float) i * 0.3f);
    // One bad sample is planted in every preview, so each full frame built from it also exercises
    // the cleaning of samples.
    p->samples[3] = std::numeric_limits<float>::quiet_NaN();
    p->revision = p->contentRevision = p->identityRevision = revision;
    p->sourceKind = 1;
    p->sourceConfidence = 1.0f;
    p->oscillator = oscillator;
    p->isRealTable = p->frameStackValid = p->fresh = p->contextValid = true;
    p->multiFrame = frames > 1;
    p->structure.analysisValid = true;
    p->structure.confidence = 0.8f;
    return p;
}

std::shared_ptr<WavetablePreview> analyticPreview (int oscillator)
{
    // Starts from a one-frame real preview and takes away what makes it real, leaving an estimate
    // with half the confidence.
    auto p = realPreview (oscillator, 1, 900);
    p->sourceKind = 2;
    p->isRealTable = p->frameStackValid = false;
    p->isEstimate = true;
    p->sourceConfidence = 0.5f;
    return p;
}

TEST (WavetablePreviewFeed, TheRealTableOutscoresTheFallbackAndTiesGoToOscillatorOne)
{
    auto real = summariseAtlasPreview (*realPreview (1, 64, 7));
    // The separate terms show what the total 1885 is made of; changing a single weight in the
    // scoring breaks this line. An empty summary scores 0, so it cannot beat a present preview
    // with a positive score.
    EXPECT_EQ (scorePreviewSummary (real), 1001 + 400 + 120 + 120 + 80 + 100 + 64);
    EXPECT_EQ (scorePreviewSummary (real), 1885);
    EXPECT_LT (scorePreviewSummary (summariseAtlasPreview (*analyticPreview (2))), 1885);
    EXPECT_EQ (scorePreviewSummary (AtlasPreviewSummary()), 0);

    AtlasSourceStub source;
    AtlasClockStub clock;
    source.previews = { realPreview (1, 64, 7), analyticPreview (2) };
    WavetablePreviewFeed feed (source, clock.clock());
    WavetablePreviewFrame out;
    ASSERT_EQ (feed.capture (out), WavetablePreviewFeed::framePublished);
    EXPECT_EQ (out.oscillator, 1);

    AtlasSourceStub tied;
    // The revisions differ but the scores tie, so a newer revision does not win over the first
    // oscillator.
    tied.previews = { realPreview (1, 16, 7), realPreview (2, 16, 8) };
    WavetablePreviewFeed tiedFeed (tied, clock.clock());
    ASSERT_EQ (tiedFeed.capture (out), WavetablePreviewFeed::framePublished);
    EXPECT_EQ (out.oscillator, 1);
}

TEST (WavetablePreviewFeed, FullFramesOnlyForANewTableAndHeadersForNoticeableMoves)
{
    AtlasSourceStub source;
    AtlasClockStub clock;
    source.previews = { realPreview (1, 64, 7), nullptr };
    WavetablePreviewFeed feed (source, clock.clock());
    WavetablePreviewFrame out;

    ASSERT_EQ (feed.capture (out), WavetablePreviewFeed::framePublished);
    EXPECT_FALSE (out.headerOnly);
    ASSERT_EQ (out.samples.size(), 64u * 8u);
    EXPECT_EQ (out.samples[3], 0.0f) << "a NaN sample never reaches the renderer";
    // Each frame has four metrics, 256 values for 64 frames. Index 2 is the first frame's
    // centroid, which falls back to the middle when the analysis has none.
    EXPECT_EQ (out.frameMetrics.size(), 64u * 4u);
    EXPECT_FLOAT_EQ (out.frameMetrics[2], 0.5f) << "a missing centroid";
    // The count of table fetches is noted after the full frame; header updates must not raise it,
    // because they work without the samples.
    const auto shares = source.shares;

    // The first header carries the live position the full preview lacked; after it nothing moves.
    feed.capture (out);
    EXPECT_EQ (source.shares, shares) << "the table is fetched once";
    EXPECT_EQ (feed.capture (out), WavetablePreviewFeed::nothingNew) << "nothing moved";
    // 64 frames have 63 gaps between them, so one frame of movement is 1 / 63 of the position
    // range.
    const auto step = 1.0f / 63.0f;
    source.livePositions[0] = 10.0f * step;
    ASSERT_EQ (feed.capture (out), WavetablePreviewFeed::framePublished);
    // 0.2 of a frame from the last header is below the quarter-frame threshold; the 0.5 further
    // down is above it.
    source.livePositions[0] = 10.2f * step;
    EXPECT_EQ (feed.capture (out), WavetablePreviewFeed::nothingNew) << "less than a quarter frame";
    source.livePositions[0] = 10.5f * step;
    ASSERT_EQ (feed.capture (out), WavetablePreviewFeed::framePublished) << "half a frame";
    EXPECT_TRUE (out.headerOnly);
    // The same frame object held the full table before, and a header empties its arrays. A
    // receiver must therefore keep the samples from the last full frame and take only the header
    // fields from this one.
    EXPECT_TRUE (out.samples.empty());
    EXPECT_TRUE (out.frameMetrics.empty());
    EXPECT_NEAR (out.activeFrame01, 10.5f * step, 1.0e-5f);

    // Only the revision differs from the earlier table, and that is enough for a new full frame
    // and a new fetch.
    source.previews[0] = realPreview (1, 64, 8);
    ASSERT_EQ (feed.capture (out), WavetablePreviewFeed::framePublished) << "a new table";
    EXPECT_FALSE (out.headerOnly);
    EXPECT_EQ (out.revision, 8u);
    EXPECT_GT (source.shares, shares);

    source.previews = { nullptr, nullptr };
    // The change to no preview is reported once, with an empty frame that tells the receiver to
    // clear its picture. Later captures stay quiet.
    EXPECT_EQ (feed.capture (out), WavetablePreviewFeed::previewGone);
    EXPECT_FALSE (out.present);
    EXPECT_EQ (feed.capture (out), WavetablePreviewFeed::nothingNew) << "gone once";
}

TEST (WavetablePreviewFeed, ConfidenceBelowSixTenthsKeepsTheShellOff)
{
    auto preview = realPreview (1, 64, 7);
    // The threshold is inclusive: 0.59 keeps the shell and the depth showcase off while the
    // preview still counts as present, and 0.6 turns both on.
    preview->sourceConfidence = 0.59f;
    auto frame = buildPreviewFrame (*preview, nullptr);
    EXPECT_TRUE (frame.present);
    EXPECT_FALSE (frame.canUseShell);
    EXPECT_FALSE (frame.canUseDepthShowcase);
    preview->sourceConfidence = 0.6f;
    frame = buildPreviewFrame (*preview, nullptr);
    EXPECT_TRUE (frame.canUseShell);
    EXPECT_TRUE (frame.canUseDepthShowcase);

    WavetablePreview broken = *preview;
    // 511 samples no longer match 64 frames of 8, so the whole preview is rejected rather than
    // drawn in part.
    broken.samples.pop_back();
    EXPECT_FALSE (buildPreviewFrame (broken, nullptr).present);
    EXPECT_FALSE (buildPreviewHeader (AtlasPreviewSummary(), nullptr).present);
}
} // namespace
