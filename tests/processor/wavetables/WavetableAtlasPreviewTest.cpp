// The atlas's previews. The measurements of a rebuilt preview (samples
// clamped, a silent frame's centre and level, changes measured against the
// table as stored), the reuse of a preview until the table object changes,
// the summary's eligibility and the empty records; then the processor's
// getters: the same revision while nothing changes, a new one (labelled
// "Forge") when Forge mode switches in, oscillator numbers clamped; and the
// cached previews on their own, asking their owner for the table and label.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/WavetableAtlasPreview.h"
#include "processor/wavetables/WavetableAtlasPreviews.h"

#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
// Fills in the frames and nothing else. Each call makes a new table object, which matters below
// because previews are cached by object and not by content.
std::shared_ptr<WavetableSet> makeTable (const std::vector<std::vector<float>>& frames)
{
    auto table = std::make_shared<WavetableSet>();
    table->frames = frames;
    return table;
}

// A constant frame makes the expected measures easy to work out: its RMS is the value's magnitude
// and its energy is spread evenly, so its centroid is 0.5.
std::vector<float> constantFrame (float value) { return std::vector<float> (2048, value); }
} // namespace

TEST (WavetableAtlasPreview, ARebuiltPreviewMeasuresEachFrame)
{
    // In spite of its name this frame is flat zero with a single spike on the last sample.
    auto ramp = std::vector<float> (2048, 0.0f);
    ramp[2047] = 1.0f; // all the energy at the end of the cycle

    // The order counts, since each frame's change is measured against the one before. The 1.7
    // frame stands between 0.0 and 0.5 so that clamping shows up both in its own change and in the
    // next frame's.
    const auto table = makeTable ({ constantFrame (0.0f), constantFrame (1.7f), constantFrame (0.5f), ramp });
    AtlasPreviewCache cache;
    ASSERT_TRUE (buildAtlasPreview (2, table, "Library", cache));
    // The cache owns this record. The reference holds as long as the cache isn't rebuilt or
    // emptied.
    const auto& p = *cache.preview;

    EXPECT_EQ (p.frameCount, 4);
    EXPECT_EQ (p.samplesPerFrame, 2048);
    EXPECT_EQ (p.sourceFrameSize, 2048);
    EXPECT_EQ (p.samples.size(), 4u * 2048u);
    // Index 2048 is the first sample of the second frame, as frames are stored one after another.
    EXPECT_EQ (p.samples[2048], 1.0f) << "1.7 is stored as 1.0";

    EXPECT_EQ (p.frameRmsLevels[0], 0.0f);
    EXPECT_EQ (p.frameCentroids[0], 0.5f) << "a silent frame sits in the middle";
    // The level comes from the clamped samples; unclamped it would be 1.7.
    EXPECT_FLOAT_EQ (p.frameRmsLevels[1], 1.0f);
    EXPECT_FLOAT_EQ (p.frameRmsLevels[2], 0.5f);
    EXPECT_FLOAT_EQ (p.frameCentroids[2], 0.5f);
    EXPECT_FLOAT_EQ (p.frameCentroids[3], 1.0f);

    EXPECT_EQ (p.frameDeltas[0], 0.0f) << "the first frame has no change";
    // The current frame enters the difference clamped: with the raw 1.7 the result would be 0.85.
    EXPECT_FLOAT_EQ (p.frameDeltas[1], 0.5f) << "|1.0 - 0| halved";
    // The previous frame enters unclamped. Against the stored 1.0 the change would be |0.5 - 1.0|
    // / 2 = 0.25, so the two cases together fix which side is clamped.
    EXPECT_FLOAT_EQ (p.frameDeltas[2], 0.6f) << "measured against 1.7, not the stored 1.0: |0.5 - 1.7| halved";

    EXPECT_EQ (p.revision, 1u);
    EXPECT_EQ (p.contentRevision, 1u);
    EXPECT_EQ (p.identityRevision, 1u);
    EXPECT_EQ (p.sourceTag, 1);
    EXPECT_EQ (p.sourceSlot, 0);
    EXPECT_EQ (p.sourceKind, 1);
    EXPECT_EQ (p.sourceConfidence, 1.0f);
    EXPECT_EQ (p.oscillator, 2);
    EXPECT_EQ (p.sourceLabel, "Library");
    // A rebuilt preview knows nothing of the playing position. -1 stands for no frame and goes
    // with hasActiveFrame being false.
    EXPECT_EQ (p.activeFrameIndex, -1);
    EXPECT_TRUE (p.multiFrame && p.isRealTable && p.frameStackValid && p.fresh && p.contextValid);
    EXPECT_FALSE (p.isEstimate || p.hasActiveFrame || p.frameStackIncomplete);
    EXPECT_TRUE (p.validate());
}

