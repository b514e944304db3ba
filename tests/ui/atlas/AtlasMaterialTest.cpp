// The atlas's palette and targets for its data, and how the material state
// resolves it and blends the per-paint gains.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "ui/atlas/AtlasMaterialState.h"

#include <tuple>

using namespace ombrix::ui;
using ombrix::ui::fixtures::analysedPreview;

namespace
{
// Builds the inputs for a fresh, valid source with three fixed, clearly different colours, so a
// test can tell which colour ended up where. The first test changes single fields and checks the
// palette, targets and badge that resolveAtlasMaterial returns for them. The second drives
// AtlasMaterialState, which resolves again only when its key changes but blends the gains of the
// plan and showcase it is handed on every update.
AtlasMaterialInputs inputsFor (int truthKind, int cls, int family)
{
    AtlasMaterialInputs in;
    in.primaryColour = juce::Colour (0xff40c0ffu);
    in.secondaryColour = juce::Colour (0xffff8040u);
    in.backgroundColour = juce::Colour (0xff101418u);
    in.truthKind = truthKind;
    in.structureClass = cls;
    in.family = family;
    in.sourceValid = in.fresh = true;
    return in;
}
} // namespace

TEST (AtlasMaterial, CasesPickTheirColoursAndTargets)
{
    const auto empty = resolveAtlasMaterial (inputsFor (0, 1, (int) AtlasPresentationFamily::EmptyState));
    EXPECT_EQ (empty.badgeWord, "WT NO DATA");
    EXPECT_EQ (empty.shellOpacityTarget, 0.0f);
    const auto bg = juce::Colour (0xff101418u).interpolatedWith (juce::Colour (0xff96a6bcu), 0.1f);
    // This repeats JUCE's formula for a colour brightened by 0.04, cut to a whole number. The red
    // of bg is 29, so the result is 255 - 226 / 1.04, about 37.7, stored as 37.
    EXPECT_EQ (empty.emptyColour.getRed(), (juce::uint8) (255 - (255 - bg.getRed()) / 1.04f));

    // Truth 2 and class 2 are combined on purpose: both have a say in the look, and the checks
    // below show which of them decides each value.
    auto denseAnalytic = inputsFor (2, 2, (int) AtlasPresentationFamily::FallbackPrepared);
    const auto a = resolveAtlasMaterial (denseAnalytic);
    EXPECT_EQ (a.traceColour, a.estimateColour.interpolatedWith (juce::Colour (0xff40c0ffu), 0.16f))
        << "analytic wins over the heavy class for the trace";
    EXPECT_FLOAT_EQ (a.densityTarget, 0.78f) << "the density target follows the class";
    EXPECT_FLOAT_EQ (a.edgeTarget, 0.62f) << "the edge target follows the heavy class";
    EXPECT_EQ (a.badgeWord, "WT ESTIMATED");

    auto hero = inputsFor (1, 0, 0);
    hero.showcaseActive = true;
    hero.showcaseTier = 2;
    const auto full = resolveAtlasMaterial (hero);
    EXPECT_FLOAT_EQ (full.shellOpacityTarget, 0.76f);
    EXPECT_FLOAT_EQ (full.emphasisTarget, 1.4f);
    EXPECT_FLOAT_EQ (full.motionTarget, 0.28f);
    EXPECT_EQ (full.badgeWord, "WT REAL");
    // Only the tier changes on the same inputs, so the drop from 0.76 to 0.5 belongs to it.
    hero.showcaseTier = 1;
    EXPECT_FLOAT_EQ (resolveAtlasMaterial (hero).shellOpacityTarget, 0.5f);

    auto prism = inputsFor (1, 0, 0);
    prism.presentationHost = 1;
    // The first scale differs from the others, which lets the framing check below show that 1.18
    // was read from that position.
    prism.hostScales = { 1.18f, 1.1f, 0.92f, 1.1f, 1.08f, 1.08f };
    const auto p = resolveAtlasMaterial (prism);
    EXPECT_FLOAT_EQ (p.captionFontSize, 9.4f);
    EXPECT_FLOAT_EQ (p.awaitingFontSize, 10.4f);
    EXPECT_FLOAT_EQ (p.cameraFramingScale, 1.18f);
    // The stage takes half the share of the mixing colour that the empty state above does, 0.05
    // instead of 0.1.
    EXPECT_EQ (p.stageColour, juce::Colour (0xff101418u).interpolatedWith (juce::Colour (0xff96a6bcu), 0.05f));

    auto slow = inputsFor (1, 1, 0);
    slow.lowCadence = true;
    // The edge target is 0.54 x 0.9 = 0.486.
    EXPECT_FLOAT_EQ (resolveAtlasMaterial (slow).edgeTarget, 0.54f * 0.9f);
}

TEST (AtlasMaterialState, ResolvesOnAKeyChangeAndBlendsOnEveryCall)
{
    const auto preview = analysedPreview (1, 0.7f, 0.7f);
    AtlasMaterialContext context;
    context.primaryColour = juce::Colour (0xff40c0ffu);
    context.truthKind = 1;
    // The context keeps a pointer, so the preview has to outlive the updates.
    context.shown = &preview;
    AtlasPresentationPolicy policy;

    AtlasMaterialState state;
    // Each paint starts from a new plan and showcase because update rewrites the gains in them.
    // Handing back the same objects would blend values already blended, and two paints could no
    // longer be compared.
    const auto paint = [&]
    {
        AtlasLayerPlan plan;
        AtlasShowcaseState showcase;
        const bool resolved = state.update (context, policy, plan, showcase);
        return std::make_tuple (resolved, plan, showcase);
    };
    const auto [firstResolved, firstPlan, firstShowcase] = paint();
    const auto [secondResolved, secondPlan, secondShowcase] = paint();
    EXPECT_TRUE (firstResolved);
    EXPECT_FALSE (secondResolved) << "nothing changed: the material is kept";
    EXPECT_FLOAT_EQ (secondPlan.depthAmount, firstPlan.depthAmount) << "an unchanged key still blends";
    // That is 0.352 + 0.06 = 0.412.
    EXPECT_FLOAT_EQ (secondPlan.depthAmount, 0.4f * 0.88f + 0.5f * 0.12f);
    // Worked through, 0.632 x 0.84 + 0.16 is about 0.691.
    EXPECT_FLOAT_EQ (secondShowcase.stackGain, (0.4f * 0.18f + 0.56f) * 0.84f + 0.16f);

    // Blue moves by a single step, 0xff to 0xfe, so the key has to hold the colour at full
    // precision.
    context.primaryColour = juce::Colour (0xff40c0feu);
    EXPECT_TRUE (std::get<0> (paint())) << "a new primary colour resolves again";

    context.lowCadence = true;
    // The first call meets a changed key and the second an unchanged one; the low cadence limits
    // must hold on both paths.
    for (int call = 0; call < 2; ++call)
    {
        AtlasLayerPlan plan;
        AtlasShowcaseState showcase;
        // The gains start at 1.0, well above the limits, so a passing check means that update
        // itself lowered them.
        showcase.motionAmount = 1.0f;
        showcase.atmosphereGain = 1.0f;
        state.update (context, policy, plan, showcase);
        EXPECT_LE (showcase.motionAmount, 0.35f) << "call " << call;
        EXPECT_EQ (showcase.atmosphereGain, 0.0f) << "call " << call;
        EXPECT_FALSE (state.get().showcaseOn);
    }
}
