/*
    Library seeds: when a Zovodev request starts from a preset of the user's
    library (the RetrievalSeed mode), the presets that resemble the prompt.
    The panel copies the preset index's records once per request
    (collectLibrarySeedCandidates), scores them against the prompt's intent
    (scoreLibrarySeedCandidates) and then tries the best first while the
    score is at least kLibrarySeedThreshold, loading the first preset file
    that loads; with none it falls back to a new sound.

    Neither function reads a file or touches the processor. Pure functions;
    any thread.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"
#include "processor/state/PresetInfo.h"

#include <vector>

namespace ombrix::intent
{
/** The lowest score at which the panel takes a library preset as the seed. */
constexpr float kLibrarySeedThreshold = 2.5f;

/** The most seeds a scoring returns. */
constexpr int kMaxLibrarySeeds = 8;

/** What seeding needs of one indexed preset. */
struct LibrarySeedCandidate
{
    juce::File file;
    juce::String name;
    juce::String author;
    juce::String description;
    PresetDescriptors descriptors; ///< type, genre, character, engine and freeform tags
    PresetAnalysis analysis;
    PresetSourceType sourceType = PresetSourceType::User;
    juce::String packId;
    juce::StringArray macroNames; ///< the names of the macro snapshot, in order
};

/** A candidate with its score and the reasons for it. */
struct ScoredLibrarySeed : LibrarySeedCandidate
{
    float score = 0.0f;
    juce::StringArray reasons; ///< "type match", "character match: dark", in the order they scored
};

/** One candidate per record, in the records' order; none is skipped. */
std::vector<LibrarySeedCandidate> collectLibrarySeedCandidates (const std::vector<PresetInfo>& records);

/** The candidates that score above 0 against the intent, best first, at most kMaxLibrarySeeds. A type tag equal
    to the intent's sound type word adds 3, a character tag equal to one of its descriptors 1 (tags compare
    exactly), and an analysed preset 1 / (1 + distance) for each of brightness, movement and bass energy. Equal
    scores keep the candidates' order. */
std::vector<ScoredLibrarySeed> scoreLibrarySeedCandidates (const PromptIntent& intent, const std::vector<LibrarySeedCandidate>& candidates);
} // namespace ombrix::intent
