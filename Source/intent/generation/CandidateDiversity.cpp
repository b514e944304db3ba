/*
 * Measures how alike candidates are, from the write lines of their compile reports and from their
 * plans. The line readers feed computeDiversityHashes, whose final value signature identifies
 * exact duplicates, and the pairwise functions, which compare two candidates at a time.
 * applyDiversityGate combines them over a whole set and writes the averages, and the first missed
 * target if there is one, into each member. It marks and warns but removes nothing from the set.
 */
#include "intent/generation/CandidateDiversity.h"

#include "intent/compiler/PlanDistances.h"
#include "intent/generation/TransformClassification.h"
#include "processor/intent/IntentStateTree.h"
#include "platform/NumericHelpers.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace ombrix::intent
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

/** Five decimals, never an exponent, whatever the locale. */
juce::String fiveDecimals (double value)
{
    // The longest finite double has 309 digits before the point, so with sign, point and five
    // decimals it fits well within 512.
    char buffer[512];
    std::snprintf (buffer, sizeof (buffer), "%.5f", value);
    juce::String text (buffer);
    // snprintf takes the decimal sign from the C locale; without this step a comma locale would
    // give other signature hashes for the same values.
    return text.replaceCharacter (',', '.');
}

const char* const kGateWarning = "R3.4 bounded mutation gate accepted a best-effort four-candidate set in warning mode; "
                                 "R4 pool selection remains deferred.";
} // namespace

// The set drops repeated ids and sorts the rest, so the hash made from this list does not depend
// on the order of writes.
juce::StringArray writtenParameterIds (const CandidateInfo& info)
{
    std::set<juce::String> ids;

    for (const auto& line : info.compile.parameterChanges)
        if (const auto id = writeLineParamId (line); id.isNotEmpty())
            ids.insert (id);

    juce::StringArray sorted;

    for (const auto& id : ids)
        sorted.add (id);

    return sorted;
}

// A later line for the same parameter overwrites the earlier one: writes of 0.2 and then 0.5 leave
// 0.5. Lines without an id or a value are skipped.
FinalValueMap finalParameterValues (const CandidateInfo& info)
{
    FinalValueMap values;

    for (const auto& line : info.compile.parameterChanges)
    {
        const auto id = writeLineParamId (line);
        const auto value = writeLineValueText (line);

        if (id.isNotEmpty() && value.isNotEmpty())
            values[id] = value;
    }

    return values;
}

juce::String hashCandidatePlan (const CandidatePlan& plan)
{
    return hashJsonValue (plan.toJson());
}

juce::String hashFinalValueSignature (const FinalValueMap& values)
{
    juce::String text;

    for (const auto& [id, value] : values)
        text << id << "=" << fiveDecimals (value.getDoubleValue()) << ";";

    return hashText (text);
}

// Holds only for the plan and write lines as they are now, so call it again after changing either.
// The write count is of distinct parameters.
void computeDiversityHashes (CandidateInfo& info)
{
    const auto ids = writtenParameterIds (info);
    info.diversity.candidatePlanHash = hashCandidatePlan (info.candidatePlan);
    info.diversity.paramSetHash = hashText (ids.joinIntoString ("|"));
    info.diversity.finalValueSignatureHash = hashFinalValueSignature (finalParameterValues (info));
    info.diversity.deduplicatedWriteCount = ids.size();
}

// Shared entries over the size of the union: lists of 4 and 3 with 2 in common give 2 / 5 = 0.4.
// Each list is expected to hold distinct entries, as writtenParameterIds returns them. Two empty
// lists count as identical.
float jaccardSimilarity (const juce::StringArray& a, const juce::StringArray& b)
{
    if (a.isEmpty() && b.isEmpty())
        return 1.0f;

    int common = 0;

    for (const auto& entry : a)
        if (b.contains (entry))
            ++common;

    const auto denominator = a.size() + b.size() - common;
    return denominator > 0 ? (float) common / (float) denominator : 1.0f;
}

// The seven weights of the base add up to 1, so a changed weight needs another to give way.
float candidatePlanDistance (const CandidateInfo& a, const CandidateInfo& b)
{
    const auto& p = a.candidatePlan;
    const auto& q = b.candidatePlan;

    float base = 0.0f;
    base += a.variationAxis != b.variationAxis ? 0.30f : 0.0f;
    base += p.fxPlan.delayStyle != q.fxPlan.delayStyle ? 0.11f : 0.0f;
    base += p.fxPlan.reverbStyle != q.fxPlan.reverbStyle ? 0.11f : 0.0f;
    base += p.fxPlan.modulationStyle != q.fxPlan.modulationStyle ? 0.08f : 0.0f;
    base += p.modPlan.routeFamily != q.modPlan.routeFamily ? 0.15f : 0.0f;
    base += p.textureFamily != q.textureFamily ? 0.07f : 0.0f;
    base += 0.18f * (1.0f - jaccardSimilarity (p.bodyOverlays, q.bodyOverlays));
    base = clampUnitSaturating (base);

    const auto structure = 0.55f * filterCoreDistance (p.filterCorePlan, q.filterCorePlan)
                           + 0.45f * performancePlanDistance (p.performancePlan, q.performancePlan);

    // The structural part fills at most a quarter of the room the base leaves, which keeps the
    // result within 1. With a base of 0.45 and a structure of 0.4 it is 0.45 + 0.55 * 0.25 * 0.4 =
    // 0.505.
    return clampUnitSaturating (base + (1.0f - base) * 0.25f * structure);
}

