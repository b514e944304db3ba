// Behaviour models built from an atlas analysis: features clamped into
// 0..1, the brightness from frame centroids or estimated from the
// features, a curve only from a usable preview and valid regions, and the
// embedded document, which parses (with no models yet).
#include <gtest/gtest.h>

#include "processor/wavetables/WavetableBehaviorBuilders.h"

#include <limits>

using namespace OMBRIX::Wavetable;

namespace
{
WavetablePreview usablePreview (int frames = 4)
{
    WavetablePreview preview;
    preview.frameCount = frames;
    preview.samplesPerFrame = 8;
    preview.sourceFrameSize = 8;
    preview.samples.assign ((size_t) frames * 8, 0.0f);
    preview.frameCentroids = { 0.2f, 0.4f, 0.6f, 0.8f };
    preview.frameDeltas = { 0.0f, 0.1f, 0.2f, 0.3f };
    preview.frameCentroids.resize ((size_t) frames, 0.5f);
    preview.frameDeltas.resize ((size_t) frames, 0.5f);
    preview.sourceKind = 1;
    preview.sourceConfidence = 0.8f;
    preview.frameStackValid = preview.contextValid = preview.fresh = true;
    return preview;
}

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

BehaviorRegions validRegions() { return { 0.25f, 0.5f, 0.75f, 0.85f, true }; }
} // namespace

TEST (WavetableBehaviorBuilders, TheAggregateClampsFeaturesAndFindsTheBrightness)
{
    const auto profile = usableProfile();
    const auto preview = usablePreview();
    ASSERT_TRUE (isBehaviorPreviewUsable (preview));

    const auto withPreview = buildBehaviorAggregate (profile, &preview);
    EXPECT_EQ (withPreview.roughness01, 1.0f);
    EXPECT_EQ (withPreview.flatness01, 0.0f);
    EXPECT_EQ (withPreview.frameDeltaEnergy01, 0.25f);
    EXPECT_EQ (withPreview.displayClass, 3);
    EXPECT_TRUE (withPreview.available);
    EXPECT_FLOAT_EQ (withPreview.brightnessProxy01, 0.5f);
    EXPECT_EQ (withPreview.brightnessConfidence01, 1.0f);
    EXPECT_TRUE (withPreview.isValid());

    // Without a preview: 0.3 (1 - zero crossings) + 0.4 (1 - flatness) + 0.3 roughness, trusted less than half.
    const auto estimated = buildBehaviorAggregate (profile, nullptr);
    EXPECT_FLOAT_EQ (estimated.brightnessProxy01, 0.3f * 0.5f + 0.4f + 0.3f);
    EXPECT_FLOAT_EQ (estimated.brightnessConfidence01, 0.9f * 0.45f);

    auto stale = profile;
    stale.failureReason = 6;
    const auto unavailable = buildBehaviorAggregate (stale, nullptr);
    EXPECT_FALSE (unavailable.available);
    EXPECT_EQ (unavailable.brightnessConfidence01, 0.0f);

    auto oneFrame = usablePreview (1);
    EXPECT_FALSE (isBehaviorPreviewUsable (oneFrame));
    EXPECT_EQ (buildBehaviorAggregate (profile, &oneFrame).brightnessConfidence01, estimated.brightnessConfidence01);
}

TEST (WavetableBehaviorBuilders, ACurveNeedsAUsablePreviewAndValidRegions)
{
    const auto preview = usablePreview();
    const auto curve = buildBehaviorCurve (preview, validRegions());
    EXPECT_EQ (curve.points, 4);
    EXPECT_EQ (curve.brightness01, preview.frameCentroids);
    EXPECT_EQ (curve.roughness01, preview.frameDeltas);
    EXPECT_EQ (curve.calmRegionStart01, 0.25f);
    EXPECT_EQ (curve.dangerOnset01, 0.75f);
    EXPECT_FLOAT_EQ (curve.curveConfidence01, 0.8f * 0.85f);
    EXPECT_TRUE (curve.authoritative);
    EXPECT_TRUE (curve.isValid());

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
    EXPECT_EQ (buildBehaviorModel (entry, usableProfile(), nullptr, validRegions(), "v").curve.points, 0);
}

TEST (WavetableBehaviorBuilders, TheEmbeddedDocumentParses)
{
    WavetableBehaviorData store;
    juce::String error = "stale";
    ASSERT_TRUE (loadEmbeddedWavetableBehaviorData (store, &error)) << error;
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (store.schemaVersion, "1.0.0");
    EXPECT_TRUE (store.models.empty());
    EXPECT_EQ (store.findByStableId ("ombrix.basic.shapes"), nullptr);
    EXPECT_EQ (store.findBySlot (1), nullptr);
}
