// The cue vocabularies: the dry/close cue, the chorus, motion and
// aggression cues, and the delay, reverb and route-family styles, each an
// ordered list where the first family that matches wins.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/PromptCueVocabularies.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Prompt text and keywords are passed separately because the cues read them by different rules.
// Most rows need only the text, so the keywords default to none.
PromptIntent prompted (const char* prompt, juce::StringArray keywords = {})
{
    return IntentFixture (SoundType::Bass).prompt (prompt).keywords (keywords);
}
} // namespace

// All three detectors run on every row, so a row that shows one style also proves that the other
// two stay at "none".
TEST (PromptCueVocabularies, OneTableOfStyles)
{
    // Several rows come in pairs. "dotted" alone gives no delay style, but with "echo" as a
    // keyword or "delay" in the text it becomes "clocked": the timing word needs a delay to be
    // asked for. "a close space" is a "room" until the keyword "dry" overrides it. "echo with wow"
    // shows the specific "tape" winning over "generic_delay", which is what remains for a bare
    // "echo".
    const struct
    {
        const char* prompt;
        juce::StringArray keywords;
        const char* delay;
        const char* reverb;
        const char* family;
    } cases[] = {
        { "close echo slapback", {}, "slapback", "none", "none" },
        { "Close and intimate", {}, "none", "none", "none" }, // the dry/close cue, upper case too
        { "dubstep bass", {}, "dub", "none", "none" },        // a substring: no delay asked
        { "dotted", {}, "none", "none", "none" },
        { "dotted", { "echo" }, "clocked", "none", "none" },
        { "dotted delay", {}, "clocked", "none", "none" },
        { "echo with wow", {}, "tape", "none", "none" },
        { "echo", {}, "generic_delay", "none", "none" },
        { "a close space", {}, "none", "room", "none" },
        { "a close space", { "dry" }, "none", "none", "none" },
        { "shimmer", {}, "none", "generic_reverb", "none" },
        { "cavernous hall", {}, "none", "cathedral", "none" },
        { "liquid metallic bass", {}, "none", "none", "liquid" }, // family 5 before family 6
        { "HUMAN-LIKE drift", {}, "none", "none", "human" },
        { "not static", {}, "none", "none", "alive" },
        { "slowly changing", {}, "none", "none", "evolving" },
        { "wubwub", {}, "none", "none", "wobbling" },
    };

    for (const auto& c : cases)
    {
        const auto intent = prompted (c.prompt, c.keywords);
        EXPECT_EQ (detectDelayStyle (intent), c.delay) << c.prompt;
        EXPECT_EQ (detectReverbStyle (intent), c.reverb) << c.prompt;
        EXPECT_EQ (detectRouteFamily (intent), c.family) << c.prompt;
    }
}

// Each cue is tried from both sides, with an input that triggers it and a close one that must not.
TEST (PromptCueVocabularies, TheCuesReadKeywordsWholeAndPromptsAsSubstrings)
{
    EXPECT_TRUE (wantsDryOrClose (prompted ("", { "NO-SPACE" })));
    EXPECT_FALSE (wantsDryOrClose (prompted ("", { "no-spaces" }))) << "a keyword is a whole entry";
    EXPECT_TRUE (wantsDryOrClose (prompted ("without space please")));
    // Naming the reverb makes "close" describe that reverb, so it no longer asks for a dry sound.
    EXPECT_FALSE (wantsDryOrClose (prompted ("close reverb")));
    EXPECT_TRUE (wantsDryOrClose (prompted ("enclosed"))) << "a plain substring";

    EXPECT_TRUE (rejectsChorus (prompted ("", { "no-chorus" })));
    EXPECT_TRUE (rejectsChorus (prompted ("pad without ensemble")));
    EXPECT_FALSE (rejectsChorus (prompted ("chorus")));

    EXPECT_TRUE (hasMotionCue (prompted ("", { "psytrance" })));
    EXPECT_FALSE (hasMotionCue (prompted ("moving"))) << "a keyword, not a prompt word";

    EXPECT_TRUE (hasAggressionCue (prompted ("", { "distorted" })));
    // Numeric targets can raise the cue without any word. For aggression the limit lies between
    // 0.58, refused below, and 0.59, accepted here; metallic already counts at 0.47.
    EXPECT_TRUE (hasAggressionCue (IntentFixture (SoundType::Lead).target (&IntentTargets::aggression, 0.59f)));
    EXPECT_TRUE (hasAggressionCue (IntentFixture (SoundType::Lead).target (&IntentTargets::metallic, 0.47f)));
    EXPECT_FALSE (hasAggressionCue (IntentFixture (SoundType::Lead).target (&IntentTargets::aggression, 0.58f)));
}
