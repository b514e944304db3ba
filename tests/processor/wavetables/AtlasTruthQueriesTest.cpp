// The atlas's questions to a preview: its truth kind, whether its profile
// is current, the two showcase tests and the two eligibility tests.
#include <gtest/gtest.h>

#include "processor/wavetables/AtlasTruthQueries.h"

#include <functional>

using namespace OMBRIX::Processor;

namespace
{
/** A fresh real stack of four frames with a current, usable profile of the class. */
WavetablePreview analysedPreview (int structureClass, float confidence, float worthiness)
{
    WavetablePreview p;
    p.frameCount = 4;
    p.samplesPerFrame = 8;
    // 32 samples are four frames of eight, matching the two sizes above.
    p.samples.assign (32, 0.0f);
    p.revision = 9;
    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.frameStackValid = p.fresh = p.contextValid = true;
    p.structure.analysisValid = true;
    // Has to equal the preview's revision for the profile to count as current; one case below
    // breaks just this link.
    p.structure.sourcePreviewRevision = 9;
    p.structure.structureClass = structureClass;
    p.structure.confidence = confidence;
    p.structure.shellWorthiness = worthiness;
    return p;
}

/** The smoothness conditions of the hero test's second branch, all met. */
WavetablePreview smooth (WavetablePreview p)
{
    // Works on its own copy, so the preview passed in keeps its values.
    p.structure.continuity = 0.7f;
    p.structure.roughness = 0.4f;
    p.structure.zeroCrossDensity = 0.4f;
    p.structure.centroidJitter = 0.3f;
    return p;
}
} // namespace

TEST (AtlasTruthQueries, ShowcaseTestsNeedTheirClassAndACurrentProfile)
{
    struct Case
    {
        const char* what;
        WavetablePreview preview;
        bool lowCadence, hero, structured;
    };

    // The spoiled previews with class 0 have confidence and worthiness well above the 0.52 and
    // 0.38 that pass the hero test, so only the changed field can make them fail.
    auto stale = analysedPreview (0, 0.9f, 0.9f);
    stale.fresh = false;
    auto analytic = analysedPreview (0, 0.9f, 0.9f);
    analytic.sourceKind = 2;
    auto otherRevision = analysedPreview (0, 0.9f, 0.9f);
    otherRevision.structure.sourcePreviewRevision = 8;
    auto unusable = analysedPreview (1, 0.9f, 0.9f);
    unusable.structure.failureReason = 4;
    auto structured = smooth (analysedPreview (1, 0.6f, 0.4f));
    // Of the values set here, continuity is the only one lower than in the "structured and smooth"
    // row: 0.65 against 0.7. That closes the hero test's second branch and leaves this preview to
    // the structured test.
    structured.structure.continuity = 0.65f;

    const std::vector<Case> cases {
        { "hero at its thresholds", analysedPreview (0, 0.52f, 0.38f), false, true, false },
        { "structured with hero's values", analysedPreview (1, 0.52f, 0.38f), false, false, false },
        { "structured and smooth", smooth (analysedPreview (1, 0.52f, 0.38f)), false, true, false },
        { "structured showcase", structured, false, false, true },
        { "dense", smooth (analysedPreview (2, 0.9f, 0.9f)), false, false, false },
        { "turbulent", smooth (analysedPreview (3, 0.9f, 0.9f)), false, false, false },
        { "low cadence", analysedPreview (0, 0.9f, 0.9f), true, false, false },
        { "stale", stale, false, false, false },
        { "analytic", analytic, false, false, false },
        { "profile of another revision", otherRevision, false, false, false },
        { "unusable profile", unusable, false, false, false },
    };

    for (const auto& c : cases)
    {
        // Both tests run on every row, and no row expects both to pass. A smooth structured
        // preview goes to the hero side alone.
        EXPECT_EQ (passesHeroShowcaseTest (c.preview, c.lowCadence), c.hero) << c.what;
        EXPECT_EQ (passesStructuredShowcaseTest (c.preview, c.lowCadence), c.structured) << c.what;
    }

    // Class 3 with a confidence of 0.1 fails as a showcase but still counts as current: being
    // current says nothing about quality.
    EXPECT_TRUE (hasCurrentStructureProfile (analysedPreview (3, 0.1f, 0.1f)));
    EXPECT_FALSE (hasCurrentStructureProfile (otherRevision));
}

TEST (AtlasTruthQueries, TruthKindAndEligibility)
{
    auto real = analysedPreview (1, 0.5f, 0.5f);
    EXPECT_EQ (atlasTruthKind (real), 1);

    auto unmarked = real;
    // Without a marked source kind the answer is worked out from the preview's other fields, so
    // the same preview moves from 1 to 2 once isEstimate is set.
    unmarked.sourceKind = 0;
    EXPECT_EQ (atlasTruthKind (unmarked), 1) << "a valid preview without a truth counts as real";
    unmarked.isEstimate = true;
    EXPECT_EQ (atlasTruthKind (unmarked), 2) << "or as analytic by its frames";
    EXPECT_EQ (atlasTruthKind (WavetablePreview()), 0);

    EXPECT_TRUE (isAtlasPreviewEligible (real));
    // Eligibility does not imply that a frame can be selected; that also needs the active frame
    // fields set below.
    EXPECT_FALSE (isPreviewFrameSelectable (real)) << "no current frame";

    auto selected = real;
    selected.hasActiveFrame = true;
    selected.activeFrameMode = 2;
    // The last valid index of four frames. The loop at the end tries -1 and 4, the nearest values
    // outside the range.
    selected.activeFrameIndex = 3;
    EXPECT_TRUE (isPreviewFrameSelectable (selected));

    // Each entry breaks one condition of an otherwise eligible preview. The one-frame case also
    // cuts the samples to 8, so that the sizes still agree and the frame count alone is at fault.
    const std::vector<std::pair<const char*, std::function<void (WavetablePreview&)>>> spoils {
        { "untrusted", [] (auto& p)
          { p.sourceConfidence = 0.59f; } },
        { "stale", [] (auto& p)
          { p.fresh = false; } },
        { "synthetic", [] (auto& p)
          { p.frameStackIncomplete = true; } },
        { "one frame", [] (auto& p)
          { p.frameCount = 1; p.samples.resize (8); } },
        { "analytic", [] (auto& p)
          { p.sourceKind = 2; } },
    };

    for (const auto& [what, spoil] : spoils)
    {
        // A new copy each time, so that one spoiled field does not carry over to the next case.
        auto p = real;
        spoil (p);
        EXPECT_FALSE (isAtlasPreviewEligible (p)) << what;
    }

    for (const auto index : { -1, 4 })
    {
        auto p = selected;
        p.activeFrameIndex = index;
        EXPECT_FALSE (isPreviewFrameSelectable (p)) << index;
    }
}
