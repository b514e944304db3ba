// The atlas's per-paint switches: which aid layers show, and which
// showcase the stage gets.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "ui/atlas/AtlasLayerPlan.h"

#include <utility>

using namespace OMBRIX::Processor;

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;

namespace
{
// Runs one preview through the decisions a paint needs: the policy inputs are collected from
// preview and context, the policy is resolved, the layers are planned from it, and the showcase is
// resolved last, with that plan at hand. Nothing is cached, so a test may change the context, the
// aids or the camera override between two calls of resolve and gets fresh decisions. The tests
// then compare tiers, gains and switches for strong, weak, estimated and empty previews.
struct Stage
{
    explicit Stage (WavetablePreview p) : preview (std::move (p)) {}

    WavetablePreview preview;
    AtlasPolicyContext context;
    bool aids = true;
    int cameraOverride = 0;

    AtlasPresentationPolicy policy() const
    {
        return resolveAtlasPresentationPolicy (collectAtlasPolicyInputs (preview, context));
    }
    AtlasLayerInputs inputs() const
    {
        AtlasLayerInputs in;
        // Both pointers lead to this Stage's own preview, so the returned inputs may be used only
        // while the Stage is alive and in place.
        in.source = in.shown = &preview;
        in.truthKind = preview.sourceKind;
        in.analyzerAids = aids;
        in.frameShape = context.frameShape;
        in.cameraOverride = cameraOverride;
        in.lowCadence = context.lowCadence;
        return in;
    }
    std::pair<AtlasLayerPlan, AtlasShowcaseState> resolve() const
    {
        const auto p = policy();
        // The plan isn't const and is returned only after the showcase step, because an active
        // showcase switches aid layers off in it. Reading the plan before that step would show the
        // aids still on.
        auto plan = planAtlasLayers (p, inputs());
        const auto showcase = resolveAtlasShowcase (p, inputs(), plan);
        return { plan, showcase };
    }
};
} // namespace

TEST (AtlasLayerPlan, ShowcaseTiersAndGains)
{
    Stage hero { analysedPreview (0, 0.9f, 0.9f) };
    hero.context.hostKind = 1;
    hero.context.frameShape = 1;
    const auto [prismPlan, prismShow] = hero.resolve();
    EXPECT_EQ (prismShow.tier, (int) AtlasShowcaseTier::FullHero);
    EXPECT_FLOAT_EQ (prismShow.shellOpacity, 0.92f);
    EXPECT_TRUE (prismShow.atmosphere);
    EXPECT_FLOAT_EQ (prismShow.atmosphereGain, 0.06f);
    EXPECT_FLOAT_EQ (prismShow.motionAmount, 0.34f);
    EXPECT_FLOAT_EQ (prismShow.cameraZoom, 1.04f);

    Stage rect { analysedPreview (0, 0.9f, 0.9f) };
    // The scores are those of hero, but the context keeps its defaults: the top showcase must not
    // depend on the host kind or frame shape set there.
    const auto [rectPlan, rectShow] = rect.resolve();
    EXPECT_EQ (rectShow.tier, 2);
    EXPECT_FALSE (rectPlan.paneLayer || rectPlan.ribbonLayer || rectPlan.microLayer || rectPlan.aidsCaption)
        << "an active showcase switches the aids off";

    auto partial = analysedPreview (1, 0.55f, 0.55f);
    partial.structure.continuity = 0.65f; // smooth enough for the structured test, not for the hero one
    Stage restrained { partial };
    const auto [rPlan, rShow] = restrained.resolve();
    EXPECT_EQ (rShow.tier, (int) AtlasShowcaseTier::Restrained);
    EXPECT_TRUE (rShow.shellOn);
    EXPECT_FALSE (rShow.shellSpecular);

    // With scores of 0.3 the data earns no shell, so the camera override is the only thing here
    // that can bring the showcase to tier 1.
    Stage iso { analysedPreview (0, 0.3f, 0.3f) };
    iso.cameraOverride = 1;
    const auto [isoPlan, isoShow] = iso.resolve();
    EXPECT_EQ (isoShow.tier, 1) << "the isometric promotion without a shell";
    EXPECT_FLOAT_EQ (isoShow.stackGain, 0.88f * 0.98f);

    Stage analytic { analyticPreview() };
    EXPECT_FALSE (analytic.resolve().second.active);

    Stage slow { analysedPreview (0, 0.9f, 0.9f) };
    // The preview would reach the full hero and the override would ask for the promotion, so both
    // routes are open until low cadence closes them.
    slow.context.lowCadence = true;
    slow.cameraOverride = 1;
    EXPECT_FALSE (slow.resolve().second.active) << "low cadence blocks full hero and the promotion";
}

TEST (AtlasLayerPlan, AidLayersNeedTheirSwitches)
{
    // Class 2 brings the density layer with it; the aids are off in the first half so that what
    // remains in the plan can't come from them.
    Stage dense { analysedPreview (2, 0.5f, 0.2f) };
    dense.aids = false;
    const auto [plan, showcase] = dense.resolve();
    EXPECT_TRUE (plan.densityLayer) << "the density field needs no aids";
    EXPECT_FALSE (plan.paneLayer || plan.ribbonLayer || plan.microLayer);
    // The gain is 0.5 x 1.06 = 0.53.
    EXPECT_FLOAT_EQ (plan.densityGain, 0.5f * 1.06f);
    EXPECT_TRUE (plan.ledSuppressed);

    // The same Stage is resolved again with one switch changed, so the three extra layers come
    // from the aids alone.
    dense.aids = true;
    const auto [aided, unused] = dense.resolve();
    EXPECT_TRUE (aided.paneLayer && aided.ribbonLayer && aided.microLayer);
    EXPECT_FLOAT_EQ (aided.microGain, 0.58f);
    // Expected depth is 0.58 x 0.9 = 0.522.
    EXPECT_FLOAT_EQ (aided.depthAmount, 0.58f * 0.9f);

    // A default preview has no frames and no profile. The aids are still on by default, so it's
    // the missing data that must keep the layers off and the depth at 0.
    Stage empty { WavetablePreview() };
    const auto [none, noShow] = empty.resolve();
    EXPECT_FALSE (none.paneLayer || none.ribbonLayer || none.densityLayer || none.microLayer);
    EXPECT_EQ (none.depthAmount, 0.0f);
}
