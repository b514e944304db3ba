/*
 * Turns a wavetable preview and a view's settings into one presentation policy.
 * collectAtlasPolicyInputs flattens both into a plain snapshot, and resolveAtlasPresentationPolicy
 * works from that snapshot alone: it sets defaults, lets choosePresentationFamily pick by truth,
 * freshness and structure class, then applies the low cadence, budget, showcase and shell rules.
 * Later steps may withdraw what earlier ones granted, so their order is part of the result.
 * atlasPolicyInputsKey lets a caller notice changed inputs without resolving, and computeRevision
 * stamps the finished policy.
 */
#include "ui/atlas/AtlasPresentationPolicy.h"

#include "platform/NumericHelpers.h"
#include "processor/wavetables/AtlasTruthQueries.h"
#include "ui/atlas/AtlasHashChain.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
using Family = AtlasPresentationFamily;

/** A threshold test that a non-finite value fails. */
bool atLeast (float value, float threshold) noexcept
{
    // NaN already fails the comparison; the finite test is what turns away positive infinity.
    return std::isfinite (value) && value >= threshold;
}

void setFamily (AtlasPresentationPolicy& p, Family f) noexcept
{
    p.family = (std::int32_t) f;
}
} // namespace

// Mixes previewRevision in with the choices, so a new preview moves the revision even when the
// choices stay the same. policyRevision stays out because it receives the result.
std::uint64_t AtlasPresentationPolicy::computeRevision() const noexcept
{
    AtlasHashChain h (0x4f4c49535941544cull);
    h.addSigned (family);
    for (const auto flag : { shell, partialShell, premiumCamera, depthStage, showcaseLegal, analyticGuard, realDetail,
                             waveformLed, waveformEchoes })
        h.addFlag (flag);
    for (const auto v : { emphasisLevel, cameraLevel, projection, profile, frameBudget, sampleBudget, frameBudget,
                          renderMode, presentationHost })
        h.addSigned (v);
    h.addSigned (previewRevision);
    return h.get();
}

namespace
{
/** The layers a family would show beside its shell, before the showcase and the guards have their say. */
struct WantedLayers
{
    bool density = false, ribbon = false, micro = false;
};

/** The family, projection, camera, shell and waveform choices for what the preview's truth and structure
    class allow: empty, prepared, reduced, or one family per class. */
WantedLayers choosePresentationFamily (AtlasPresentationPolicy& p, const AtlasPolicyInputs& in, int cls, float conf, float worth,
                                       bool showcaseClass, bool selected) noexcept
{
    WantedLayers wanted;
    // projectionMode lands in profile and framingProfile in projection. A framingProfile of 0
    // counts as 1, so the two families that call this do not start out analytic flat.
    const auto heroProjection = [&]
    {
        p.profile = in.projectionMode;
        p.projection = in.framingProfile != 0 ? in.framingProfile : 1;
    };

    // The tests run from the least usable data upwards, and each relies on those before it: cls
    // means something only after structureKnown has passed, since the caller hands in 1 for an
    // unknown class.
    if (in.truthKind == 0 || ! in.sourceValid)
    {
        setFamily (p, Family::EmptyState);
        p.analyticGuard = true;
        p.projection = p.profile = p.emphasisLevel = p.cameraLevel = 0;
    }
    else if (in.truthKind != 1)
    {
        setFamily (p, Family::FallbackPrepared);
        p.analyticGuard = true;
        p.projection = p.profile = 0;
        p.cameraLevel = 1;
        p.emphasisLevel = in.frameSelectionState != 0 ? 1 : 0;
        wanted.ribbon = ! in.showcaseCandidate;
    }
    else if (! in.fresh)
    {
        setFamily (p, Family::RealReduced);
        p.analyticGuard = true;
        p.projection = p.profile = 0;
        p.cameraLevel = 1;
    }
    else if (! in.structureKnown)
    {
        setFamily (p, Family::RealReduced);
        p.projection = 1;
        p.profile = 0;
        p.cameraLevel = 2;
        p.waveformLed = p.waveformEchoes = selected;
    }
    else if (cls == 0)
    {
        setFamily (p, Family::LegacyHeroPreserving);
        heroProjection();
        // Worth 0.75 with confidence 0.6 earns the full shell; worth 0.6 earns the partial one at
        // any confidence.
        p.shell = atLeast (worth, 0.7f) && atLeast (conf, 0.55f);
        p.partialShell = p.shell || atLeast (worth, 0.58f);
        p.premiumCamera = p.showcaseLegal = showcaseClass && p.shell;
        p.depthStage = p.profile == 1 || p.premiumCamera || p.shell;
        p.waveformLed = selected;
        p.waveformEchoes = selected && p.depthStage;
        p.cameraLevel = 3;
        p.emphasisLevel = selected ? 3 : 2;
        wanted.ribbon = ! in.showcaseCandidate;
    }
    else if (cls == 1)
    {
        setFamily (p, Family::StructuredBalanced);
        heroProjection();
        p.partialShell = atLeast (conf, 0.52f) && atLeast (worth, 0.52f);
        p.shell = atLeast (conf, 0.58f) && atLeast (worth, 0.64f);
        // The showcase bar for worth (0.62) lies below the shell's (0.64). Worth 0.63 with
        // confidence 0.6 therefore sets both flags here without a shell, and the caller takes them
        // back, while depthStage stays on.
        p.premiumCamera = p.showcaseLegal = showcaseClass;
        p.depthStage = showcaseClass || p.profile == 1 || p.shell;
        p.waveformLed = selected;
        p.waveformEchoes = selected && p.depthStage;
        p.cameraLevel = 2 + (p.shell ? 1 : 0);
        // An unselected frame keeps the 1 or 0 the caller derived from frameSelectionState.
        if (selected)
            p.emphasisLevel = 2;
        wanted.ribbon = ! in.showcaseCandidate;
        wanted.micro = ! in.showcaseCandidate && atLeast (conf, 0.48f);
    }
    else if (cls == 2)
    {
        setFamily (p, Family::DensePrepared);
        p.projection = 1;
        p.profile = 0;
        p.cameraLevel = 2;
        p.waveformLed = selected && atLeast (conf, 0.45f);
        // Asks for all three aids without looking at showcaseCandidate; the caller does that
        // filtering.
        wanted.density = wanted.ribbon = wanted.micro = true;
    }
    else if (cls == 3)
    {
        setFamily (p, Family::TurbulentPrepared);
        p.projection = 1;
        p.profile = 0;
        p.cameraLevel = 1;
        wanted.density = wanted.ribbon = wanted.micro = true;
    }
    return wanted;
}
} // namespace

