// Behaviour models built from an atlas analysis: features clamped into
// 0..1, the brightness from frame centroids or estimated from the
// features, a curve only from a usable preview and valid regions; the calm
// region and danger onset along a table; the precompute of every built-in
// table's model; and the embedded document, which holds them all.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/BehaviorModelPrecompute.h"
#include "processor/wavetables/WavetableBehaviorBuilders.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
// Makes a preview that the builders accept as long as it has more than one frame. The samples are
// all zero, so the results expected below have to come from the per-frame centroids and deltas.
WavetablePreview usablePreview (int frames = 4)
{
    WavetablePreview preview;
    preview.frameCount = frames;
    preview.samplesPerFrame = 8;
    preview.sourceFrameSize = 8;
    preview.samples.assign ((size_t) frames * 8, 0.0f);
    preview.frameCentroids = { 0.2f, 0.4f, 0.6f, 0.8f };
    preview.frameDeltas = { 0.0f, 0.1f, 0.2f, 0.3f };
    // The lists above hold four values. Resizing cuts them for fewer frames and pads with 0.5 for
    // more, which keeps one entry per frame; a mismatch makes the preview unusable.
    preview.frameCentroids.resize ((size_t) frames, 0.5f);
    preview.frameDeltas.resize ((size_t) frames, 0.5f);
    preview.sourceKind = 1;
    preview.sourceConfidence = 0.8f;
    preview.frameStackValid = preview.contextValid = preview.fresh = true;
    return preview;
}

// The roughness above 1 and the NaN flatness are deliberate: they exercise the clamping while the
// profile as a whole still counts as analysed.
AtlasStructureProfile usableProfile()
{
    AtlasStructureProfile profile;
    profile.structureClass = 3;
    profile.roughness = 1.5f;
    profile.flatness = std::numeric_limits<float>::quiet_NaN();
    profile.zeroCrossDensity = 0.5f;
    profile.frameDelta = 0.25f;
    profile.confidence = 0.9f;
    profile.analysisValid = true;
    return profile;
}

// In order: start and end of the calm region, danger onset, confidence, and whether the regions
// are valid.
BehaviorRegions validRegions() { return { 0.25f, 0.5f, 0.75f, 0.85f, true }; }
} // namespace

TEST (WavetableBehaviorBuilders, TheAggregateClampsFeaturesAndFindsTheBrightness)
{
    const auto profile = usableProfile();
    const auto preview = usablePreview();
    ASSERT_TRUE (isBehaviorPreviewUsable (preview));

    const auto withPreview = buildBehaviorAggregate (profile, &preview);
    EXPECT_EQ (withPreview.roughness01, 1.0f);
    // A NaN becomes 0, so it can't spread into the brightness estimate below.
    EXPECT_EQ (withPreview.flatness01, 0.0f);
    EXPECT_EQ (withPreview.frameDeltaEnergy01, 0.25f);
    EXPECT_EQ (withPreview.displayClass, 3);
    EXPECT_TRUE (withPreview.available);
    // The mean of the centroids 0.2, 0.4, 0.6 and 0.8 is 0.5. A brightness measured this way gets
    // full confidence, whatever the profile's own 0.9 says.
    EXPECT_FLOAT_EQ (withPreview.brightnessProxy01, 0.5f);
    EXPECT_EQ (withPreview.brightnessConfidence01, 1.0f);
    EXPECT_TRUE (withPreview.isValid());

    // Without a preview: 0.3 (1 - zero crossings) + 0.4 (1 - flatness) + 0.3 roughness, trusted less than half.
    const auto estimated = buildBehaviorAggregate (profile, nullptr);
    // The clamped features go in, with flatness at 0 and roughness at 1: 0.15 + 0.4 + 0.3 = 0.85.
    // The raw NaN would have made the sum NaN.
    EXPECT_FLOAT_EQ (estimated.brightnessProxy01, 0.3f * 0.5f + 0.4f + 0.3f);
    EXPECT_FLOAT_EQ (estimated.brightnessConfidence01, 0.9f * 0.45f);

    auto stale = profile;
    // A failure reason outweighs analysisValid, which is still true in this copy.
    stale.failureReason = 6;
    const auto unavailable = buildBehaviorAggregate (stale, nullptr);
    EXPECT_FALSE (unavailable.available);
    EXPECT_EQ (unavailable.brightnessConfidence01, 0.0f);

    auto oneFrame = usablePreview (1);
    EXPECT_FALSE (isBehaviorPreviewUsable (oneFrame));
    // An unusable preview is treated like none at all: the result falls back on the estimate and
    // its lower confidence, 0.405.
    EXPECT_EQ (buildBehaviorAggregate (profile, &oneFrame).brightnessConfidence01, estimated.brightnessConfidence01);
}

