/*
 * Turns the presentation policy and the paint's inputs into layer switches and gains.
 * planAtlasLayers comes first and builds a plan from level tables and a run of factors.
 * resolveAtlasShowcase then takes that plan by reference, picks a full, a restrained or no
 * showcase, and rewrites the plan's depth, LED and aid switches when one is active. The plan is
 * the only thing the two share. Both need in.shown to be set, and the showcase tests also read
 * in.source.
 */
#include "ui/atlas/AtlasLayerPlan.h"

#include "processor/wavetables/AtlasTruthQueries.h"

#include <algorithm>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
using Family = AtlasPresentationFamily;

// The rows further down fill this by position, so a reordered member changes their meaning.
// depthFactor is the one value that goes to the plan instead of the showcase.
struct ShowcaseGains
{
    float shellOpacity, shellLight, shellEdgeGain, stackGain, activeGlow, atmosphereGain, motionAmount, cameraZoom,
        depthFactor;
};

void applyGains (AtlasShowcaseState& s, AtlasLayerPlan& plan, const ShowcaseGains& g) noexcept
{
    s.shellOpacity = g.shellOpacity;
    s.shellLight = g.shellLight;
    s.shellEdgeGain = g.shellEdgeGain;
    s.stackGain = g.stackGain;
    s.activeGlow = g.activeGlow;
    s.atmosphereGain = g.atmosphereGain;
    s.motionAmount = g.motionAmount;
    s.cameraZoom = g.cameraZoom;
    // Scales the depth the plan already holds, so the plan must be built first: 0.58 with a factor
    // of 1.12 gives about 0.65.
    plan.depthAmount = std::clamp (plan.depthAmount * g.depthFactor, 0.0f, 1.0f);
}

/** The switches of a restrained showcase; the gains are the caller's. */
void restrainedSwitches (AtlasShowcaseState& s, const AtlasPresentationPolicy& policy, bool anyShell, bool accentAtmo,
                         AtlasLayerPlan& plan) noexcept
{
    s.active = true;
    s.tier = (int) AtlasShowcaseTier::Restrained;
    s.shellOn = anyShell;
    // With only a partial shell, shellOn is true while the solid and specular parts stay off,
    // since these two follow policy.shell alone.
    s.shellSolid = s.shellSpecular = policy.shell;
    s.sliceAccent = true;
    s.ledOn = false;
    s.atmosphere = accentAtmo && policy.depthStage;
    s.cameraBreath = s.ledEchoesOn = false;
    plan.ledSuppressed = plan.echoesSuppressed = true;
}
} // namespace

