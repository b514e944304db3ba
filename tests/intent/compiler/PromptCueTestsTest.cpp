// The cue tests every compile pass asks of a prompt: whole words, negations
// and reductions, the close/dry flags from words, keywords and tokens, and
// the cutoff that leaves a modulation its headroom.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "intent/compiler/PromptCueTests.h"

#include <cmath>

using namespace OMBRIX::Modulation;

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Text is the one thing a row varies: each intent starts from the same Pad fixture, which converts
// to a PromptIntent on return.
PromptIntent promptOf (const char* text)
{
    return IntentFixture (SoundType::Pad).prompt (text);
}
} // namespace

// Has, negates and reduces are separate questions, so each row pins all three. They can disagree:
// "shorter tails" does not hold the whole word "tail" yet counts as reducing it, while "reverb
// less" holds the word but neither negates nor reduces it, because the reducing word comes after.
TEST (PromptCueTests, WordNegationAndReductionTests)
{
    struct Case
    {
        const char* prompt;
        const char* cue;
        bool has, negates, reduces;
    };

    // Neighbouring rows differ by one detail. "cut delay" reduces and "cut the delay" does not, so
    // an article in between breaks that match, whereas "not too bright" still negates across
    // "too". A cue of punctuation alone, "!!!", matches nothing even beside a "no".
    const Case cases[] = {
        { "Big ARPEGGIO pad", "arp", false, false, false },
        { "big arp, pad", "ARP", true, false, false },
        { "warm open-filter bass", "open filter", true, false, false },
        { "less reverb please", "reverb", true, true, true },
        { "reverb less", "reverb", true, false, false },
        { "not too bright", "bright", true, true, true },
        { "without chorus", "chorus", true, true, true },
        { "shorter tails", "tail", false, false, true },
        { "make the tail shorter", "tail", true, false, true },
        { "tail shorter", "tail", true, false, true },
        { "cut the delay", "delay", true, false, false },
        { "cut delay", "delay", true, false, true },
        { "no reverb", "!!!", false, false, false },
        { "", "reverb", false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.prompt) + " / " + c.cue);
        const auto intent = promptOf (c.prompt);
        EXPECT_EQ (promptHasWord (intent, c.cue), c.has);
        EXPECT_EQ (promptNegatesWord (intent, c.cue), c.negates);
        EXPECT_EQ (promptReducesWord (intent, c.cue), c.reduces);
    }

    // Lower case, punctuation gone, one space between words and two at each end: later matching
    // depends on exactly this shape.
    EXPECT_EQ (paddedNormalisedPrompt (promptOf ("Dark, PAD!")), "  dark pad  ");
    EXPECT_TRUE (promptHasAnyWord (promptOf ("a dub echo"), { "delay", "echo" }));
    // An empty list asks for nothing and gives false, unlike a list holding one empty phrase,
    // which matches any text below.
    EXPECT_FALSE (promptHasAnyWord (promptOf ("a dub echo"), {}));
    EXPECT_TRUE (textContainsAny ("a close echo", { "x", "close" }));
    EXPECT_TRUE (textContainsAny ("anything", { "" })) << "an empty phrase is contained";
    EXPECT_FALSE (textContainsAny ("anything", {}));
}

