// Generation from the outside: refusals before anything compiles, the
// attempt schedule, the set's verdict and messages for each outcome, the
// pool's penalty for a near repeat, and byte-equal runs.
#include <gtest/gtest.h>

#include "GenerationFixtures.h"
#include "intent/generation/CandidateDiversity.h"

#include <thread>

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

// Every row must be turned away before the first attempt, which the zero attempt count and the
// empty candidate list show. A refusal is still a finished answer: resolved is true while passed
// is false.
TEST (CandidateGeneration, RefusalsAndTransformOutcomesWithoutAttempts)
{
    // The reason is the developer's text and the message is the user's; they are checked apart
    // because the two wordings differ in each row. The label in what identifies the row when a
    // check fails.
    struct Case
    {
        const char* what;
        GenerationInputs inputs;
        const char* reason;
        const char* message;
        UserOutcomeKind outcome;
    };

    // Each input below starts from a fixture that is valid for its mode and has one field changed,
    // so the refusal can be traced to that field.
    auto disabled = createInputs ("warm pad");
    disabled.options.enabled = false;
    auto disabledTransform = transformInputs ("more reverb");
    disabledTransform.options.enabled = false;
    auto mismatch = createInputs ("warm pad");
    // Changes the mode of the seed but not the mode in the request, so the two disagree.
    mismatch.seed.mode = SeedMode::RetrievalSeed;
    auto invalidSeed = transformInputs ("more reverb");
    // A default-constructed ValueTree is invalid, which stands for a seed that could not be
    // supplied.
    invalidSeed.seed.state = {};
    auto dependentInit = createInputs ("warm pad");
    // Independence from the loaded patch is demanded of a Create seed. The Transform fixture sets
    // the same flag to false as a matter of course, because its base is the current sound.
    dependentInit.seed.loadedPatchIndependent = false;

    // The same cause can end differently by mode: an empty prompt is a hard failure in Create but
    // a harmless no-change in Transform. A prompt of blanks counts as empty. Transform messages
    // about a failure say that the patch is unchanged, while a request for a new sound is pointed
    // to Create.
    const Case cases[] = {
        { "disabled", disabled, "Ombrix intent engine is disabled by feature flag.", "Zovodev is unavailable right now. Please try again later.",
          UserOutcomeKind::HardSafetyFailure },
        { "disabled transform", disabledTransform, "Ombrix intent engine is disabled by feature flag.",
          "Zovodev is unavailable right now. Your patch is unchanged.", UserOutcomeKind::HardSafetyFailure },
        { "empty create", createInputs ("  "), "Prompt is empty.", "Describe a sound before using Create.", UserOutcomeKind::HardSafetyFailure },
        { "empty transform", transformInputs (""), "Transform prompt was empty; no candidate generation was attempted.",
          "Zovodev couldn't confidently map that Transform. Your patch is unchanged.", UserOutcomeKind::SafeNoMutation },
        { "seed mode mismatch", mismatch, "Seed mode mismatch. No silent fallback was used.", "Zovodev could not start safely. Please try again.",
          UserOutcomeKind::HardSafetyFailure },
        { "invalid seed", invalidSeed, "Selected seed state is invalid. No silent fallback was used.",
          "Zovodev could not run this Transform safely. Your patch is unchanged.", UserOutcomeKind::HardSafetyFailure },
        { "init seed depends on the patch", dependentInit,
          "CreateFromInit requires a loaded-patch-independent init seed. No current patch fallback was used.",
          "Zovodev could not start Create safely. Your current patch is unchanged.", UserOutcomeKind::HardSafetyFailure },
        { "nothing actionable", transformInputs ("hmm"),
          "Transform classifier found no actionable descriptor or target; generation was skipped.",
          "Zovodev couldn't confidently map that Transform. Your patch is unchanged.", UserOutcomeKind::SafeNoMutation },
        { "a new sound", transformInputs ("create a new bass"),
          "New-sound request was blocked in Transform; no CreateFromInit fallback was run. manuallySelectedMode=false",
          "That sounds like a new sound. Use Create, or describe how to change the current patch.", UserOutcomeKind::SuggestCreate },
    };

    for (const auto& c : cases)
    {
        const auto result = generateGenesisCandidates (c.inputs);
        EXPECT_TRUE (result.resolved) << c.what;
        EXPECT_FALSE (result.passed) << c.what;
        EXPECT_EQ (result.developerFailureReason, juce::String (c.reason)) << c.what;
        EXPECT_EQ (result.error, juce::String (c.reason)) << c.what;
        EXPECT_EQ (result.userMessage, juce::String (c.message)) << c.what;
        EXPECT_EQ (result.userOutcomeKind, c.outcome) << c.what;
        EXPECT_EQ (result.attemptedCandidateCount, 0) << c.what;
        EXPECT_TRUE (result.candidates.isEmpty()) << c.what;
    }

    // An empty Transform is also given a task type and a final reason, which the table does not
    // cover.
    const auto empty = generateGenesisCandidates (transformInputs (""));
    EXPECT_EQ (empty.transformTaskType, TransformTaskType::UnknownNoMutation);
    EXPECT_EQ (empty.finalFailureReason, "unknown_no_mutation");
}

