/*
 * Answers yes-or-no and kind questions about a preview from its own fields, changing nothing. The
 * showcase tests first pass a shared gate that requires a current structure profile and only then
 * compare the profile's scores with fixed thresholds, while the eligibility tests rest on the
 * frame stack and don't look at the profile.
 */
#include "processor/wavetables/AtlasTruthQueries.h"

#include <algorithm>

namespace OMBRIX::Processor
{
namespace
{
bool isRealStack (const WavetablePreview& p) noexcept
{
    return p.validate() && p.sourceKind == 1 && p.frameCount > 1 && p.samplesPerFrame > 0 && p.frameStackValid
           && ! p.frameStackIncomplete;
}

/** The showcase tests' shared gate: not in low cadence, and a current profile. */
bool mayShowcase (const WavetablePreview& p, bool lowCadence) noexcept
{
    return ! lowCadence && p.sourceKind == 1 && p.fresh && p.contextValid && hasCurrentStructureProfile (p);
}

float texture (const AtlasStructureProfile& s) noexcept
{
    // The worst of the four measures counts, so a single high one is enough to fail a showcase
    // test.
    return std::max ({ s.outlierEnergy, s.volatility, s.flatness, s.roughness });
}
} // namespace

int atlasTruthKind (const WavetablePreview& p) noexcept
{
    if (p.sourceKind != 0)
        return p.sourceKind;

    // Reached only when the preview states no kind of its own.
    if (p.validate())
        return p.isEstimate ? 2 : 1;

    return 0;
}

bool hasCurrentStructureProfile (const WavetablePreview& p) noexcept
{
    // The revision comparison rejects a profile computed for an earlier state of the preview, even
    // if its scores are usable.
    return p.sourceKind == 1 && p.contextValid && p.fresh && p.structure.isUsable()
           && p.structure.sourcePreviewRevision == (std::int64_t) p.revision;
}

bool passesHeroShowcaseTest (const WavetablePreview& p, bool lowCadence) noexcept
{
    if (! mayShowcase (p, lowCadence))
        return false;

    const auto& s = p.structure;

    if (s.structureClass == 0 && s.confidence >= 0.52f && s.shellWorthiness >= 0.38f)
        return true;

    // Second route with lower score limits but added smoothness limits: class 0 with confidence
    // 0.51 misses the first route, yet passes here if its shell worthiness is 0.34 or more, its
    // texture is at most about 0.48 and the other limits hold.
    return (s.structureClass == 0 || s.structureClass == 1) && s.confidence >= 0.5f && s.shellWorthiness >= 0.34f
           && s.continuity >= 0.68f && 1.0f - texture (s) >= 0.52f && s.zeroCrossDensity <= 0.46f && s.centroidJitter <= 0.36f;
}

bool passesStructuredShowcaseTest (const WavetablePreview& p, bool lowCadence) noexcept
{
    if (! mayShowcase (p, lowCadence))
        return false;

    const auto& s = p.structure;
    return s.structureClass == 1 && s.confidence >= 0.54f && s.shellWorthiness >= 0.36f && texture (s) <= 0.64f
           && s.centroidJitter <= 0.4f && s.continuity >= 0.6f;
}

bool isAtlasPreviewEligible (const WavetablePreview& p) noexcept
{
    return isRealStack (p) && p.contextValid && p.fresh && p.sourceConfidence >= 0.6f;
}

bool isPreviewFrameSelectable (const WavetablePreview& p) noexcept
{
    // The index is checked against the frame count, so with 8 frames 7 is selectable and 8 is not.
    return isRealStack (p) && p.hasActiveFrame && p.activeFrameMode == 2 && p.activeFrameIndex >= 0
           && p.activeFrameIndex < p.frameCount;
}
} // namespace OMBRIX::Processor