TEST (WavetableAtlasPreview, APreviewIsReusedUntilTheTableObjectChanges)
{
    const auto table = makeTable ({ constantFrame (0.25f), constantFrame (0.5f) });
    AtlasPreviewCache cache;
    ASSERT_TRUE (buildAtlasPreview (1, table, "Library", cache));
    ASSERT_TRUE (buildAtlasPreview (1, table, "Library", cache));
    EXPECT_EQ (cache.preview->revision, 1u);

    // The cache holds one preview, and its key covers the oscillator as well as the table. Going
    // from oscillator 1 to 2 therefore rebuilds it even though the table is the same.
    ASSERT_TRUE (buildAtlasPreview (2, table, "Library", cache));
    EXPECT_EQ (cache.preview->revision, 2u) << "another oscillator is another key";

    // Equal content in another object is a new key. The first table is still alive here, so the
    // two can't share an address and the comparison means something.
    const auto other = makeTable ({ constantFrame (0.25f), constantFrame (0.5f) });
    ASSERT_TRUE (buildAtlasPreview (2, other, "Library", cache));
    EXPECT_EQ (cache.preview->revision, 3u);

    auto broken = *cache.preview; // a cached preview that no longer validates is rebuilt
    // The cached record is const, so a copy is spoiled and put back. The reuse key stays as it
    // was, which leaves the out-of-range confidence as the one reason to rebuild.
    broken.sourceConfidence = 2.0f;
    cache.preview = std::make_shared<const WavetablePreview> (broken);
    ASSERT_TRUE (buildAtlasPreview (2, other, "Library", cache));
    EXPECT_EQ (cache.preview->revision, 4u);

    EXPECT_FALSE (buildAtlasPreview (2, makeTable ({}), "Library", cache));
    EXPECT_EQ (cache.reuseKey, 0u) << "a table without frames empties the cache";
    EXPECT_EQ (cache.preview, nullptr);
    EXPECT_FALSE (buildAtlasPreview (2, nullptr, "Library", cache));
    // Emptying the cache dropped the preview but not the counter. The same table comes back as
    // revision 5, not 1, so a reader that remembers an old number can't mistake the new preview
    // for it.
    ASSERT_TRUE (buildAtlasPreview (2, other, "Library", cache));
    EXPECT_EQ (cache.preview->revision, 5u) << "revisions keep counting";
}

