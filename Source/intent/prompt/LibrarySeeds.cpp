/*
 * Turns preset records into seed candidates and ranks them against a prompt's intent. Collecting
 * copies the fields out of each record, so the candidates do not depend on the records afterwards.
 * Scoring adds up exact tag matches and the closeness of analysed values, drops whatever gained
 * nothing, then sorts and cuts the list. The threshold for using a seed is not applied here, so
 * callers have to compare the scores themselves.
 */
#include "intent/prompt/LibrarySeeds.h"

#include <algorithm>
#include <cmath>

namespace ombrix::intent
{
std::vector<LibrarySeedCandidate> collectLibrarySeedCandidates (const std::vector<PresetInfo>& records)
{
    std::vector<LibrarySeedCandidate> candidates;
    candidates.reserve (records.size());

    for (const auto& record : records)
    {
        LibrarySeedCandidate candidate;
        candidate.file = record.file;
        candidate.name = record.name;
        candidate.author = record.author;
        candidate.description = record.description;
        candidate.descriptors = record.descriptors;
        candidate.analysis = record.analysis;
        candidate.sourceType = record.sourceType;
        candidate.packId = record.packId;

        for (const auto& macro : record.macroSnapshot)
            candidate.macroNames.add (macro.name);

        candidates.push_back (std::move (candidate));
    }

    return candidates;
}

std::vector<ScoredLibrarySeed> scoreLibrarySeedCandidates (const PromptIntent& intent, const std::vector<LibrarySeedCandidate>& candidates)
{
    const auto typeWord = soundTypeName (intent.soundType);
    // Equal values give 1 and the result falls with distance but never reaches 0: 0.8 against a
    // target of 0.5 gives 1 / 1.3, about 0.77. The three analysis terms together thus add at most
    // 3, as much as one type match.
    const auto closeness = [] (float value, float target)
    { return 1.0f / (1.0f + std::abs (value - target)); };
    std::vector<ScoredLibrarySeed> kept;

    for (const auto& candidate : candidates)
    {
        ScoredLibrarySeed seed;
        // Assigns just the base part, so the score stays at 0 and the reasons stay empty until the
        // matches below add to them.
        static_cast<LibrarySeedCandidate&> (seed) = candidate;

        for (const auto& tag : candidate.descriptors.type)
        {
            if (tag == typeWord)
            {
                // There is no break after a match, so a tag listed twice counts twice. One type
                // match and one character match give 3 + 1 = 4 before the analysis is added.
                seed.score += 3.0f;
                seed.reasons.add ("type match");
            }
        }

        for (const auto& descriptor : intent.descriptors)
        {
            for (const auto& tag : candidate.descriptors.character)
            {
                if (tag == descriptor)
                {
                    seed.score += 1.0f;
                    seed.reasons.add ("character match: " + descriptor);
                }
            }
        }

        const auto& analysis = candidate.analysis;

        // A preset whose side-car carries no analysis has all three at zero and gains nothing here.
        if (analysis.brightness + analysis.movement + analysis.bassEnergy > 0.0001f)
            seed.score += closeness (analysis.brightness, intent.targets.brightness) + closeness (analysis.movement, intent.targets.movement)
                          + closeness (analysis.bassEnergy, intent.targets.bassEnergy);

        if (seed.score > 0.0f)
            kept.push_back (std::move (seed));
    }

    // A stable sort keeps presets of equal score in the order they came in, so the same input
    // gives the same ranking. It has to run before the cut below, which drops entries from the
    // end.
    std::stable_sort (kept.begin(), kept.end(), [] (const ScoredLibrarySeed& a, const ScoredLibrarySeed& b)
                      { return a.score > b.score; });

    if (kept.size() > (size_t) kMaxLibrarySeeds)
        kept.resize ((size_t) kMaxLibrarySeeds);

    return kept;
}
} // namespace ombrix::intent