// Averages over the parameters of both maps. A parameter written by only one side counts as a full
// difference of 1, whatever its value.
float finalValueMapDistance (const FinalValueMap& a, const FinalValueMap& b)
{
    std::set<juce::String> keys;

    for (const auto& entry : a)
        keys.insert (entry.first);

    for (const auto& entry : b)
        keys.insert (entry.first);

    if (keys.empty())
        return 0.0f;

    double sum = 0.0;

    for (const auto& key : keys)
    {
        const auto inA = a.find (key);
        const auto inB = b.find (key);

        if (inA == a.end() || inB == b.end())
        {
            sum += 1.0;
            continue;
        }

        const auto x = inA->second.getDoubleValue();
        const auto y = inB->second.getDoubleValue();
        // The difference is relative to the larger magnitude plus 1, which also avoids dividing by
        // zero: 0.2 and 0.8 give 0.6 / 1.8 = 0.333. Opposite signs can exceed 1, as 5 and -5 give
        // 10 / 6, hence the limit.
        sum += juce::jlimit (0.0, 1.0, std::abs (x - y) / (std::max (std::abs (x), std::abs (y)) + 1.0));
    }

    return (float) (sum / (double) keys.size());
}

// The pointers must not be null, and the infos they refer to are changed in place.
void applyDiversityGate (std::vector<CandidateInfo*>& set)
{
    if (set.empty())
        return;

    std::vector<juce::StringArray> ids;
    std::vector<FinalValueMap> finals;
    std::map<juce::String, int> signatureCounts;

    for (auto* info : set)
    {
        computeDiversityHashes (*info);
        ids.push_back (writtenParameterIds (*info));
        finals.push_back (finalParameterValues (*info));
        ++signatureCounts[info->diversity.finalValueSignatureHash];
    }

    float jaccardSum = 0.0f, familySum = 0.0f, planSum = 0.0f, valueSum = 0.0f, largestJaccard = 0.0f;
    int pairs = 0;

    // Visits each unordered pair once, so four candidates make 6 pairs.
    for (size_t i = 0; i < set.size(); ++i)
    {
        for (size_t j = i + 1; j < set.size(); ++j)
        {
            const auto p = jaccardSimilarity (ids[i], ids[j]);
            jaccardSum += p;
            largestJaccard = std::max (largestJaccard, p);
            familySum += 1.0f - jaccardSimilarity (set[i]->candidatePlan.primaryParamFamilies, set[j]->candidatePlan.primaryParamFamilies);
            planSum += candidatePlanDistance (*set[i], *set[j]);
            valueSum += finalValueMapDistance (finals[i], finals[j]);
            ++pairs;
        }
    }

    // A set of one has no pairs; the means are then 0 instead of a division by zero.
    const auto mean = [pairs] (float sum)
    { return pairs > 0 ? sum / (float) pairs : 0.0f; };

    for (auto* info : set)
    {
        auto& d = info->diversity;
        d.avgPairwiseParamJaccard = mean (jaccardSum);
        d.maxPairwiseParamJaccard = largestJaccard;
        d.familyDistance = mean (familySum);
        d.planDistance = mean (planSum);
        d.finalValueDistance = mean (valueSum);
        // Replaces any count kept while pooling with the count inside this set, where 1 means
        // unique.
        d.signatureDuplicateCount = d.duplicateSignatureCount = signatureCounts[d.finalValueSignatureHash];

        const char* failing = nullptr;

        // The first missed target names the reason, exact duplicates ahead of the averages. The
        // averages are the same for the whole set, but the duplicate count and the adaptive target
        // belong to each member, so verdicts can differ.
        if (d.signatureDuplicateCount > 1)
            failing = "duplicate_final_value_signature";
        else if (d.avgPairwiseParamJaccard > info->candidatePlan.adaptiveDiversityTarget)
            failing = "avg_param_jaccard_above_adaptive_target";
        else if (d.familyDistance < 0.18f)
            failing = "family_distance_below_p0_target";
        else if (d.planDistance < 0.2f)
            failing = "plan_distance_below_p0_target";
        else if (d.finalValueDistance < 0.02f)
            failing = "final_value_distance_below_p0_target";

        d.diversityTargetMet = failing == nullptr;

        if (failing == nullptr)
            continue;

        // Reached only by members that missed a target; the others keep their earlier values in
        // these fields.
        d.mutationPasses = std::min (info->candidatePlan.maxMutationPasses, 1);
        d.bestEffortAccepted = true;
        d.mutationReason = failing;
        // Added without a check for an existing copy, so running the gate again on the same info
        // repeats the warning.
        info->validationWarnings.add (kGateWarning);
    }
}
} // namespace ombrix::intent