TEST (CandidateGeneration, AttemptSchedule)
{
    // The wanted count is held to 1..4, and the attempts are the larger of 8 and three per target:
    // 2 gives 8 since 6 is less, 3 gives 9, 4 gives 12. The first entry names std::tuple so that
    // the element type can be deduced for the other braces.
    for (const auto& [wanted, target, attempts] : { std::tuple { 0, 1, 8 }, { 1, 1, 8 }, { 2, 2, 8 }, { 3, 3, 9 }, { 4, 4, 12 }, { 7, 4, 12 } })
    {
        auto inputs = createInputs ("warm pad", wanted);
        // An empty plan rejects each index: the seed keeps both oscillators on the wavetable
        // engine, and the empty view allows no slot. With nothing pooled, the run uses up its
        // whole budget.
        inputs.script = stage ({}, false);
        inputs.wavetables = emptyView();
        const auto result = generateGenesisCandidates (inputs);
        EXPECT_EQ (result.targetCandidateCount, target) << wanted;
        EXPECT_EQ (result.attemptedCandidateCount, attempts) << wanted;
        // Rejected attempts leave an analysis too, so this count follows the attempts and not the
        // candidates.
        EXPECT_EQ (result.attemptAnalyses.size(), attempts) << wanted;
        EXPECT_FALSE (result.repairFillAttempted);
    }

    // Two pooled after the first four attempts: the repair fill runs on to index 11, and counts what it added.
    auto inputs = transformInputs ("more reverb space");
    // Each passing attempt writes its own REVERB_MIX, 0.2 + 0.01 * (index + 1): 0.21, 0.23 and
    // 0.28. The values differ, so none of the three is an exact duplicate of another.
    inputs.script = stage ({ { 0, Staged::pass }, { 2, Staged::pass }, { 7, Staged::pass } }, true);
    const auto result = generateGenesisCandidates (inputs);
    EXPECT_TRUE (result.repairFillAttempted);
    EXPECT_EQ (result.attemptedCandidateCount, 12);
    // Indices 0 and 2 belong to the first four attempts, so index 7 is the one addition by the
    // fill.
    EXPECT_EQ (result.repairFillCandidateCount, 1);
    EXPECT_EQ (result.actualCandidateCount, 3);
    EXPECT_TRUE (result.passed);
    // Three of the four wanted is a pass for this Transform, but the set is still marked partial.
    EXPECT_TRUE (result.partialCandidateSet);
}