TEST (PromptCueTests, CloseDryFlagsFromWordsKeywordsAndTokens)
{
    struct Case
    {
        const char* what;
        PromptIntent intent;
        // The rows fill this by position, so the order of the members matters. An empty pair of
        // braces means that no flag is expected.
        CloseDryFlags flags; ///< delay, reverb, chorus, phaser, arp
    };

    // No prompt text is set, so a flag in these rows can come only from the keyword.
    const auto keyword = [] (const char* word)
    { return IntentFixture (SoundType::Lead).keywords ({ word }).intent; };
    // The token goes straight into the canonical intents, so the row does not depend on how a
    // prompt would be turned into tokens.
    const auto token = [] (const char* name)
    {
        auto intent = IntentFixture (SoundType::Lead).intent;
        intent.canonicalIntents.add (name);
        return intent;
    };

    auto removeArp = IntentFixture (SoundType::Lead).intent;
    removeArp.performanceDescriptors.add ("remove-arp");

    // Naming an effect changes the reading of "close": alone it sets four flags, in "close delay"
    // none. The same spelling also counts differently by source, since "no-space" works as a
    // keyword but not as prompt text. Tokens are case-sensitive, as "suppress.Fx" shows, and "no
    // arpeggio" leaves arp unset because "arp" must be a whole word.
    const Case cases[] = {
        { "close", promptOf ("a CLOSE lead"), { true, true, true, true, false } },
        { "close delay", promptOf ("close delay lead"), {} },
        { "no space (text)", promptOf ("no space at all"), { true, true, true, true, false } },
        { "no-space written", promptOf ("no-space"), {} },
        { "no-space keyword", keyword ("no-space"), { true, true, true, true, false } },
        { "dry", keyword ("dry"), { true, true, true, true, false } },
        { "suppress.wet", token ("suppress.wet"), { true, true, false, false, false } },
        { "suppress.fx", token ("suppress.fx"), { true, true, true, true, false } },
        { "suppress.Fx", token ("suppress.Fx"), {} },
        { "phaser only", promptOf ("turn off phaser"), { false, false, false, true, false } },
        { "ensemble", promptOf ("no ensemble"), { false, false, true, true, false } },
        { "kill reverb", promptOf ("kill reverb"), { false, true, false, false, false } },
        { "strip delay", promptOf ("strip delay"), { true, false, false, false, false } },
        { "remove.arp", token ("remove.arp"), { false, false, false, false, true } },
        { "remove-arp", removeArp, { false, false, false, false, true } },
        { "no arp", promptOf ("no arp"), { false, false, false, false, true } },
        { "no arpeggio", promptOf ("no arpeggio"), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Flags are compared one by one, so a failure names the flag that differs.
        const auto flags = detectCloseDryIntent (c.intent);
        EXPECT_EQ (flags.delay, c.flags.delay);
        EXPECT_EQ (flags.reverb, c.flags.reverb);
        EXPECT_EQ (flags.chorus, c.flags.chorus);
        EXPECT_EQ (flags.phaser, c.flags.phaser);
        EXPECT_EQ (flags.arp, c.flags.arp);
    }
}

TEST (PromptCueTests, CutoffHeadroomFindsTheHighestCutoffThatStillMoves)
{
    // Without a positive depth nothing moves, so the search falls to the 20 Hz floor. With no
    // movement demanded, two lines down, it stays at the 20000 Hz ceiling.
    EXPECT_EQ (cutoffForModulationHeadroom (0.0f, 12.0f), 20.0f);
    EXPECT_EQ (cutoffForModulationHeadroom (-0.5f, 12.0f), 20.0f);
    EXPECT_EQ (cutoffForModulationHeadroom (0.3f, 0.0f), 20000.0f);
    // Depth is capped at 1, so 2.0 must give the same cutoff as 1.0.
    EXPECT_EQ (cutoffForModulationHeadroom (2.0f, 12.0f), cutoffForModulationHeadroom (1.0f, 12.0f));
    EXPECT_EQ (cutoffForModulationHeadroom (0.01f, 200.0f), 20.0f) << "no cutoff can move that far";

    // The answer is a boundary: at it the movement reaches the demand, a little above it does not.
    const auto cutoff = cutoffForModulationHeadroom (0.25f, 12.0f);
    // A result on either limit would be a clamp and not a boundary, which would make the checks
    // below meaningless, so the test stops here in that case.
    ASSERT_GT (cutoff, 20.0f);
    ASSERT_LT (cutoff, 20000.0f);

    // Distance in semitones between a cutoff and its modulated value: from 500 Hz to 1000 Hz, log2
    // (2) * 12 = 12. The floor of 20 Hz matches the lowest cutoff and keeps the logarithm's
    // argument positive.
    const auto movement = [] (float hz)
    { return std::abs (std::log2 (std::max (20.0f, modulateCutoffHz (hz, 0.25f)) / hz)) * 12.0f; };
    // The small tolerance, a thousandth of a semitone, absorbs float rounding at the boundary. One
    // percent higher must already fall short.
    EXPECT_GE (movement (cutoff) + 1.0e-3f, 12.0f);
    EXPECT_LT (movement (cutoff * 1.01f), 12.0f);
}