AtlasPresentationPolicy resolveAtlasPresentationPolicy (const AtlasPolicyInputs& in) noexcept
{
    AtlasPresentationPolicy p;
    p.previewRevision = in.previewRevision;
    p.presentationHost = in.prismFrame;
    p.hostScales = in.hostScales;
    p.hostAccents = in.hostAccents;
    p.profile = in.projectionMode;
    p.projection = in.framingProfile;
    // Low cadence with hostKind 1 gives 2 + 1 = 3.
    p.renderMode = (in.lowCadence ? 2 : 0) + (in.hostKind == 1 ? 1 : 0);
    p.frameBudget = std::max (1, in.lowCadence ? in.guardFrames : in.hostFrames);
    p.sampleBudget = std::max (1, in.lowCadence ? in.guardSamples : in.hostSamples);

    const bool truthOk = in.truthKind == 1 && in.sourceValid && in.fresh;
    // Confidence, worth and class count only for a fresh, valid, real preview whose structure is
    // known; otherwise showcaseClass below is false whatever they hold.
    const bool classKnown = truthOk && in.structureKnown;
    const int cls = classKnown ? in.structureClass : 1;
    const float conf = OMBRIX::Math::clampUnit (in.confidence);
    const float worth = OMBRIX::Math::clampUnit (in.shellWorthiness);
    const bool showcaseClass = classKnown && (cls == 0 || (cls == 1 && atLeast (worth, 0.62f) && atLeast (conf, 0.58f)));
    const bool selected = in.frameSelectionState == 2;

    // Both levels must be set before the family is chosen, because some branches leave them as
    // they are.
    p.emphasisLevel = selected ? 3 : (in.frameSelectionState != 0 ? 1 : 0);
    p.cameraLevel = 2;

    const auto wanted = choosePresentationFamily (p, in, cls, conf, worth, showcaseClass, selected);

    // Runs after the family choice so that it overrides every family. analyticGuard survives from
    // that choice and still decides between flat and balanced projection; emphasis is raised to at
    // least 2.
    if (in.lowCadence)
    {
        setFamily (p, Family::GuardMinimal);
        p.shell = p.partialShell = p.premiumCamera = p.depthStage = p.showcaseLegal = false;
        p.waveformLed = p.waveformEchoes = false;
        p.profile = 0;
        p.projection = p.analyticGuard ? 0 : 1;
        p.cameraLevel = 1;
        p.emphasisLevel = std::max (2, p.emphasisLevel);
        p.frameBudget = std::max (1, in.guardFrames);
        p.sampleBudget = std::max (1, in.guardSamples);
    }

    // A hexagonal frame gets 8 percent more frames: 24 * 1.08 = 25.92 becomes 26. Low cadence has
    // already replaced the family with GuardMinimal, so a guarded budget is not raised.
    if (in.prismFrame == 1 && (p.isFamily (Family::LegacyHeroPreserving) || p.isFamily (Family::StructuredBalanced))
        && p.frameBudget > 0)
        p.frameBudget = std::max (p.frameBudget, (int) std::nearbyint ((float) p.frameBudget * 1.08f));

    const bool flatFamily = p.isFamily (Family::FallbackPrepared) || p.isFamily (Family::EmptyState);
    // Without a showcase candidate the view stays front-readable and premium projection falls back
    // to balanced, or to flat where the data is guarded. depthStage was settled earlier and is not
    // recomputed from the new profile.
    if (! in.showcaseCandidate)
    {
        p.profile = 0;
        if (flatFamily || p.analyticGuard)
            p.projection = 0;
        else if (p.projection == 2)
            p.projection = 1;
    }

    p.densityAllowed = wanted.density && ! in.showcaseCandidate;
    p.ribbonAllowed = wanted.ribbon && ! in.showcaseCandidate;
    p.microAllowed = wanted.micro && ! in.showcaseCandidate;

    const bool heavy = classKnown && (cls == 2 || cls == 3);
    if (! truthOk || heavy)
    {
        p.shell = false;
        if (heavy)
            p.partialShell = false;
    }
    // Must follow the shell rules above: the premium camera and the showcase need the shell as it
    // finally stands.
    if (! (showcaseClass && p.shell))
        p.premiumCamera = p.showcaseLegal = false;
    if (flatFamily)
    {
        p.shell = p.partialShell = p.premiumCamera = p.depthStage = p.showcaseLegal = false;
        p.waveformLed = p.waveformEchoes = false;
    }
    if (p.analyticGuard)
        p.realDetail = false;

    // Comes last because it hashes the finished fields; a hashed field changed after this would no
    // longer match the revision.
    p.policyRevision = p.computeRevision();
    return p;
}

