// What the atlas may show for the data it has: families, shells, cameras,
// budgets, the guard of low cadence and the revision the caches key on.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "ui/atlas/AtlasPresentationPolicy.h"

#include <limits>

using namespace ombrix::ui;
using ombrix::ui::fixtures::analysedPreview;
using Family = AtlasPresentationFamily;

namespace
{
// Starts from real, fresh data with a known structure, so a test lowers only the input it is
// about. The tests pass such inputs to resolveAtlasPresentationPolicy and check the family,
// shells, camera and budgets that come back, first by class and score, then for weak data, low
// cadence and the prism host. The last one covers the two change markers: the revision of a
// resolved policy and the key computed from a preview and its context.
AtlasPolicyInputs realInputs (int cls, float confidence, float worthiness)
{
    AtlasPolicyInputs in;
    in.truthKind = 1;
    in.sourceValid = in.fresh = in.structureKnown = true;
    in.structureClass = cls;
    in.confidence = confidence;
    in.shellWorthiness = worthiness;
    in.previewRevision = 9;
    return in;
}
} // namespace

TEST (AtlasPresentationPolicy, ShellsAndCamerasFollowClassAndScores)
{
    struct Case
    {
        int cls;
        float confidence, worthiness;
        Family family;
        bool shell, partialShell, premium;
        int cameraLevel;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows sit close to the limits. For class 0, worthiness 0.69 earns only the partial shell
    // even at confidence 0.9, while 0.75 earns the full one at confidence 0.6 but not at 0.5. A
    // NaN confidence counts as too low and still leaves the partial shell. Classes 2 and 3 get no
    // shell even with both scores at 0.9.
    const Case cases[] = {
        { 0, 0.9f, 0.69f, Family::LegacyHeroPreserving, false, true, false, 3 },
        { 0, 0.5f, 0.75f, Family::LegacyHeroPreserving, false, true, false, 3 },
        { 0, 0.6f, 0.75f, Family::LegacyHeroPreserving, true, true, true, 3 },
        { 0, nan, 0.75f, Family::LegacyHeroPreserving, false, true, false, 3 },
        { 1, 0.55f, 0.6f, Family::StructuredBalanced, false, true, false, 2 },
        { 1, 0.6f, 0.7f, Family::StructuredBalanced, true, true, true, 3 },
        { 2, 0.9f, 0.9f, Family::DensePrepared, false, false, false, 2 },
        { 3, 0.9f, 0.9f, Family::TurbulentPrepared, false, false, false, 1 },
    };
    for (const auto& c : cases)
    {
        const auto p = resolveAtlasPresentationPolicy (realInputs (c.cls, c.confidence, c.worthiness));
        SCOPED_TRACE (testing::Message() << "class " << c.cls << " conf " << c.confidence << " worth " << c.worthiness);
        EXPECT_EQ (p.family, (int) c.family);
        EXPECT_EQ (p.shell, c.shell);
        EXPECT_EQ (p.partialShell, c.partialShell);
        EXPECT_EQ (p.premiumCamera, c.premium);
        // The premium camera and the legal showcase share one column: in all of these rows they
        // are granted or refused together.
        EXPECT_EQ (p.showcaseLegal, c.premium);
        EXPECT_EQ (p.cameraLevel, c.cameraLevel);
        EXPECT_TRUE (p.realDetail);
    }
}

TEST (AtlasPresentationPolicy, WeakDataGetsFlatReducedPresentations)
{
    struct Case
    {
        const char* what;
        int truthKind;
        bool sourceValid, fresh, structureKnown;
        Family family;
        bool analyticGuard;
        int projection;
    };
    // The last two rows differ in what is lost: stale data comes under the guard and goes flat,
    // while fresh data without a current profile keeps its real detail and projection 1.
    const Case cases[] = {
        { "no data", 0, true, true, true, Family::EmptyState, true, 0 },
        { "out of context", 1, false, true, true, Family::EmptyState, true, 0 },
        { "analytic", 2, true, true, false, Family::FallbackPrepared, true, 0 },
        { "stale", 1, true, false, true, Family::RealReduced, true, 0 },
        { "no current profile", 1, true, true, false, Family::RealReduced, false, 1 },
    };
    for (const auto& c : cases)
    {
        // The scores are good enough for a full shell in class 0, so a shell refused below is due
        // to the field the row changes.
        auto in = realInputs (0, 0.9f, 0.9f);
        in.truthKind = c.truthKind;
        in.sourceValid = c.sourceValid;
        in.fresh = c.fresh;
        in.structureKnown = c.structureKnown;
        // A framing profile is asked for so that the expected profile of 0 shows the request being
        // turned down.
        in.framingProfile = 2;
        const auto p = resolveAtlasPresentationPolicy (in);
        SCOPED_TRACE (c.what);
        EXPECT_EQ (p.family, (int) c.family);
        EXPECT_EQ (p.analyticGuard, c.analyticGuard);
        EXPECT_EQ (p.realDetail, ! c.analyticGuard);
        EXPECT_EQ (p.projection, c.projection);
        EXPECT_EQ (p.profile, 0);
        EXPECT_FALSE (p.shell || p.partialShell || p.premiumCamera || p.showcaseLegal);
    }
}

TEST (AtlasPresentationPolicy, LowCadenceIsAlwaysTheMinimalGuard)
{
    // Analytic data has a family of its own in the test above; here both kinds must end in the
    // same guard, which shows that low cadence is decided first.
    for (const int truth : { 1, 2 })
    {
        auto in = realInputs (0, 0.9f, 0.9f);
        in.truthKind = truth;
        in.lowCadence = true;
        // Together with scores of 0.9 this asks for the richest presentation, and the guard must
        // still win.
        in.showcaseCandidate = true;
        const auto p = resolveAtlasPresentationPolicy (in);
        EXPECT_EQ (p.family, (int) Family::GuardMinimal);
        EXPECT_EQ (p.frameBudget, 16);
        EXPECT_EQ (p.sampleBudget, 96);
        EXPECT_EQ (p.renderMode, 2);
        EXPECT_EQ (p.projection, truth == 2 ? 0 : 1) << "analytic data stays flat, real data gets the balanced camera";
        EXPECT_FALSE (p.shell || p.partialShell || p.depthStage || p.waveformLed);
        EXPECT_GE (p.emphasisLevel, 2);
    }
}

TEST (AtlasPresentationPolicy, PrismFrameAndShowcaseCandidatesShapeBudgetAndCamera)
{
    auto hero = realInputs (0, 0.9f, 0.9f);
    hero.hostKind = 1;
    hero.prismFrame = 1;
    // The expected budgets relate to this host figure: the class 0 candidate gets 52, four more
    // than the 48, and the dense one stays at 48.
    hero.hostFrames = 48;
    hero.hostSamples = 192;
    hero.showcaseCandidate = true;
    hero.projectionMode = 1;
    EXPECT_EQ (resolveAtlasPresentationPolicy (hero).frameBudget, 52);
    EXPECT_EQ (resolveAtlasPresentationPolicy (hero).projection, 2);
    EXPECT_EQ (resolveAtlasPresentationPolicy (hero).profile, 1);

    // The copy is taken before the candidate flag is cleared below, so it differs from hero in its
    // class alone.
    auto dense = hero;
    dense.structureClass = 2;
    EXPECT_EQ (resolveAtlasPresentationPolicy (dense).frameBudget, 48);

    hero.showcaseCandidate = false;
    const auto p = resolveAtlasPresentationPolicy (hero);
    EXPECT_EQ (p.profile, 0) << "without a candidate the profile is front-readable";
    EXPECT_EQ (p.projection, 1) << "and the premium camera is lowered to the balanced one";
    EXPECT_TRUE (p.ribbonAllowed);
}

TEST (AtlasPresentationPolicy, TheRevisionNamesTheDecisionAndTheInputsKeyTheirSnapshot)
{
    const auto a = resolveAtlasPresentationPolicy (realInputs (0, 0.9f, 0.9f));
    EXPECT_NE (a.policyRevision, 0u);
    // Resolving the same inputs twice must give the same revision; if it didn't, caches keyed on
    // it would rebuild without need.
    EXPECT_EQ (a.policyRevision, resolveAtlasPresentationPolicy (realInputs (0, 0.9f, 0.9f)).policyRevision);
    EXPECT_NE (a.policyRevision, resolveAtlasPresentationPolicy (realInputs (0, 0.5f, 0.6f)).policyRevision);
    auto otherRevision = realInputs (0, 0.9f, 0.9f);
    // Scores and class stay the same here, so the revision has to take in the preview's own
    // revision, 10 instead of 9, as well as the decision.
    otherRevision.previewRevision = 10;
    EXPECT_NE (a.policyRevision, resolveAtlasPresentationPolicy (otherRevision).policyRevision);

    const auto preview = analysedPreview (0, 0.9f, 0.9f);
    const AtlasPolicyContext context;
    EXPECT_EQ (atlasPolicyInputsKey (preview, context), atlasPolicyInputsKey (preview, context));
    auto lowCadence = context;
    lowCadence.lowCadence = true;
    auto changed = preview;
    // The preview's revision remains 9 while its confidence moves from 0.9 to 0.91, so the key
    // must cover the scores and not rely on the revision.
    changed.structure.confidence = 0.91f;
    EXPECT_NE (atlasPolicyInputsKey (preview, context), atlasPolicyInputsKey (preview, lowCadence));
    EXPECT_NE (atlasPolicyInputsKey (preview, context), atlasPolicyInputsKey (changed, context));

    auto prism = context;
    prism.hostKind = 1;
    prism.frameShape = 1;
    const auto in = collectAtlasPolicyInputs (preview, prism);
    EXPECT_EQ (in.hostFrames, 48);
    EXPECT_FLOAT_EQ (in.hostScales[0], 1.18f);
    // The fixture gives the preview and its structure profile the same revision, 9, which marks
    // the profile as current.
    EXPECT_TRUE (in.structureKnown);
}