TEST (WavetableBehaviorBuilders, ACurveNeedsAUsablePreviewAndValidRegions)
{
    const auto preview = usablePreview();
    const auto curve = buildBehaviorCurve (preview, validRegions());
    EXPECT_EQ (curve.points, 4);
    // The curve takes the centroids as its brightness and the frame deltas as its roughness, entry
    // for entry, so it has one point per frame.
    EXPECT_EQ (curve.brightness01, preview.frameCentroids);
    EXPECT_EQ (curve.roughness01, preview.frameDeltas);
    EXPECT_EQ (curve.calmRegionStart01, 0.25f);
    EXPECT_EQ (curve.dangerOnset01, 0.75f);
    // The preview's confidence times that of the regions: 0.8 * 0.85 = 0.68.
    EXPECT_FLOAT_EQ (curve.curveConfidence01, 0.8f * 0.85f);
    EXPECT_TRUE (curve.authoritative);
    EXPECT_TRUE (curve.isValid());

    // Four inputs follow with one defect each: a centroid missing, a stale preview, a calm region
    // that ends before it starts, and regions marked invalid. Any one of them is enough to lose
    // the curve.
    auto shortCentroids = preview;
    shortCentroids.frameCentroids.pop_back();
    auto stale = preview;
    stale.fresh = false;
    auto crossed = validRegions();
    std::swap (crossed.calmStart01, crossed.calmEnd01);
    auto invalid = validRegions();
    invalid.valid = false;

    for (const auto& [p, r] : { std::pair { shortCentroids, validRegions() }, std::pair { stale, validRegions() },
                                std::pair { preview, crossed }, std::pair { preview, invalid } })
    {
        const auto none = buildBehaviorCurve (p, r);
        EXPECT_EQ (none.points, 0);
        EXPECT_FALSE (none.authoritative);
        // An empty curve is a valid result, so isValid doesn't tell whether there is anything to
        // draw. The number of points does.
        EXPECT_TRUE (none.isValid());
    }

    WavetableCatalogEntry entry;
    entry.slot = 2;
    entry.stableId = "ombrix.factory.procedural.slot_02";
    entry.kind = (int) WavetableSourceKind::FactoryProcedural;
    const auto model = buildBehaviorModel (entry, usableProfile(), &preview, validRegions(), "atlas-structure-r1_behavior-r2_regions-provisional-1");
    EXPECT_TRUE (model.isValid());
    EXPECT_EQ (model.origin, 1);
    EXPECT_EQ (model.curve.points, 4);
    // Without a preview the model is still built, but its curve has no points.
    EXPECT_EQ (buildBehaviorModel (entry, usableProfile(), nullptr, validRegions(), "v").curve.points, 0);
}

TEST (WavetableBehaviorBuilders, RegionsFindTheLongestCalmRunAndTheFirstDangerAfterIt)
{
    struct Case
    {
        const char* what;
        std::vector<float> values; // each frame's centroid and change alike, so its mix is the value itself
        BehaviorRegions expected;
    };

    // Frame i of n sits at i / (n - 1). In the last row 0.25, 0.5 and 0.75 are frames 2, 4 and 6
    // of nine; frame 1 is left out of the calm region although its value is 0.1 too. Among equally
    // long calm runs the first wins, as in the third row, where frame 0 is taken and danger starts
    // at frame 1 of ten, 1 / 9. With all values equal the whole table is calm and the onset stays
    // at the end.
    const std::vector<Case> cases {
        { "two frames", { 0.2f, 0.8f }, { 0.0f, 0.0f, 1.0f, 0.85f, true } },
        { "all equal", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, { 0.0f, 1.0f, 1.0f, 0.85f, true } },
        { "isolated calm frames", { 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f }, { 0.0f, 0.0f, 1.0f / 9.0f, 0.85f, true } },
        { "a calm run, then a peak", { 0.9f, 0.1f, 0.1f, 0.1f, 0.1f, 0.5f, 0.9f, 0.9f, 0.2f }, { 0.25f, 0.5f, 0.75f, 0.85f, true } },
    };

    for (const auto& c : cases)
    {
        auto preview = usablePreview ((int) c.values.size());
        preview.frameCentroids = c.values;
        preview.frameDeltas = c.values;
        const auto r = deriveBehaviorRegions (preview);
        EXPECT_TRUE (r.valid) << c.what;
        EXPECT_FLOAT_EQ (r.calmStart01, c.expected.calmStart01) << c.what;
        EXPECT_FLOAT_EQ (r.calmEnd01, c.expected.calmEnd01) << c.what;
        EXPECT_FLOAT_EQ (r.dangerOnset01, c.expected.dangerOnset01) << c.what;
        EXPECT_FLOAT_EQ (r.confidence01, 0.85f) << c.what;
    }

    auto single = usablePreview (1);
    auto shortCentroids = usablePreview (4);
    shortCentroids.frameCentroids.pop_back();

    // Both are refused: one frame has no course to follow, and three centroids don't cover four
    // frames. The result is the neutral set, calm from 0 to 1 with danger at the very end, and the
    // valid flag and zero confidence mark it as not derived.
    for (const auto* p : { &single, &shortCentroids })
    {
        const auto r = deriveBehaviorRegions (*p);
        EXPECT_FALSE (r.valid);
        EXPECT_EQ (r.calmStart01, 0.0f);
        EXPECT_EQ (r.calmEnd01, 1.0f);
        EXPECT_EQ (r.dangerOnset01, 1.0f);
        EXPECT_EQ (r.confidence01, 0.0f);
    }
}

