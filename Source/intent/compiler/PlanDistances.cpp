/*
 * Measures how far apart two candidates are, as weighted sums of small differences where 0 means
 * no difference was found. Filter plans are normalised and compared stage by stage; performance
 * plans are first reduced to sets of roles and routes, which are compared by overlap, and then by
 * depth on the routes they share. Only applied routes enter those sets, so performance plans have
 * to be compared after placement: two plans fresh from planning come out at distance 0.
 */
#include "intent/compiler/PlanDistances.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// Keeps the ratio and its logarithm defined for a cutoff of 0 or below, and bounds the ratio of
// two cutoffs to 1000.
float limitCutoff (float hz) noexcept
{
    return hz < 20.0f ? 20.0f : (hz > 20000.0f ? 20000.0f : hz);
}

// The index is tested first, so an unknown model never reaches the token lookup. A morph stage is
// left out of the character comparison.
bool characterComparable (const FilterSlotPlan& stage)
{
    const auto index = filterModelTokenIndex (stage.model);
    return index >= 0 && filterModelToken (index) != "morph";
}
} // namespace

bool sameTrimmedText (const juce::String& a, const juce::String& b)
{
    return a.trim() == b.trim();
}

// Only the field named by the shared semantic is compared; stages that express their cutoff in
// different ways count as fully apart.
float filterSlotCutoffDistance (const FilterSlotPlan& a, const FilterSlotPlan& b)
{
    if (! sameTrimmedText (a.cutoffSemantic, b.cutoffSemantic))
        return 1.0f;

    const auto semantic = a.cutoffSemantic.trim();

    // Distance is measured in pitch, not in Hz: 1000 against 2000 Hz gives ln 2 / ln 1000, about
    // 0.1, as does 100 against 200 Hz. The divisor matches the 20 to 20000 Hz range.
    if (semantic == "absolute_hz")
        return clampUnitSaturating (std::abs (std::log (limitCutoff (a.cutoffHz) / limitCutoff (b.cutoffHz))) / std::log (1000.0f));

    if (semantic == "linked_offset_semitones")
        return clampUnitSaturating (std::abs (a.linkedOffsetSemitones - b.linkedOffsetSemitones) / 96.0f);

    if (semantic == "linked_spread_semitones")
        return clampUnitSaturating (std::abs (a.linkedSpreadSemitones - b.linkedSpreadSemitones) / 60.0f);

    return 1.0f;
}

// The weights add up to 1, with cutoff the heaviest. An ignored term counts as 0 and its weight is
// not shared out, so ignoring envelope and resonance leaves at most 0.65.
float filterSlotDistance (const FilterSlotPlan& a, const FilterSlotPlan& b, bool ignoreEnvelope, bool ignoreResonance)
{
    const auto resonance = ignoreResonance ? 0.0f : clampUnitSaturating (std::abs (a.resonance - b.resonance));
    const auto cutoff = filterSlotCutoffDistance (a, b);
    const auto drive = clampUnitSaturating (std::abs (a.drive - b.drive));
    const auto envelope = ignoreEnvelope ? 0.0f : clampUnitSaturating (std::abs (a.envAmount - b.envAmount) / 20000.0f);
    const auto character = characterComparable (a) && characterComparable (b)
                               ? clampUnitSaturating ((float) std::abs (a.character - b.character) / 3.0f)
                               : 0.0f;

    return clampUnitSaturating (0.2f * resonance + 0.4f * cutoff + 0.15f * drive + 0.15f * envelope + 0.1f * character);
}