TEST (CandidateGeneration, Outcomes)
{
    // An empty finalReason means that the row is expected to pass. The published count is separate
    // from that, since a failed set can still carry candidates.
    struct Case
    {
        const char* what;
        GenerationInputs inputs;
        const char* finalReason;
        UserOutcomeKind outcome;
        const char* message;
        int published;
    };

    auto threeOfFour = createInputs ("warm pad");
    threeOfFour.wavetables = emptyView();
    // Create needs all four, so three passing attempts must fail the set while the three are still
    // returned.
    threeOfFour.script = stage ({ { 0, Staged::pass }, { 3, Staged::pass }, { 5, Staged::pass } }, false);

    auto fxOne = transformInputs ("more reverb space");
    // The next two inputs both end with one candidate. The task type decides the outcome: a reverb
    // request is a full success, a broad tonal one a partial success.
    fxOne.script = stage ({ { 1, Staged::pass } }, true);

    auto broadOne = transformInputs ("warmer and darker");
    broadOne.script = stage ({ { 0, Staged::pass } }, true);

    auto removeDelay = transformInputs ("no delay");
    removeDelay.script = stage ({ { 0, Staged::pass }, { 1, Staged::pass } }, true); // writes reverb, never DELAY_MIX to 0

    auto unchanged = transformInputs ("more reverb space");
    // Transform rejects write nothing at all, so each attempt leaves the seed as it was. That is
    // reported as no change needed, not as a failure to build.
    unchanged.script = stage ({}, true);

    const Case cases[] = {
        { "3 of 4", threeOfFour, "candidate_count_below_minimum_public_count", UserOutcomeKind::HardSafetyFailure,
          "Zovodev could not build a complete candidate set safely. Try a clearer direction.", 3 },
        { "FxDelta with one", fxOne, "", UserOutcomeKind::Success, "Generated 1 Transform option. Base: Current sound. Restore is available.", 1 },
        { "CreativeBroad with one", broadOne, "", UserOutcomeKind::PartialSuccess,
          "Generated 1 Transform option. Base: Current sound. Restore is available.", 1 },
        { "remove_delay breaking its contract", removeDelay, "no_valid_candidates", UserOutcomeKind::HardSafetyFailure,
          "Zovodev could not run this Transform safely. Your patch is unchanged.", 0 },
        { "every attempt unchanged", unchanged, "safe_no_mutation", UserOutcomeKind::SafeNoMutation,
          "Your patch already seems close to that request. Try a stronger direction.", 0 },
    };

    for (const auto& c : cases)
    {
        const auto result = generateGenesisCandidates (c.inputs);
        EXPECT_TRUE (result.resolved) << c.what;
        EXPECT_EQ (result.finalFailureReason, juce::String (c.finalReason)) << c.what << ": " << result.developerFailureReason;
        EXPECT_EQ (result.userOutcomeKind, c.outcome) << c.what;
        EXPECT_EQ (result.userMessage, juce::String (c.message)) << c.what;
        EXPECT_EQ (result.candidates.size(), c.published) << c.what;
        // Ties the verdict to the reason: passed must be true exactly when the final reason is
        // empty, even in the row that publishes three candidates.
        EXPECT_EQ (result.passed, juce::String (c.finalReason).isEmpty()) << c.what;

        for (const auto& candidate : result.candidates)
        {
            // The report is stored in two places and both must hold the same text, so a change to
            // one has to reach the other.
            EXPECT_EQ (candidate.generated.candidateReportJson, candidate.candidateInfoJson) << c.what;
            // Stops the test here, since a published preset must carry its generated block.
            ASSERT_TRUE (candidate.preset.generated.has_value()) << c.what;
            EXPECT_TRUE (juce::JSON::parse (candidate.candidateInfoJson).isObject()) << c.what;
        }
    }

    // The details each row stands for.
    const auto below = generateGenesisCandidates (threeOfFour);
    EXPECT_EQ (below.developerFailureReason,
               "Candidate-count gate failed: generated 3/4 valid unique candidates; minimum public count is 4.");
    // The set's failure is also written into each surviving candidate, together with the reasons
    // the others were rejected, so a single document explains the missing one. OSC1 is named
    // because the check reports the first failing oscillator.
    for (const auto& candidate : below.candidates)
        EXPECT_TRUE (candidate.candidateInfoJson.contains ("R2-d aggregate diagnostics: candidate_count_below_minimum_public_count; rejectReasons="
                                                           "GENESIS_WAVETABLE_SLOT_NOT_ALLOWED:OSC1:slot=1"));
    // The last number is the tally: 12 attempts less 3 passes leave 9. The "slot=1" before it
    // belongs to the code itself.
    EXPECT_EQ (below.compileFailureReasonCounts, juce::StringArray ({ "GENESIS_WAVETABLE_SLOT_NOT_ALLOWED:OSC1:slot=1=9" }));

    const auto fx = generateGenesisCandidates (fxOne);
    EXPECT_EQ (fx.transformTaskType, TransformTaskType::FxDelta);
    // A partial reason is recorded although the outcome kind is Success, so the two have to be
    // read separately.
    EXPECT_EQ (fx.partialCandidateSetReason, "transform_valid_partial");
    // Apart from the one that passed, each attempt is counted as a zero change.
    EXPECT_EQ (fx.zeroChangeRejectCount, fx.attemptedCandidateCount - 1);
    // One candidate has nothing to differ from, so it misses the diversity targets and is kept as
    // a best effort.
    EXPECT_EQ (juce::JSON::parse (fx.candidates[0].candidateInfoJson)["diversity"]["bestEffortAccepted"], juce::var (true));

    const auto broad = generateGenesisCandidates (broadOne);
    EXPECT_EQ (broad.transformTaskType, TransformTaskType::CreativeBroad);
    EXPECT_EQ (broad.partialCandidateSetReason, "creative_broad_one_safe_variation");

    const auto removal = generateGenesisCandidates (removeDelay);
    EXPECT_EQ (removal.transformTaskType, TransformTaskType::AtomicCleanup);
    EXPECT_EQ (removal.semanticContractType, "remove_delay");
    // Both staged attempts change the reverb and would count as candidates by that alone; the
    // contract for the removal is what discards them.
    EXPECT_FALSE (removal.semanticContractSatisfied);
    EXPECT_TRUE (removal.hardValidationErrors.contains ("[HardReject] Atomic Transform semantic contract not satisfied after repair: remove_delay"));
}