AtlasLayerPlan planAtlasLayers (const AtlasPresentationPolicy& policy, const AtlasLayerInputs& in) noexcept
{
    const auto& shown = *in.shown;
    const bool valid = shown.validate();
    const bool structureKnown = hasCurrentStructureProfile (shown);
    // The stored class counts only while its profile is current. Otherwise class 1 stands in,
    // which neither sets restrained nor selects the higher density gain of class 3.
    const int cls = structureKnown ? shown.structure.structureClass : 1;
    const bool restrained = in.truthKind == 2 || cls == 2 || cls == 3 || policy.isFamily (Family::FallbackPrepared)
                            || policy.isFamily (Family::RealReduced) || shown.activeFrameMode != 2;
    const bool aids = in.analyzerAids;
    const bool prism = in.frameShape == 1;

    AtlasLayerPlan plan;
    plan.paneLayer = valid && aids && ! prism;
    plan.ribbonLayer = valid && aids && policy.ribbonAllowed && ! prism;
    plan.densityLayer = valid && policy.densityAllowed;
    plan.microLayer = valid && aids && policy.microAllowed && ! prism;
    plan.aidsCaption = aids && ! prism;

    plan.flatStage = policy.projection == 0 || policy.profile == 0 || policy.analyticGuard;
    // This and ledSuppressed read densityLayer as the policy set it. The camera override and the
    // no-data case clear densityLayer further down without working these two out again.
    plan.depthFocus = policy.depthStage && ! plan.densityLayer && ! policy.analyticGuard;
    plan.ledSuppressed = plan.densityLayer || in.truthKind == 2 || policy.isFamily (Family::FallbackPrepared)
                         || policy.isFamily (Family::EmptyState);
    plan.echoesSuppressed = true;

    static constexpr float emphasisByLevel[] = { 0.7f, 0.82f, 0.94f, 1.0f };
    static constexpr float depthByLevel[] = { 0.3f, 0.42f, 0.58f, 0.7f };
    // The clamp keeps the index inside the four entries: level 7 reads the last value, level -1
    // the first.
    plan.emphasis = emphasisByLevel[std::clamp (policy.emphasisLevel, 0, 3)];
    plan.depthAmount = depthByLevel[std::clamp (policy.cameraLevel, 0, 3)];

    if (prism)
        plan.depthAmount *= restrained ? 1.1f : 1.04f;
    if (! aids)
        plan.depthAmount *= prism ? 1.12f : 1.18f;

    if (plan.densityLayer)
    {
        plan.depthAmount *= prism ? 0.94f : 0.9f;
        // The gain is set only with the layer on, else it stays 0 and the factors below have no
        // effect on it. Class 3 with the aids off gives 0.64 * 1.06, about 0.68.
        plan.densityGain = (cls == 3 ? 0.64f : 0.5f) * (aids ? 1.0f : 1.06f);
    }
    if (plan.microLayer)
        plan.microGain = cls == 0 ? 0.36f : cls == 1 ? 0.44f
                                                     : 0.58f;

    if (in.truthKind == 2)
    {
        plan.depthAmount *= 0.9f;
        plan.densityGain *= 0.35f;
        plan.microGain *= 0.68f;
        plan.ledSuppressed = true;
    }
    // This stacks on the truthKind 2 factors: a density gain of 0.5 becomes 0.5 * 0.35 * 0.78,
    // about 0.14.
    if (in.lowCadence)
    {
        plan.depthAmount *= 0.94f;
        plan.densityGain *= 0.78f;
        plan.microGain *= 0.86f;
    }
    if (in.cameraOverride == 1)
    {
        plan.ribbonLayer = plan.densityLayer = plan.microLayer = plan.aidsCaption = false;
        plan.depthAmount *= prism ? 0.62f : 0.66f;
        plan.densityGain = plan.microGain = 0.0f;
        // Lifts emphasis as the aid layers go: 0.7 becomes about 0.89, while 1.0 would reach 1.24
        // and is held at 1.18.
        plan.emphasis = std::clamp (plan.emphasis * 1.18f + 0.06f, 0.86f, 1.18f);
        plan.ledSuppressed = true;
    }
    plan.depthAmount = std::clamp (plan.depthAmount, 0.0f, 1.0f);
    plan.prismFrame = prism ? 1 : 0;

    // Comes last so that no earlier step can bring a layer or gain back when there is no data.
    // Emphasis and aidsCaption keep their values.
    if (in.truthKind == 0)
    {
        plan.paneLayer = plan.ribbonLayer = plan.densityLayer = plan.microLayer = false;
        plan.depthAmount = plan.densityGain = plan.microGain = 0.0f;
    }
    return plan;
}