TEST (WavetableAtlasPreview, SummariesAreEligibleOnlyForFreshMultiFrameTables)
{
    AtlasPreviewCache single, many;
    ASSERT_TRUE (buildAtlasPreview (1, makeTable ({ constantFrame (0.3f) }), "Library", single));
    // All 64 frames are alike. Eligibility asks for more than one frame, not for frames that
    // differ.
    ASSERT_TRUE (buildAtlasPreview (1, makeTable (std::vector<std::vector<float>> (64, constantFrame (0.3f))), "Library", many));

    // One frame makes a valid summary that is still not eligible, so isValid alone doesn't tell
    // whether the atlas can be shown.
    const auto one = summariseAtlasPreview (*single.preview);
    EXPECT_TRUE (one.isValid());
    EXPECT_FALSE (one.multiFrame);
    EXPECT_FALSE (one.atlasEligible);

    auto s = summariseAtlasPreview (*many.preview);
    EXPECT_TRUE (s.isValid());
    EXPECT_TRUE (s.atlasEligible);
    EXPECT_TRUE (s.atlasEligibleMultiFrame);
    EXPECT_EQ (s.sourceConfidence, 1.0f);
    EXPECT_EQ (s.activeFramePosition, 0.0f);
    EXPECT_EQ (s.activeFrameIndex, -1);
    EXPECT_FALSE (s.liveFrameTracking);
    EXPECT_EQ (s.identityRevision, many.preview->revision);
    EXPECT_EQ (s.continuity, 0.0f) << "the default profile is not usable";

    auto preview = *many.preview;
    preview.fresh = false;
    EXPECT_FALSE (summariseAtlasPreview (preview).atlasEligible) << "a stale preview is not eligible";

    // Starts again from the cached preview, which undoes the stale flag set above.
    preview = *many.preview;
    preview.hasActiveFrame = true;
    preview.activeFrameIndex = 16;
    preview.activeFrameMode = 2;
    // A valid analysis with some confidence makes the profile usable, and its values then reach
    // the summary. The default profile above gave 0 instead. Continuity and roughness are set
    // outside 0..1 to show the clamping.
    preview.structure.analysisValid = true;
    preview.structure.confidence = 0.8f;
    preview.structure.continuity = 1.5f;
    preview.structure.roughness = -1.0f;
    // With both of these at 0, the plain revision is what remains to identify the preview.
    preview.contentRevision = preview.identityRevision = 0;
    s = summariseAtlasPreview (preview);
    EXPECT_TRUE (s.liveFrameTracking);
    // The position is index / (frames - 1), so the last of 64 frames sits at exactly 1.0 and frame
    // 16 at about 0.254.
    EXPECT_FLOAT_EQ (s.activeFramePosition, 16.0f / 63.0f);
    EXPECT_EQ (s.continuity, 1.0f) << "made safe";
    EXPECT_EQ (s.roughness, 0.0f);
    EXPECT_FLOAT_EQ (s.structureConfidence, 0.8f);
    EXPECT_EQ (s.identityRevision, preview.revision) << "the first non-zero revision stands in";

    const auto empty = summariseAtlasPreview (WavetablePreview());
    EXPECT_FALSE (empty.isValid());
    EXPECT_EQ (empty.activeFrameIndex, -1);
    EXPECT_EQ (empty.structureClass, 1);
    EXPECT_FALSE (WavetablePreview().validate());
}

TEST (WavetableAtlasPreview, TheProcessorsGettersFollowTheTableThatPlays)
{
    TarnwickAudioProcessor processor;
    WavetablePreview preview;
    AtlasPreviewSummary summary;

    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreview (1, preview));
    // Kept as a number, because the preview record is filled again below.
    const auto first = preview.revision;
    EXPECT_EQ (preview.frameCount, 4) << "Basic Shapes";
    EXPECT_EQ (preview.sourceLabel, "Library");
    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreview (1, preview));
    EXPECT_EQ (preview.revision, first) << "an unchanged table keeps its revision";
    // Preview and summary come from the same cached record, so the summary has the revision the
    // preview had. The clamped oscillator number is the one reported back.
    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreviewSummary (0, summary)) << "oscillator 0 is served as 1";
    EXPECT_EQ (summary.revision, first);
    EXPECT_EQ (summary.oscillator, 1);

    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreview (7, preview));
    EXPECT_EQ (preview.oscillator, 2) << "oscillator 7 is served as 2";

    processor.getWavetableSelection().selectOscillatorWavetable (1, 2);
    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreviewSummary (1, summary));
    EXPECT_NE (summary.revision, first);
    EXPECT_EQ (summary.frameCount, 64) << "a factory table";
    EXPECT_TRUE (summary.atlasEligibleMultiFrame);
    const auto library = summary.revision;

    // The value is normalised, so 1.0 is the top of the parameter's range, which switches Forge
    // mode on.
    processor.parameters.getParameter ("osc1_forge_mode")->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (processor.getAtlasPreviews().getAtlasPreview (1, preview));
    EXPECT_NE (preview.revision, library);
    EXPECT_EQ (preview.sourceLabel, "Forge");
    // Compares pointers: the table that plays is the Forge table itself, not an equal one.
    EXPECT_EQ (processor.getOscillatorTables().getCurrentOscillatorTable (1), processor.getOscillatorTables().getOscillatorForgeTable (1));
    // Unlike the atlas getters, this one doesn't clamp its number: oscillator 3 gets no table
    // instead of oscillator 2's.
    EXPECT_EQ (processor.getOscillatorTables().getOscillatorForgeTable (3), nullptr);
}