TEST (CandidateGeneration, NearRepeatLosesItsPlaceAndIsMarked)
{
    // Three passing attempts: two that write the same parameters (to other values), one that writes others.
    auto inputs = createInputs ("warm pad", 3);
    inputs.wavetables = emptyView();
    // Returns a writer for each index, even an empty one. Returning nullopt would let the ordinary
    // passes run and add candidates to the pool.
    inputs.script = [] (int index) -> std::optional<ScriptedMainWriter>
    {
        ScriptedMainWriter writer;

        if (index > 2)
            return writer; // too few changes: rejected

        // Moves both oscillators off the wavetable engine, without which the empty view would
        // reject the attempt.
        writer.writes.push_back ({ "OSC1_ENGINE_TYPE", 0.0f });
        writer.writes.push_back ({ "OSC2_ENGINE_TYPE", 0.0f });
        // The values are 0.30, 0.32 and 0.34 for the three attempts. The first two therefore have
        // different final values and escape the exact duplicate test, while the ids they write are
        // the same.
        const auto step = 0.02f * (float) index;
        const auto same = { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "FILTER1_RESONANCE", "REVERB_SIZE", "DELAY_MIX", "REVERB_MIX",
                            "DELAY_FEEDBACK", "CHORUS_MIX", "CHORUS_DEPTH", "FILTER1_DRIVE", "NOISE_LEVEL", "SUB_LEVEL", "OSC1_WT_POSITION",
                            "OSC2_WT_POSITION", "DIST_MIX", "PHASER_MIX", "OSC1_UNISON_DETUNE", "OSC1_WARP_AMOUNT", "DELAY_SPREAD" };
        // Nine of these eleven ids also stand in the first list, which has 21. Going by the lists,
        // the overlap is 9 / 23, about 0.39, far below the 0.9 limit.
        const auto other = { "FILTER2_RESONANCE", "NOISE_LEVEL", "SUB_LEVEL", "OSC1_WT_POSITION", "OSC2_WT_POSITION", "DIST_MIX",
                             "PHASER_MIX", "FILTER2_DRIVE", "OSC1_UNISON_DETUNE", "OSC1_WARP_AMOUNT", "DELAY_SPREAD" };

        for (const auto* id : index < 2 ? same : other)
            writer.writes.push_back ({ id, 0.3f + step });

        return writer;
    };

    const auto result = generateGenesisCandidates (inputs);
    // Must stop the test on failure, because the last check reads the candidate at index 2.
    ASSERT_EQ (result.candidates.size(), 3) << result.developerFailureReason << result.firstRejectReasons.joinIntoString (" | ");

    // Each published candidate is marked exactly when it nearly repeats one picked before it.
    std::vector<CandidateInfo> picked;
    int marked = 0;

    for (const auto& candidate : result.candidates)
    {
        const auto json = juce::JSON::parse (candidate.candidateInfoJson);
        // Rebuilds from the published document just what the similarity needs: the list of
        // changes, from which the written ids are read.
        CandidateInfo info;
        for (const auto& line : *json["compile"]["parameterChanges"].getArray())
            info.compile.parameterChanges.add (line.toString());

        // Starts at 0, so the first pick, with nothing before it, is expected to be unmarked.
        float largest = 0.0f;
        for (const auto& earlier : picked)
            largest = std::max (largest, jaccardSimilarity (writtenParameterIds (info), writtenParameterIds (earlier)));

        const bool isMarked = candidate.candidateInfoJson.contains ("pool_selection_near_param_jaccard_fallback");
        // The limit is strict: a similarity of exactly 0.9 does not count as a near repeat.
        EXPECT_EQ (isMarked, largest > 0.9f) << largest;
        marked += isMarked ? 1 : 0;
        // Added after the comparison; any earlier and the candidate would match itself with a
        // similarity of 1.
        picked.push_back (info);
    }

    // Of the two similar candidates just the later pick is marked, since the earlier one had no
    // near match before it.
    EXPECT_EQ (marked, 1);
    EXPECT_TRUE (result.candidates[2].candidateInfoJson.contains ("pool_selection_near_param_jaccard_fallback"))
        << "the near repeat is picked last, after the distinct candidate";
}