AtlasShowcaseState resolveAtlasShowcase (const AtlasPresentationPolicy& policy, const AtlasLayerInputs& in,
                                         AtlasLayerPlan& plan) noexcept
{
    AtlasShowcaseState s;
    s.profile = policy.profile;
    s.projection = policy.projection;

    const auto& shown = *in.shown;
    // Returning here hands back an inactive showcase and leaves the plan as planAtlasLayers made
    // it.
    if (! shown.validate() || policy.analyticGuard || policy.isFamily (Family::EmptyState))
        return s;

    const bool heroTest = passesHeroShowcaseTest (*in.source, in.lowCadence);
    // The structured test runs only when the hero test fails. A preview that passes as hero but
    // lacks showcaseLegal or the shell therefore skips both branches and can only get a showcase
    // through the camera override.
    const bool structuredTest = ! heroTest && passesStructuredShowcaseTest (*in.source, in.lowCadence);
    // Prism is read from the policy's host here, while planAtlasLayers reads it from
    // in.frameShape.
    const bool prism = policy.presentationHost == 1;
    const bool anyShell = policy.shell || policy.partialShell;
    const bool accentLift = prism && policy.hostAccents[2] && ! in.lowCadence;
    const bool accentAtmo = prism && policy.hostAccents[0] && ! in.lowCadence;

    if (heroTest && policy.showcaseLegal && policy.shell)
    {
        s.active = true;
        s.tier = (int) AtlasShowcaseTier::FullHero;
        s.shellOn = s.shellSolid = s.shellSpecular = s.sliceAccent = true;
        s.ledOn = policy.waveformLed;
        s.atmosphere = accentAtmo;
        s.cameraBreath = true;
        s.ledEchoesOn = policy.waveformEchoes;
        // The four trailing zeros are filled in by the lines that follow. This has to happen
        // before applyGains, because a depthFactor of 0 would wipe out the plan's depth.
        ShowcaseGains g = accentLift ? ShowcaseGains { 0.92f, 0.98f, 0.66f, 0.76f, 0.92f, 0, 0, 0, 0 }
                          : prism    ? ShowcaseGains { 0.88f, 0.94f, 0.6f, 0.76f, 0.92f, 0, 0, 0, 0 }
                                     : ShowcaseGains { 0.88f, 0.92f, 0.58f, 0.74f, 0.86f, 0, 0, 0, 0 };
        g.atmosphereGain = accentAtmo ? 0.06f : prism ? 0.028f
                                                      : 0.035f;
        g.motionAmount = prism ? 0.34f : 0.26f;
        g.cameraZoom = prism ? 1.04f : 1.01f;
        g.depthFactor = prism ? 1.12f : 1.05f;
        applyGains (s, plan, g);
        // Replaces the suppression chosen by planAtlasLayers with the LED switches of this
        // showcase.
        plan.ledSuppressed = ! s.ledOn;
        plan.echoesSuppressed = ! s.ledEchoesOn;
    }
    else if (structuredTest && anyShell)
    {
        restrainedSwitches (s, policy, anyShell, accentAtmo, plan);
        applyGains (s, plan, prism ? ShowcaseGains { 0.54f, 0.58f, 0.24f, 0.82f, 0.56f, 0.015f, 0.14f, 1.04f, 1.06f } : ShowcaseGains { 0.46f, 0.52f, 0.18f, 0.8f, 0.5f, 0.008f, 0.08f, 1.01f, 1.01f });
    }
    else if (in.cameraOverride == 1 && shown.sourceKind == 1 && shown.contextValid && shown.fresh && ! in.lowCadence
             && (shown.structure.structureClass == 0 || shown.structure.structureClass == 1))
    {
        restrainedSwitches (s, policy, anyShell, accentAtmo, plan);
        applyGains (s, plan, prism ? ShowcaseGains { 0.48f, 0.56f, 0.2f, 0.92f, 0.64f, 0.012f, 0.08f, 1.04f, 1.06f } : ShowcaseGains { 0.4f, 0.5f, 0.16f, 0.88f, 0.58f, 0.008f, 0.05f, 1.01f, 1.03f });
    }
    else
    {
        // Leaves before the shared tail, so the aid layers survive when no showcase is active.
        return s;
    }

    if (in.cameraOverride == 1)
    {
        s.shellOn = anyShell;
        s.shellSolid = policy.shell && ! policy.analyticGuard;
        s.shellSpecular = policy.shell;
        s.sliceAccent = true;
        // Works on the gains of whichever branch ran above, so it has to follow them: a restrained
        // Prism opacity of 0.48 drops to about 0.36, and its glow of 0.64 rises to about 0.73.
        s.shellOpacity *= prism ? 0.76f : 0.8f;
        s.shellLight *= 0.9f;
        s.shellEdgeGain *= 0.74f;
        const float stackFactor = prism ? 1.0f : 0.98f;
        s.stackGain *= stackFactor;
        plan.depthAmount *= stackFactor;
        s.activeGlow = std::clamp (s.activeGlow * 1.04f + 0.06f, 0.0f, 1.0f);
    }

    plan.paneLayer = plan.ribbonLayer = plan.microLayer = plan.aidsCaption = false;
    plan.depthAmount = std::clamp (plan.depthAmount, 0.0f, 1.0f);
    return s;
}
} // namespace ombrix::ui