AtlasPolicyInputs collectAtlasPolicyInputs (const WavetablePreview& preview, const AtlasPolicyContext& context) noexcept
{
    AtlasPolicyInputs in;
    in.truthKind = atlasTruthKind (preview);
    in.sourceValid = preview.contextValid;
    in.fresh = preview.fresh;
    in.frameSelectionState = preview.activeFrameMode;
    in.structureKnown = hasCurrentStructureProfile (preview);
    in.structureClass = preview.structure.structureClass;
    in.confidence = preview.structure.confidence;
    in.shellWorthiness = preview.structure.shellWorthiness;
    in.hostKind = context.hostKind;
    in.lowCadence = context.lowCadence;
    // The hexagonal frame and the host are separate settings: frameShape selects the scales and
    // accents, while hostKind selects the display budgets below.
    in.prismFrame = context.frameShape == 1 ? 1 : 0;
    if (in.prismFrame == 1)
    {
        in.hostScales = { 1.18f, 1.1f, 0.92f, 1.1f, 1.08f, 1.08f };
        in.hostAccents = { true, true, true };
    }
    in.projectionMode = context.projectionMode;
    in.framingProfile = context.framingProfile;
    // Either test is enough. The result limits projection and profile, and also switches off the
    // density, ribbon and micro aids.
    in.showcaseCandidate = passesHeroShowcaseTest (preview, context.lowCadence)
                           || passesStructuredShowcaseTest (preview, context.lowCadence);
    in.previewRevision = (std::int64_t) preview.revision;
    const auto& b = context.budgets;
    in.hostFrames = context.hostKind == 1 ? b.highFrames : b.standardFrames;
    in.hostSamples = context.hostKind == 1 ? b.highSamples : b.standardSamples;
    in.guardFrames = b.guardFrames;
    in.guardSamples = b.guardSamples;
    return in;
}

// Hashes the raw preview and context fields, so checking for a change does not run the showcase
// tests. It also takes in fields that collectAtlasPolicyInputs does not copy itself, such as
// contentRevision and oscillator.
std::uint64_t atlasPolicyInputsKey (const WavetablePreview& preview, const AtlasPolicyContext& context) noexcept
{
    AtlasHashChain h (0x14650fb0739d0383ull);
    h.addSigned (atlasTruthKind (preview));
    h.add (preview.revision);
    h.add (preview.contentRevision);
    h.addSigned (preview.sourceTag);
    h.add (preview.identityRevision);
    h.addFlag (preview.contextValid);
    h.addFlag (preview.fresh);
    h.addSigned (preview.activeFrameMode);
    h.addSigned (preview.oscillator);
    h.addSigned (context.hostKind);
    h.addFlag (context.lowCadence);
    h.addSigned (context.projectionMode);
    h.addSigned (context.framingProfile);
    h.addSigned (context.frameShape);
    const auto& s = preview.structure;
    h.addFlag (s.analysisValid);
    h.addSigned (s.structureClass);
    h.addSigned (s.analysisRevision);
    h.addSigned (s.sourcePreviewRevision);
    h.addFloatBits (s.confidence);
    h.addFloatBits (s.shellWorthiness);
    return h.get();
}
} // namespace ombrix::ui