TEST (WavetableBehaviorBuilders, ThePrecomputeWritesEveryBuiltInModelAndPutsTheTableBack)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    const auto output = folder / "models/WAVETABLE_BEHAVIOR_MODELS.json";
    // Has to be set before the processor is constructed, since construction is when it is read.
    // The spaces around the path show that it is trimmed.
    const OMBRIX::Testing::ScopedEnvironment asked ("OMBRIX_WAVETABLE_BEHAVIOR_PRECOMPUTE_OUTPUT", "  " + output.getFullPathName() + " ");
    TarnwickAudioProcessor processor; // the precompute runs at the end of construction
    auto* table = processor.parameters.getParameter ("OSC1_WT_TABLE");
    ASSERT_TRUE (output.existsAsFile());

    WavetableBehaviorData store;
    juce::String error;
    ASSERT_TRUE (parseWavetableBehaviorData (store, output.loadFileAsString(), &error)) << error;
    int builtIn = 0;

    for (const auto& model : store.models)
    {
        // Counts the models in slots 1 to 34 and ignores any other slot, so the total below speaks
        // for the built-in tables alone.
        builtIn += model.slot >= 1 && model.slot <= 34 ? 1 : 0;
        EXPECT_EQ (model.analysisVersion, kPrecomputeAnalysisVersion);
        EXPECT_TRUE (model.aggregate.available) << model.stableId;
    }

    EXPECT_EQ (builtIn, 34);
    EXPECT_TRUE (output.loadFileAsString().contains ("\r\n")) << "line feeds are written as CR LF";
    EXPECT_EQ (table->getValue(), table->getDefaultValue()) << "the table the sound had is put back";

    // Moves the table off its default first. Otherwise a run that merely reset the parameter would
    // look the same as one that put the choice back.
    table->setValueNotifyingHost (table->convertTo0to1 (3.0f));
    const auto chosen = table->getValue();
    ASSERT_TRUE (precomputeBehaviorModels (processor, output, error)) << error;
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (table->getValue(), chosen);

    // An ordinary file stands where the output folder should be, so the folder can't be created
    // and the run fails on its error path.
    const auto blocked = folder / "a file";
    ASSERT_TRUE (blocked.replaceWithText ("not a folder"));
    EXPECT_FALSE (precomputeBehaviorModels (processor, blocked.getChildFile ("models.json"), error));
    EXPECT_EQ (error, "Could not create output directory: " + blocked.getFullPathName());
    EXPECT_EQ (table->getValue(), chosen) << "also after a failure";
}

TEST (WavetableBehaviorBuilders, TheEmbeddedDocumentHoldsEveryBuiltInTable)
{
    WavetableBehaviorData store;
    // Filled beforehand, so the empty string after loading shows that success clears an old error.
    juce::String error = "stale";
    ASSERT_TRUE (loadEmbeddedWavetableBehaviorData (store, &error)) << error;
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (store.schemaVersion, "1.0.0");
    // Together with the loop below, which finds a model for each of the 34 slots, this leaves no
    // room for duplicates or extra models.
    EXPECT_EQ (store.models.size(), 34u);

    for (int slot = 1; slot <= 34; ++slot)
    {
        const auto* model = store.findBySlot (slot);
        // Stops the test on a missing slot, because the lines after it read through the pointer.
        ASSERT_NE (model, nullptr) << slot;
        EXPECT_TRUE (model->isValid()) << slot;
        EXPECT_EQ (model->analysisVersion, kPrecomputeAnalysisVersion) << slot;
    }

    // Compares addresses: both lookups lead to the same record inside the store, so the pointers
    // are good for as long as the store keeps its models.
    EXPECT_EQ (store.findByStableId ("ombrix.basic.shapes"), store.findBySlot (1));
}