// Works on normalised copies, so the caller's plans stay unchanged. With both plans enabled and
// both stages active in each, the terms add up to at most 0.8.
float filterCoreDistance (const FilterCorePlan& pIn, const FilterCorePlan& qIn)
{
    auto p = pIn;
    auto q = qIn;
    p.normalise();
    q.normalise();

    if (! p.enabled && ! q.enabled)
        return 0.0f;

    const bool bothEnabled = p.enabled && q.enabled;
    float total = bothEnabled ? 0.0f : 0.15f;

    if (p.filterA.active != q.filterA.active)
        total += 0.02f;

    if (p.filterB.active != q.filterB.active)
        total += 0.03f;

    if (bothEnabled)
    {
        if (p.routing != q.routing)
            total += 0.1f;

        if (p.link != q.link)
            total += 0.1f;

        total += 0.05f * clampUnitSaturating (std::abs (p.balance - q.balance));
        // Halved before clamping, so the keytrack difference has to reach 2 to count in full.
        total += 0.02f * clampUnitSaturating (0.5f * std::abs (p.keytrack - q.keytrack));
    }

    if (p.filterA.active && q.filterA.active)
    {
        if (p.filterA.role != q.filterA.role)
            total += 0.08f;

        if (p.filterA.model != q.filterA.model)
            total += 0.1f;

        // The settings of a stage add at most 0.03, so a different role or model always outweighs
        // them.
        total += 0.03f * filterSlotDistance (p.filterA, q.filterA, false, false);
    }

    if (p.filterB.active && q.filterB.active)
    {
        if (p.filterB.role != q.filterB.role)
            total += 0.12f;

        if (p.filterB.model != q.filterB.model)
            total += 0.15f;

        // Normalisation zeroes a linked stage's envelope and a band window's resonance: they carry nothing.
        const bool ignoreEnvelope = p.link || q.link;
        const bool ignoreResonance = p.supportsLinkedBandWindow() || q.supportsLinkedBandWindow();
        // One linked or band-window plan is enough to drop the term; otherwise its zeroed value
        // would be measured against a live one.
        total += 0.05f * filterSlotDistance (p.filterB, q.filterB, ignoreEnvelope, ignoreResonance);
    }

    return clampUnitSaturating (total);
}

// Two empty sets return early as equal, which also avoids 0 / 0. {a, b} against {b, c} shares 1 of
// 3 members and gives about 0.67.
float jaccardDistance (const std::set<juce::String>& a, const std::set<juce::String>& b)
{
    if (a.empty() && b.empty())
        return 0.0f;

    int common = 0;

    for (const auto& member : a)
        if (b.count (member) > 0)
            ++common;

    const auto united = (int) a.size() + (int) b.size() - common;
    return 1.0f - (float) common / (float) united;
}

PerformanceFeatures collectPerformanceFeatures (const PerformancePlan& plan)
{
    PerformanceFeatures features;

    for (const auto& macro : plan.macros)
    {
        // An index of 0 means the macro was not placed.
        if (macro.appliedMacroIndex < 1 || macro.appliedMacroIndex > 8)
            continue;

        const auto role = macro.role.trim().toLowerCase();
        bool anyQualified = false;

        for (const auto& route : macro.routes)
        {
            const auto destination = route.destination.trim();

            if (! route.applied || destination.isEmpty() || ! std::isfinite (route.depth))
                continue;

            // The role is part of the key: SubLevel under "body" gives "body#sublevel" and does
            // not match SubLevel under "weight".
            const auto key = role + "#" + destination.toLowerCase();
            features.routeKeys.insert (key);
            // If a key occurs twice in a plan, the later depth replaces the earlier one.
            features.depths[key] = route.depth;
            anyQualified = true;
        }

        if (anyQualified)
            features.roles.insert (role);
    }

    return features;
}

float performancePlanDistance (const PerformancePlan& p, const PerformancePlan& q)
{
    const auto fp = collectPerformanceFeatures (p);
    const auto fq = collectPerformanceFeatures (q);

    const auto keyTerm = jaccardDistance (fp.routeKeys, fq.routeKeys);
    const auto roleTerm = jaccardDistance (fp.roles, fq.roles);

    float depthSum = 0.0f;
    int shared = 0;

    for (const auto& [key, dp] : fp.depths)
    {
        const auto found = fq.depths.find (key);

        if (found == fq.depths.end())
            continue;

        const auto dq = found->second;
        const bool signsDiffer = (dp < 0.0f) != (dq < 0.0f);
        // Opposite directions count as fully different whatever their size; otherwise 0.18 against
        // 0.24 gives 0.06 / 0.7, about 0.09.
        depthSum += signsDiffer ? 1.0f : clampUnitSaturating (std::abs (std::abs (dp) - std::abs (dq)) / kMaxMacroRouteDepth);
        ++shared;
    }

    // Without a shared route there is no depth to compare, and the key term already carries the
    // difference. Two non-empty plans with no role or route in common reach 0.8.
    const auto depthTerm = shared > 0 ? depthSum / (float) shared : 0.0f;
    return clampUnitSaturating (0.45f * keyTerm + 0.35f * roleTerm + 0.2f * depthTerm);
}
} // namespace ombrix::intent
