/*
 * Holds the resolved material between paints under a hash key and mixes the paint's gains with its
 * targets. update() has to run after planAtlasLayers and resolveAtlasShowcase, because it hashes
 * their results and then overwrites them. It expects a freshly made plan and showcase on each
 * call: a second call with the same objects would blend gains that are already blended and hash
 * different values.
 */
#include "ui/atlas/AtlasMaterialState.h"

#include "processor/wavetables/AtlasTruthQueries.h"
#include "ui/atlas/AtlasHashChain.h"

#include <algorithm>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
std::uint64_t materialKeyOf (const AtlasMaterialContext& c, int effectiveClass, const AtlasPresentationPolicy& policy,
                             const AtlasLayerPlan& plan, const AtlasShowcaseState& showcase) noexcept
{
    AtlasHashChain h (0x14650fb0739d0383ull);
    h.addSigned (c.truthKind);
    h.addSigned (c.shown->activeFrameMode);
    // The class with its fallback is hashed, not the stored one, so a class whose profile is not
    // current has no influence on the key.
    h.addSigned (effectiveClass);
    h.addSigned (policy.family);
    h.addSigned (policy.profile);
    h.addSigned (showcase.tier);
    h.addSigned (policy.presentationHost);
    h.addFlag (c.lowCadence);
    h.addFlag (plan.densityLayer);
    h.addFlag (showcase.active);
    h.addFlag (c.shown->contextValid);
    h.addFlag (c.shown->fresh);
    h.add (c.primaryColour.getARGB());
    h.add (c.secondaryColour.getARGB());
    h.add (c.backgroundColour.getARGB());
    // These gains are hashed before update() blends them, so identical paints give an identical
    // key.
    h.addFloatBits (plan.emphasis);
    h.addFloatBits (plan.depthAmount);
    h.addFloatBits (showcase.shellOpacity);
    h.addFloatBits (showcase.motionAmount);
    return h.get();
}

float blend (float target, float targetShare, float old, float lo, float hi) noexcept
{
    // targetShare is the weight of the material. A depth target of 0.4 with share 0.88 and a
    // planned 0.58 gives 0.352 + 0.070, about 0.42.
    return std::clamp (target * targetShare + old * (1.0f - targetShare), lo, hi);
}
} // namespace

bool AtlasMaterialState::update (const AtlasMaterialContext& c, const AtlasPresentationPolicy& policy,
                                 AtlasLayerPlan& plan, AtlasShowcaseState& showcase)
{
    const auto& shown = *c.shown;
    const int effectiveClass = hasCurrentStructureProfile (shown) ? shown.structure.structureClass : 1;
    const auto key = materialKeyOf (c, effectiveClass, policy, plan, showcase);
    const bool resolved = key != materialKey;
    if (resolved)
    {
        materialKey = key;
        AtlasMaterialInputs in;
        in.primaryColour = c.primaryColour;
        in.secondaryColour = c.secondaryColour;
        in.backgroundColour = c.backgroundColour;
        in.truthKind = c.truthKind;
        in.frameSelectionState = shown.activeFrameMode;
        in.structureClass = effectiveClass;
        in.family = policy.family;
        in.profile = policy.profile;
        in.showcaseTier = showcase.tier;
        in.presentationHost = policy.presentationHost;
        in.hostScales = policy.hostScales;
        in.hostAccents = policy.hostAccents;
        in.sourceValid = shown.contextValid;
        in.fresh = shown.fresh;
        in.analyticGuard = policy.analyticGuard;
        in.analyzerLayer = plan.analyzerLayer;
        in.showcaseActive = showcase.active;
        in.densityLayer = plan.densityLayer;
        in.lowCadence = c.lowCadence;
        material = resolveAtlasMaterial (in);
    }

    const auto& m = material;
    // The lower limit of 1.0 and the small share leave planned levels little weight: with a glow
    // scale of 1.04 and a target of 1.16, a planned 0.7 ends near 1.16.
    plan.emphasis = blend (m.glowScale * m.emphasisTarget, 0.9f, plan.emphasis, 1.0f, 1.58f);
    plan.depthAmount = blend (m.depthTarget, 0.88f, plan.depthAmount, 0.08f, 0.64f);
    plan.densityGain = blend (m.densityTarget, 0.84f, plan.densityGain, 0.0f, 1.0f);
    // The constant lifts the gain above 0 even when the plan had 0, but microLayer is left alone,
    // so this does not switch the layer on.
    plan.microGain = blend (m.edgeTarget * 0.34f + 0.12f, 0.88f, plan.microGain, 0.0f, 1.0f);
    showcase.shellOpacity = blend (m.shellOpacityTarget * m.shellOpacityScale, 0.76f, showcase.shellOpacity, 0.0f, 1.0f);
    showcase.atmosphereGain = blend (m.atmosphereTarget * m.atmosphereScale, 0.82f, showcase.atmosphereGain, 0.0f, 1.0f);
    showcase.activeGlow = blend (m.glowTarget * m.glowScale, 0.9f, showcase.activeGlow, 0.0f, 1.0f);
    showcase.motionAmount = blend (m.motionTarget, 0.74f, showcase.motionAmount, 0.0f, 1.0f);
    showcase.cameraZoom = blend (m.cameraMotionScale, 0.72f, showcase.cameraZoom, 0.86f, 1.22f);
    showcase.shellLight = blend (m.glowTarget * 0.46f + 0.42f, 0.78f, showcase.shellLight, 0.0f, 1.16f);
    showcase.shellEdgeGain = blend (m.edgeTarget * 0.36f + 0.1f, 0.76f, showcase.shellEdgeGain, 0.0f, 1.0f);
    // A depth target of 0.4 maps to 0.632, and the default stack gain of 1.0 then blends to about
    // 0.69.
    showcase.stackGain = blend (m.depthTarget * 0.18f + 0.56f, 0.84f, showcase.stackGain, 0.52f, 0.92f);
    showcase.cameraBreath = showcase.cameraBreath && m.showcaseOn;

    if (c.lowCadence)
    {
        // Alters the kept material, so get() shows it until the next resolve. lowCadence is part
        // of the key, so a return to normal cadence resolves again and restores the flag.
        material.showcaseOn = false;
        // These limits follow the blends on purpose of order: applied earlier, the target's share
        // would pull the gains up again.
        showcase.motionAmount *= 0.35f;
        showcase.shellEdgeGain *= 0.25f;
        showcase.shellLight *= 0.72f;
        showcase.atmosphere = showcase.cameraBreath = showcase.shellSpecular = false;
        showcase.atmosphereGain = 0.0f;
    }
    return resolved;
}
} // namespace ombrix::ui