TEST (WavetableAtlasPreviews, ACacheFollowsTheOwnersTableAndLabel)
{
    // The hooks capture these locals by reference, so a later assignment is what the next call
    // sees. They are declared ahead of the previews and so outlive them.
    std::shared_ptr<WavetableSet> playing;
    const char* label = "Library";
    WavetableAtlasPreviews::Hooks hooks;
    hooks.currentTable = [&playing] (int)
    { return playing; };
    hooks.sourceLabel = [&label] (int)
    { return label; };
    WavetableAtlasPreviews previews { hooks };
    WavetablePreview preview;
    AtlasPreviewSummary summary;

    EXPECT_FALSE (previews.getAtlasPreview (1, preview)) << "no table";
    // After a failed call the output record doesn't validate, so a caller who misses the return
    // value can still tell.
    EXPECT_FALSE (preview.validate());
    EXPECT_FALSE (previews.getAtlasPreviewSummary (2, summary));

    playing = makeTable (std::vector<std::vector<float>> (8, constantFrame (0.25f)));
    ASSERT_TRUE (previews.getAtlasPreview (2, preview));
    const auto first = preview.revision;
    EXPECT_EQ (preview.frameCount, 8);
    EXPECT_EQ (preview.sourceLabel, "Library");
    ASSERT_TRUE (previews.getAtlasPreview (2, preview));
    EXPECT_EQ (preview.revision, first) << "the same table object reuses its preview";

    // Label and table change together here, so the test doesn't settle what a new label on an
    // unchanged table would do.
    label = "Mutation";
    playing = makeTable (std::vector<std::vector<float>> (8, constantFrame (0.5f)));
    ASSERT_TRUE (previews.getAtlasPreview (2, preview));
    EXPECT_NE (preview.revision, first);
    EXPECT_EQ (preview.sourceLabel, "Mutation");
}

TEST (WavetableAtlasPreviews, APreviewIsSharedWithoutACopyAndNeverChangedAfterwards)
{
    std::shared_ptr<WavetableSet> playing = makeTable (std::vector<std::vector<float>> (8, constantFrame (0.25f)));
    WavetableAtlasPreviews::Hooks hooks;
    hooks.currentTable = [&playing] (int)
    { return playing; };
    hooks.sourceLabel = [] (int)
    { return "Library"; };
    WavetableAtlasPreviews previews { hooks };

    const auto first = previews.shareAtlasPreview (1);
    ASSERT_NE (first, nullptr);
    // Both sides are shared pointers, so equality means the same object and not equal contents.
    EXPECT_EQ (previews.shareAtlasPreview (1), first) << "an unchanged table hands out the same record";

    // This drops the test's hold on the old table while the first preview is still held. The
    // preview has samples of its own, which the checks below read after the change.
    playing = makeTable (std::vector<std::vector<float>> (4, constantFrame (0.5f)));
    const auto second = previews.shareAtlasPreview (1);
    // As the first record is still held, the second can't reuse its address, and differing
    // pointers prove a new record.
    ASSERT_NE (second, first);
    EXPECT_EQ (first->frameCount, 8) << "a held preview is not rebuilt under its reader";
    EXPECT_EQ (first->samples[0], 0.25f);
    EXPECT_EQ (second->frameCount, 4);

    // With no table the result is null, so a caller has to test the pointer before reading through
    // it.
    playing.reset();
    EXPECT_EQ (previews.shareAtlasPreview (1), nullptr);
}
