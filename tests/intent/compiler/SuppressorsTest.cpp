// The suppressors: which flags the pre-pass settles on, what it silences and
// the one line it reports, and how a later pass's effect write is turned
// silent or dropped.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/Suppressors.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Starts with every effect mix at 0.5 and the arp on, so silencing any of them shows as a change.
// Seeding leaves no report line, which the case without flags relies on when it expects an empty
// report.
struct Writes : OMBRIX::Testing::LayoutWrites
{
    Writes()
    {
        for (const auto* id : { "DELAY_MIX", "REVERB_MIX", "CHORUS_MIX", "PHASER_MIX" })
            OMBRIX::Testing::setSeedValue (tree, id, 0.5);

        OMBRIX::Testing::setSeedValue (tree, "ARP_ON", 1.0);
    }
};

// The tokens are assigned and replace whatever the fixture had, so prompt text and tokens can be
// made to disagree on purpose.
PromptIntent withTokens (const char* prompt, juce::StringArray tokens)
{
    auto intent = IntentFixture (SoundType::Lead).prompt (prompt).intent;
    intent.canonicalIntents = tokens;
    return intent;
}
} // namespace

// Two sources compete for the flags: tokens that name an effect, and the general close/dry cues.
// "close lead, no reverb" shows the rule at work: "close" alone would flag four effects, but the
// reverb is named, so only reverb remains.
TEST (Suppressors, NamedTokensReplaceTheCloseDryFlags)
{
    struct Case
    {
        const char* what;
        PromptIntent intent;
        CloseDryFlags flags;
    };

    const Case cases[] = {
        // "suppress.wet" silences delay and reverb; with no effect named, the close/dry flags stand.
        { "suppress.wet", withTokens ("make it wet", { "suppress.wet" }), { true, true, false, false, false } },
        { "suppress.fx", withTokens ("turn off fx", { "suppress.fx" }), { true, true, true, true, false } },
        // A named token alone: the dry cue of "close" is cleared by the token rule.
        { "close, no reverb", withTokens ("close lead, no reverb", { "suppress.reverb" }), { false, true, false, false, false } },
        { "echo token", withTokens ("no echo", { "suppress.delay" }), { true, false, false, false, false } },
        // The token without its word names nothing, so the close/dry flags stand, where the token still counts.
        { "token without the word", withTokens ("dry-ish", { "suppress.delay" }), { true, false, false, false, false } },
        { "nothing asked", withTokens ("warm lead", {}), {} },
        { "arp", withTokens ("remove arp", { "remove.arp" }), { false, false, false, false, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The structs are compared as a whole, so a flag set by mistake fails the row just as a
        // missing one does.
        EXPECT_TRUE (settleSuppressionFlags (c.intent) == c.flags);
    }
}

// Three runs cover all flags, one flag and none. However many effects are silenced, the result is
// a single applied line that lists them, followed by one change line for each parameter written.
TEST (Suppressors, ThePrePassSilencesTheFlaggedEffectsAndReportsOnce)
{
    Writes all;
    runSuppressorPrePass ({ true, true, true, true, true }, all.writes);
    EXPECT_EQ (all.report.appliedActions.strings.getLast(),
               "Absolute suppressor pre-pass applied before ordinary Zovodev writes: delay_mix=0, reverb_mix=0/reverb_bypass=1, "
               "chorus_mix=0/phaser_mix=0, arp_on=0.");
    EXPECT_TRUE (all.report.appliedActions.strings.getLast().startsWith (texts::kSuppressorPrePassApplied)) << "the text the engine looks for";
    // The order is part of the expectation. Reverb needs two writes, mix to 0 and bypass to 1, and
    // the bypass starts from 0 because the seeding does not touch it.
    EXPECT_EQ (all.report.parameterChanges,
               juce::StringArray ({ "DELAY_MIX: 0.500000 -> 0.000000", "REVERB_MIX: 0.500000 -> 0.000000", "REVERB_BYPASS: 0.000000 -> 1.000000",
                                    "CHORUS_MIX: 0.500000 -> 0.000000", "PHASER_MIX: 0.500000 -> 0.000000", "ARP_ON: 1.000000 -> 0.000000" }));

    Writes phaser;
    runSuppressorPrePass ({ false, false, false, true, false }, phaser.writes);
    EXPECT_EQ (phaser.report.appliedActions.strings.getLast(), "Absolute suppressor pre-pass applied before ordinary Zovodev writes: phaser_mix=0.");
    // Chorus and phaser share an entry when both are flagged, so this guards against a phaser-only
    // request silencing the chorus too.
    EXPECT_EQ (phaser.read ("CHORUS_MIX"), 0.5f);
    EXPECT_EQ (phaser.read ("PHASER_MIX"), 0.0f);

    // With nothing flagged the pass must leave no trace, not even an applied line with an empty
    // list.
    Writes none;
    runSuppressorPrePass ({}, none.writes);
    EXPECT_TRUE (none.report.appliedActions.isEmpty());
    EXPECT_TRUE (none.report.parameterChanges.isEmpty());
}

TEST (Suppressors, ALaterEffectWriteTurnsSilentOrIsDropped)
{
    struct Case
    {
        CloseDryFlags flags;
        const char* id;
        // True covers both outcomes: the silent value was written in place of the requested one,
        // or the write was dropped.
        bool suppressed;
        // Without a value, the parameter must read the same as before the call.
        std::optional<float> after; ///< the value the tree then holds
        const char* dropLine;       ///< the skipped line of a dropped write, or nullptr
    };

    const CloseDryFlags phaserOnly { false, false, false, true, false };
    const CloseDryFlags reverbOnly { false, true, false, false, false };
    const CloseDryFlags everything { true, true, true, true, true };

    // Mix, bypass and on/off parameters have a silent value, so they are written: 0 for a mix or
    // ARP_ON, but 1 for REVERB_BYPASS. Parameters such as a rate, size or time have none and are
    // dropped with a line. That line depends on the flags: PHASER_RATE is reported as "no-phaser"
    // when only the phaser is flagged, and as "no-chorus/no-ensemble" when the chorus is flagged
    // too.
    const Case cases[] = {
        { phaserOnly, "CHORUS_MIX", false, 0.5f, nullptr },
        { phaserOnly, "PHASER_MIX", true, 0.0f, nullptr },
        { phaserOnly, "PHASER_RATE", true, std::nullopt, "Suppressed phaser parameter by no-phaser intent: PHASER_RATE" },
        { reverbOnly, "REVERB_MIX", true, 0.0f, nullptr },
        { reverbOnly, "REVERB_BYPASS", true, 1.0f, nullptr },
        { reverbOnly, "REVERB_SIZE", true, std::nullopt, "Suppressed reverb parameter by dry/no-reverb/no-space intent: REVERB_SIZE" },
        { reverbOnly, "DELAY_MIX", false, 0.5f, nullptr },
        { everything, "DELAY_TIME", true, std::nullopt, "Suppressed delay parameter by dry/no-delay/no-space intent: DELAY_TIME" },
        { everything, "PHASER_RATE", true, std::nullopt, "Suppressed chorus/phaser parameter by no-chorus/no-ensemble intent: PHASER_RATE" },
        { everything, "ARP_ON", true, 0.0f, nullptr },
        { everything, "ARP_GATE", true, std::nullopt, "Suppressed arp parameter by remove/no-arp intent: ARP_GATE" },
        { everything, "delay_mix", false, std::nullopt, nullptr }, // prefixes are case-sensitive
        { everything, "FILTER1_CUTOFF", false, std::nullopt, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Fresh writes for each row, so the skipped lines compared below can come only from this
        // call.
        Writes w;
        // Must be read ahead of the call, since the call itself may write the silent value.
        const auto before = w.read (c.id);
        EXPECT_EQ (suppressedByIntent (c.flags, c.id, w.writes), c.suppressed);
        EXPECT_EQ (w.read (c.id), c.after.has_value() ? c.after : before);

        if (c.dropLine != nullptr)
        {
            EXPECT_EQ (w.report.skippedActions, juce::StringArray (c.dropLine));
        }
    }
}