TEST (CandidateGeneration, SameInputsGiveByteEqualCandidates)
{
    // No script is set, so the ordinary passes run and the comparison covers real generation.
    const auto inputs = createInputs ("dark neuro bass with wobble and a little reverb");
    const auto first = generateGenesisCandidates (inputs);
    const auto second = generateGenesisCandidates (inputs);

    GenerationResult third;
    // Runs the third generation on a thread of its own, so a result that depended on per-thread
    // state would show up. The join comes before any read of third.
    std::thread other ([&]
                       { third = generateGenesisCandidates (inputs); });
    other.join();

    // Without this, runs that all failed with no candidates would compare as equal and prove
    // nothing.
    ASSERT_TRUE (first.passed) << first.developerFailureReason;
    ASSERT_EQ (first.candidates.size(), 4);

    // The list type is spelled out because second is const and third is not, so the two pointer
    // types differ and could not be deduced as one.
    for (const auto* run : std::initializer_list<const GenerationResult*> { &second, &third })
    {
        ASSERT_EQ (run->candidates.size(), first.candidates.size());

        for (int i = 0; i < first.candidates.size(); ++i)
        {
            // The random id differs between runs and is masked first; the rest of the document
            // must match byte for byte. The state below is compared without a mask.
            EXPECT_EQ (maskedDocument (run->candidates[i]), maskedDocument (first.candidates[i])) << i;
            EXPECT_EQ (run->candidates[i].state.toXmlString(), first.candidates[i].state.toXmlString()) << i;
        }
    }

    // Copies of a ValueTree share one underlying tree, so a write to the seed during generation
    // would show here. It is compared with a newly built seed.
    EXPECT_EQ (inputs.seed.state.toXmlString(), generationSeed().toXmlString()) << "the seed is left alone";
}
