// Reading a Transform: the atomic action needs its canonical intent and a
// whole-word negation phrase, the task type follows the first rule that
// holds, an atomic cleanup is judged by its contract on the deduplicated
// writes, and the dedupe keeps each parameter's last write in its first
// place.
#include <gtest/gtest.h>

#include "intent/compiler/IntentFixtures.h"
#include "intent/generation/TransformClassification.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Parses the text through the fixture and then replaces the canonical intents with the list given.
// A case that passes no list therefore runs with an empty one, whatever the parse itself found,
// and this is how a test separates the wording of a prompt from its canonical intent.
PromptIntent prompt (const juce::String& text, const juce::StringArray& canonical = {}, SoundType type = SoundType::Pad)
{
    auto intent = IntentFixture (type).prompt (text).intent;
    intent.canonicalIntents = canonical;
    return intent;
}

// Builds a candidate that carries nothing but change lines and the pre-pass flag; its other fields
// stay at their defaults. The result is returned by value so a test can hand a mutable copy to
// summariseTransformTargets.
CandidateInfo withChanges (const juce::StringArray& lines, bool prePass = false)
{
    CandidateInfo info;
    info.compile.parameterChanges = lines;
    info.suppressorPrePassApplied = prePass;
    return info;
}
} // namespace

TEST (TransformClassification, AtomicActions)
{
    struct Case
    {
        PromptIntent intent;
        const char* action;
    };

    // The first three rows show that the two conditions are needed together: "remove the reverb"
    // has the canonical intent but not an accepted phrase, and "no reverb please" without the
    // intent gives no action either. In the fourth both removals qualify and the arp wins,
    // although the delay stands first in the list, so the list order does not decide. "Turn-off
    // ECHO" shows that case and the hyphen do not matter and that echo counts as delay. The
    // release actions need no canonical intent.
    const Case cases[] = {
        { prompt ("please remove the reverb", { "suppress.reverb" }), "" },
        { prompt ("no reverb please", { "suppress.reverb" }), "remove_reverb" },
        { prompt ("no reverb please"), "" },
        { prompt ("no arp and no delay", { "suppress.delay", "remove.arp" }), "remove_arp" },
        { prompt ("Turn-off ECHO", { "suppress.delay" }), "remove_delay" },
        { prompt ("sharp lead without arp"), "" },
        { prompt ("make release shorter"), "release_shorter" },
        { prompt ("a longer release"), "release_longer" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (detectAtomicAction (c.intent), juce::String (c.action)) << c.intent.redactedPrompt;

    // "sharp" contains the letters "arp" but is not a mention, because whole words are compared.
    // In the third check the text has no such word and the sound type alone gives the answer.
    EXPECT_FALSE (mentionsArpeggiation (prompt ("sharp and bright")));
    EXPECT_TRUE (mentionsArpeggiation (prompt ("a seq feel")));
    EXPECT_TRUE (mentionsArpeggiation (prompt ("bright", {}, SoundType::Arp)));
}

TEST (TransformClassification, TaskTypes)
{
    // One call of the classifier: the refine flag and the seed mode together say whether the
    // prompt is a transform at all.
    struct Case
    {
        const char* text;
        bool refine;
        SeedMode mode;
        juce::StringArray descriptors;
        TransformTaskType expected;
    };

    // With refine false and CreateFromInit the result is None, even though the text speaks of a
    // delay. Either one changes that: the second row has just the seed mode, the third just the
    // refine flag. The last two rows differ in the descriptor alone: "warm" carries a creative
    // request, while "Generated" counts as no descriptor and leaves the task unknown.
    const Case cases[] = {
        { "no delay at all", false, SeedMode::CreateFromInit, {}, TransformTaskType::None },
        { "make the reverb wetter", false, SeedMode::VariationOfCurrent, {}, TransformTaskType::FxDelta },
        { "make release shorter", true, SeedMode::CreateFromInit, {}, TransformTaskType::ParameterDelta },
        { "more of it", true, SeedMode::CreateFromInit, { "warm" }, TransformTaskType::CreativeBroad },
        { "more of it", true, SeedMode::CreateFromInit, { "Generated" }, TransformTaskType::UnknownNoMutation },
    };

    for (const auto& c : cases)
    {
        auto intent = prompt (c.text);
        // Replaces what the parse found, so that the descriptor rule sees the row's list and
        // nothing from the words of the text.
        intent.descriptors = c.descriptors;
        // These intents have an empty canonical list, so a removal cannot be detected here, while
        // "make release shorter" still yields release_shorter.
        const auto action = detectAtomicAction (intent);
        EXPECT_EQ (classifyTransformTask (c.text, c.refine, c.mode, intent, action), c.expected) << c.text;
    }

    // Kept out of the table because a cleanup needs the canonical intent, which the rows above do
    // not carry.
    const auto removal = prompt ("no delay", { "suppress.delay" });
    EXPECT_EQ (classifyTransformTask ("no delay", true, SeedMode::VariationOfCurrent, removal, "remove_delay"),
               TransformTaskType::AtomicCleanup);

    // None passes the requested count through (3 stays 3), a delta lowers 4 to 1, and a new sound
    // asked for in a transform gives 0.
    EXPECT_EQ (minimumPublicCountFor (TransformTaskType::None, 3), 3);
    EXPECT_EQ (minimumPublicCountFor (TransformTaskType::FxDelta, 4), 1);
    EXPECT_EQ (minimumPublicCountFor (TransformTaskType::NewSoundInTransform, 4), 0);
    // The flag is looked at before the task type: with false even an atomic cleanup is named
    // "create".
    EXPECT_EQ (intentClassName (false, TransformTaskType::AtomicCleanup), "create");
    EXPECT_EQ (intentClassName (true, TransformTaskType::AtomicCleanup), "atomic_transform");
    EXPECT_EQ (intentClassName (true, TransformTaskType::CreativeBroad), "transform");
}

TEST (TransformClassification, ContractTable)
{
    struct Case
    {
        const char* action;
        juce::StringArray lines;
        bool prePass;
        bool expected;
    };

    // DELAY_MIXER begins with DELAY_MIX but is another parameter, so ids have to match in full.
    // Reverb needs the mix at 0 and also either the bypass at 1 or the pre-pass flag; the ensemble
    // needs both chorus and phaser at 0. A release without a seed value fails "shorter" and passes
    // "longer" at 0.2, which fits a start taken as 0. An empty action has no contract and fails
    // whatever was written.
    const Case cases[] = {
        { "remove_delay", { "DELAY_MIX: 0.300000 -> 0.000000" }, false, true },
        { "remove_delay", { "DELAY_MIXER: 0.300000 -> 0.000000" }, false, false },
        { "remove_reverb", { "REVERB_MIX: 0.300000 -> 0.000000", "REVERB_BYPASS: 0.000000 -> 1.000000" }, false, true },
        { "remove_reverb", { "REVERB_MIX: 0.300000 -> 0.000000" }, false, false },
        { "remove_reverb", { "REVERB_MIX: 0.300000 -> 0.000000" }, true, true },
        { "remove_ensemble", { "CHORUS_MIX: 0.300000 -> 0.000000" }, false, false },
        { "remove_ensemble", { "CHORUS_MIX: 0.300000 -> 0.000000", "PHASER_MIX: 0.200000 -> 0.000000" }, false, true },
        { "remove_arp", { "ARP_ON: 1.000000 -> 0.000000" }, false, true },
        { "release_shorter", { "RELEASE: 0.800000 -> 0.200000" }, false, true },
        { "release_shorter", { "RELEASE: (absent in seed) -> 0.200000" }, false, false },
        { "release_longer", { "RELEASE: (absent in seed) -> 0.200000" }, false, true },
        { "", { "DELAY_MIX: 0.300000 -> 0.000000" }, false, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (atomicContractSatisfied (c.action, withChanges (c.lines, c.prePass)), c.expected)
            << c.action << " " << c.lines.joinIntoString (", ");
}

TEST (TransformClassification, PrimaryTargets)
{
    // The cutoff line stands between two delay lines, so the expected lists show that the targets
    // keep their order when an unrelated write is skipped. The variable is not const because the
    // summary is written into the candidate itself.
    auto cleanup = withChanges ({ "DELAY_MIX: 0.300000 -> 0.000000", "FILTER1_CUTOFF: 900.000000 -> 1200.000000",
                                  "DELAY_FEEDBACK: 0.500000 -> 0.000000" });
    summariseTransformTargets (prompt ("no delay"), "remove_delay", true, cleanup);
    EXPECT_EQ (cleanup.primaryTransformParamIds, juce::StringArray ({ "DELAY_MIX", "DELAY_FEEDBACK" }));
    EXPECT_EQ (cleanup.primaryTransformParamValues, juce::StringArray ({ "DELAY_MIX=0.000000", "DELAY_FEEDBACK=0.000000" }));
    EXPECT_FALSE (cleanup.atomicCleanupNoUnrelatedSupportEdits) << "the cutoff write is an unrelated support edit";

    // Without the cutoff write the same call leaves the flag true. The feedback line is gone as
    // well, but it was counted as a delay target above.
    auto pure = withChanges ({ "DELAY_MIX: 0.300000 -> 0.000000" });
    summariseTransformTargets (prompt ("no delay"), "remove_delay", true, pure);
    EXPECT_TRUE (pure.atomicCleanupNoUnrelatedSupportEdits);

    // With no atomic action the listed writes count as targets. The ids are made unique while the
    // values keep both writes, so the two lists differ in length (1 and 2) and must not be paired
    // by index. The line without an id adds to neither.
    auto broad = withChanges ({ "ATTACK: 0.010000 -> 0.020000", "no id here", "ATTACK: 0.020000 -> 0.030000" });
    summariseTransformTargets (prompt ("warmer"), "", false, broad);
    EXPECT_EQ (broad.primaryTransformParamIds, juce::StringArray ({ "ATTACK" }));
    EXPECT_EQ (broad.primaryTransformParamValues, juce::StringArray ({ "ATTACK=0.020000", "ATTACK=0.030000" }));
}

TEST (TransformClassification, WriteDedupeKeepsTheLastWriteInTheFirstPlace)
{
    CompileReport report;
    // The fourth line replaces the first and its own place is removed, so four lines become three.
    // The whole line is taken over, including its left side: the result reads 0.2 -> 0.3, not 0.1
    // -> 0.3. The note has no id and stays where it was.
    report.parameterChanges = { "A: 0.100000 -> 0.200000", "note without id", "B: 0.000000 -> 1.000000", "A: 0.200000 -> 0.300000" };
    EXPECT_EQ (dedupeParameterWrites (report), 1);
    EXPECT_EQ (report.parameterChanges,
               juce::StringArray ({ "A: 0.200000 -> 0.300000", "note without id", "B: 0.000000 -> 1.000000" }));
    EXPECT_EQ (report.appliedActions, juce::StringArray ({ "R3 write dedupe kept the final write for each ParamID; repeated writes=1." }));

    // A second pass finds no repeats: it returns 0, leaves the lines alone and adds no further
    // action text, so the dedupe can be run again without effect.
    const auto unchanged = report.parameterChanges;
    EXPECT_EQ (dedupeParameterWrites (report), 0);
    EXPECT_EQ (report.parameterChanges, unchanged);
    EXPECT_EQ (report.appliedActions.size(), 1);

    // A line that starts with its colon has an empty id, the sign of a line that names no
    // parameter. The value is the text after the arrow with the spaces around it trimmed.
    EXPECT_EQ (writeLineParamId (": 1 -> 2"), "");
    EXPECT_EQ (writeLineValueText ("X: 1 ->  2.5 "), "2.5");
}
