/*
 * Refines the current sound from the prompt's words. compileTransformLane settles the cues once in
 * a TransformCues, and a prompt that names an effect to remove ends in runCleanup, which writes
 * just the removal. Otherwise the groups run in a fixed order over one shared TransformWrites,
 * keyword and phrase groups first, then the fallbacks. The last two steps read the running change
 * count to see whether enough has happened, so they must stay behind the groups. The variant, 0 to
 * 3, picks different amounts and extra parameters, so that attempts at one prompt differ.
 */
#include "intent/compiler/TransformLane.h"

#include "intent/compiler/PromptCueTests.h"
#include "intent/compiler/TransformWrites.h"

namespace ombrix::intent
{
namespace
{
/** The prompt's cues, each decided once before any write. */
struct TransformCues
{
    // Held by reference, so the intent must outlive the cues.
    const PromptIntent& intent;

    // K looks in the intent's keywords, while P, N and R ask the prompt tests whether a word is
    // present, negated or reduced. A group often pairs them: "less bright" can have K("bright")
    // true, with R("bright") then turning the direction round.
    bool K (const char* word) const { return intent.hasKeyword (word); }
    bool P (const char* cue) const { return promptHasWord (intent, cue); }
    bool N (const char* cue) const { return promptNegatesWord (intent, cue); }
    bool R (const char* cue) const { return promptReducesWord (intent, cue); }

    bool anyK (std::initializer_list<const char*> words) const
    {
        return std::any_of (words.begin(), words.end(), [this] (const char* word)
                            { return K (word); });
    }

    bool anyP (std::initializer_list<const char*> cues) const { return promptHasAnyWord (intent, cues); }

    bool anyR (std::initializer_list<const char*> cues) const
    {
        return std::any_of (cues.begin(), cues.end(), [this] (const char* cue)
                            { return R (cue); });
    }

    bool canonical (const char* token) const { return intent.canonicalIntents.contains (token); }

    // The assignments build on each other: planDelay and planReverb must be set before delayAsk
    // and reverbAsk, and those before fxAsk. The four removal cues come last, from closeDry and
    // the removal phrases.
    TransformCues (const PromptIntent& intentToRead, const CandidateRecipe& recipe, const CloseDryFlags& closeDry) : intent (intentToRead)
    {
        // Holds back drive and tone in the sharp, resonance and acid groups; it does not cancel
        // those groups.
        notHarsh = N ("harsh") || N ("bright") || P ("not metallic") || P ("not distorted");
        // Judged from words alone, apart from closeDry. One match is enough to close the positive
        // effect contracts and the effect branch of the repair step, so "no-delay" also holds back
        // a reverb contract.
        dry = anyK ({ "dry", "less-wet", "no-delay", "no-reverb", "no-space" })
              || anyP ({ "minimal", "upfront", "close", "drier", "dryer", "closer" });
        distortion = anyP ({ "distortion", "drive", "saturation", "saturate", "edge", "more distorted", "add more distortion", "add distortion" });
        pitchLfo = anyP ({ "lfo to oscillator pitch", "lfo to osc pitch", "lfo to pitch", "pitch movement", "pitch motion", "vibrato", "pitch drift" });
        wavetableMotion = anyP ({ "waveform movement", "wavetable movement", "wave movement", "spectral motion", "more waveform", "more wavetable" });
        chorusRemoval = anyP ({ "no chorus", "without chorus", "remove chorus", "no ensemble", "without ensemble", "remove ensemble" })
                        || canonical ("suppress.chorus") || canonical ("suppress.ensemble");
        phaserRemoval = anyP ({ "no phaser", "without phaser", "remove phaser" }) || canonical ("suppress.phaser");
        arpRemoval = canonical ("remove.arp") || K ("remove-arp") || anyP ({ "remove arp", "turn off arp", "disable arp", "no arp", "without arp" });
        sharp = anyP ({ "sharp", "sharper", "crisp", "crisper", "piercing", "bite", "edgy", "more sharp", "more crisp" });
        alien = anyP ({ "alien", "more alien", "sci-fi", "scifi", "biomechanical" });
        // Any style other than "none" counts as the plan asking for the effect.
        planDelay = recipe.plan.fxPlan.delayStyle != "none";
        planReverb = recipe.plan.fxPlan.reverbStyle != "none";

        // Mood words such as "cinematic" count as a wish for reverb but not for delay.
        const auto spaceWords = anyK ({ "majestic", "epic", "cinematic", "ambient", "atmospheric", "psychedelic" })
                                || anyP ({ "huge reverb", "room ambience", "room reverb" });
        // A prompt that asks for less of an effect is not asking for it: the keyword groups lower it, and the
        // positive contract must not raise it again.
        const auto fewerDelays = R ("delay") || R ("echo") || N ("delay") || N ("echo");
        const auto lessReverb = R ("reverb") || N ("reverb");
        // The dry flag and a wish for less both outrank the plan: with a delay style planned and
        // "less delay" in the prompt, delayAsk stays false.
        delayAsk = ! closeDry.delay && ! fewerDelays
                   && (planDelay
                       || anyP ({ "delay", "echo", "more delay", "increase delay", "add delay", "room delay", "more fx and delay", "ping pong delay",
                                  "dub delay", "psychedelic delay" }));
        reverbAsk = ! closeDry.reverb && ! lessReverb
                    && (planReverb
                        || anyP ({ "reverb", "more reverb", "increase reverb", "add reverb", "room reverb", "room ambience", "more room", "room effects" })
                        || spaceWords);
        // General wishes such as "more fx" count only while neither effect is flagged dry, since
        // they do not say which effect is meant.
        fxAsk = delayAsk || reverbAsk
                || (! closeDry.delay && ! closeDry.reverb && anyP ({ "room effects", "room ambience", "more room", "more fx" }));
        // Cleanup needs the effect's own name beside the flag. A prompt that is merely dry has no
        // such name and goes on through the ordinary groups.
        delayRemoval = closeDry.delay && (P ("delay") || P ("echo"));
        reverbRemoval = closeDry.reverb && P ("reverb");
        chorusCleanup = chorusRemoval && (P ("chorus") || P ("ensemble"));
        phaserCleanup = phaserRemoval && P ("phaser");
    }

    bool notHarsh = false, dry = false, distortion = false, pitchLfo = false, wavetableMotion = false, chorusRemoval = false;
    bool phaserRemoval = false, arpRemoval = false, sharp = false, alien = false, planDelay = false, planReverb = false;
    bool delayAsk = false, reverbAsk = false, fxAsk = false, delayRemoval = false, reverbRemoval = false, chorusCleanup = false;
    bool phaserCleanup = false;
};

/** x, or y in variant 3. */
float v3 (int variant, float x, float y)
{
    // Variants count from 0, so 3 is the last of four: v3 (v, 0.1f, 0.05f) gives 0.1 in variants
    // 0, 1 and 2, and 0.05 in variant 3.
    return variant == 3 ? y : x;
}

// Writes the removals the prompt names and returns true when there was one, which makes the caller
// stop. It goes straight to the write gate, because the TransformWrites with its intensity is not
// built until this has returned false.
bool runCleanup (const TransformCues& cues, ApprovedWrites& writes)
{
    // One removal is enough to end the lane, so in "remove reverb, brighter" the brightness is not
    // acted on once reverbRemoval holds.
    if (! (cues.delayRemoval || cues.reverbRemoval || cues.chorusCleanup || cues.phaserCleanup || cues.arpRemoval))
        return false;

    const auto zero = [&writes] (std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [id, value] : values)
            writes.writeApprovedParameter (id, value);
    };

    if (cues.delayRemoval)
        zero ({ { "DELAY_MIX", 0.0f }, { "DELAY_FEEDBACK", 0.0f }, { "DELAY_SPREAD", 0.0f } });

    // Despite the helper's name the bypass is written as 1, which takes the reverb out, and freeze
    // is released with it.
    if (cues.reverbRemoval)
        zero ({ { "REVERB_MIX", 0.0f }, { "REVERB_BYPASS", 1.0f }, { "REVERB_FREEZE", 0.0f } });

    // Leaves the phaser alone, unlike the chorus removal in runDryAndRemovalGroups, which lowers
    // both mixes.
    if (cues.chorusCleanup)
        zero ({ { "CHORUS_MIX", 0.0f } });

    if (cues.phaserCleanup)
        zero ({ { "PHASER_MIX", 0.0f } });

    // The arpeggiator needs no second check for its name: the canonical token, the keyword or a
    // phrase is enough.
    if (cues.arpRemoval)
        zero ({ { "ARP_ON", 0.0f } });

    writes.getReport().appliedActions.add ("R2-f atomic cleanup emitted only semantic-contract parameters; no unrelated support edits were added.");
    return true;
}

// Runs the keyword moves of reverb and delay before the contracts of group 5, so a plain wish for
// reverb can get both the added mix and the contract. Sharp, alien and the contracts each close
// with supportWrite, passing the change count taken before their own writes.
void runEffectAndCharacterGroups (const TransformCues& c, TransformWrites& w, int v)
{
    // 1, 1b, 2, 2b: reverb and delay by keyword.
    if (c.anyK ({ "reverb", "wet", "space", "no-reverb", "less-wet" }))
    {
        // A keyword alone raises the mix; one sign of less turns the group into a reduction.
        // "no-reverb" uses the factor 0, the other cases 0.4, so "less-wet" keeps some reverb.
        if (! (c.R ("reverb") || c.R ("wet") || c.R ("space") || c.K ("no-reverb") || c.K ("less-wet") || c.K ("dry")))
            w.add ("REVERB_MIX", 0.2f);
        else
            w.scale ("REVERB_MIX", c.K ("no-reverb") ? 0.0f : 0.4f);
    }
    else if (c.K ("dry"))
    {
        // Without a reverb keyword, "dry" still lowers the reverb. Being an else branch, it cannot
        // apply the factor a second time.
        w.scale ("REVERB_MIX", 0.4f);
    }

    if (c.anyK ({ "delay", "echo", "no-delay" }))
    {
        // Same pattern as the reverb: "echo" adds 0.15, "echo" with "dry" uses 0.45, and
        // "no-delay" uses 0.
        if (! (c.R ("delay") || c.R ("echo") || c.K ("no-delay") || c.K ("dry")))
            w.add ("DELAY_MIX", 0.15f);
        else
            w.scale ("DELAY_MIX", c.K ("no-delay") ? 0.0f : 0.45f);
    }
    else if (c.K ("dry"))
    {
        w.scale ("DELAY_MIX", 0.5f);
    }

    // 3: sharp.
    if (c.sharp)
    {
        // Must be read before the group's first write; read later, it would already include the
        // changes supportWrite is asked about.
        const auto before = w.changeCount();

        // Sharpness without harshness comes from resonance. The cutoff is not raised, and drive,
        // distortion mix and tone get ceilings, so lower values are left as they are.
        if (c.notHarsh)
        {
            w.add ("FILTER1_RESONANCE", v3 (v, 0.1f, 0.05f));
            w.atMost ("DIST_MIX", 0.14f);
            w.atMost ("FILTER1_DRIVE", 0.18f);
            w.atMost ("DIST_TONE", 0.56f);
        }
        else
        {
            // The cutoff factor is 1.18 in variant 1, 1.12 in variant 3 and 1.3 in variants 0 and
            // 2. Variants 1 to 3 then add one parameter of their own below; variant 0 adds none.
            w.scale ("FILTER1_CUTOFF", v == 1 ? 1.18f : v == 3 ? 1.12f
                                                               : 1.3f);
            w.add ("FILTER1_RESONANCE", v3 (v, 0.12f, 0.06f));

            if (v == 1)
                w.add ("DIST_TONE", 0.08f);
            if (v == 2)
                w.add ("FILTER1_DRIVE", 0.08f);
            if (v == 3)
                w.add ("FILTER1_ENV_AMOUNT", 260.0f);
        }

        w.supportWrite (before, "sharp/crisp", 1);
    }

    // 4: alien.
    if (c.alien)
    {
        const auto before = w.changeCount();
        w.add ("OSC1_MUTATE_AMOUNT", v3 (v, 0.16f, 0.07f));
        // Variant 1 moves the wavetable position down and the others up, so the attempts part in
        // direction and not just in amount.
        w.add ("OSC1_WT_POSITION", v == 1 ? -0.08f : 0.12f);

        // Variant 3 leaves the FM depth alone and gets a small warp step further down instead.
        if (v != 3)
            w.add ("FM_DEPTH_A_B", v == 1 ? 0.25f : 0.42f);

        if (v == 2)
        {
            // LFO4 is set up in full before it is routed, so the route does not depend on what the
            // current sound had there. The wavetable group writes LFO4 again in variant 2, with 12
            // in place of 10 for the synced rate; with both cues on, its values come later.
            w.write ("LFO4_SHAPE", 3.0f);
            w.write ("LFO4_SYNC", 1.0f);
            w.write ("LFO4_RATE_SYNC", 10.0f);
            w.write ("LFO4_BIPOLAR", 1.0f);
            w.write ("LFO4_ENVELOPE", 0.0f);
            w.modRoute (4, 4, 33, 0.16f, "transform_alien_wavetable_motion");
        }

        if (v == 3)
            w.add ("OSC1_WARP_AMOUNT", 0.05f);

        w.supportWrite (before, "alien", 2);
    }

    // 5: positive effect contracts.
    if (c.fxAsk && ! c.dry)
    {
        // A dry word blocks this group even when fxAsk holds, so the contracts cannot undo the
        // reductions above.
        const auto before = w.changeCount();

        // The label names the plan as the source whenever the plan has a delay style, even if the
        // prompt asks for delay too.
        if (c.delayAsk || c.P ("more fx") || c.P ("room effects"))
            w.positiveDelayContract (c.planDelay ? "plan-positive-delay" : "prompt-positive-delay");

        if (c.reverbAsk || c.anyP ({ "more fx", "room effects", "room ambience" }))
            w.positiveReverbContract (c.planReverb ? "plan-positive-reverb" : "prompt-positive-reverb");

        w.supportWrite (before, "room/delay/reverb", 3);
    }
}

/** Brightness, FM, width and drive. */
void runToneGroups (const TransformCues& c, TransformWrites& w)
{
    // Bright, dark and warm are separate tests, not alternatives: a prompt with both "bright" and
    // "warm" gets the factors 1.7 and 0.8.
    if (c.K ("bright"))
        w.scale ("FILTER1_CUTOFF", c.R ("bright") ? 0.6f : 1.7f);

    // The mirror of bright: less dark opens the filter, by 1.6, and dark closes it.
    if (c.K ("dark"))
        w.scale ("FILTER1_CUTOFF", c.R ("dark") ? 1.6f : 0.55f);

    if (c.K ("warm"))
        w.scale ("FILTER1_CUTOFF", c.R ("warm") ? 1.25f : 0.8f);

    // Less FM subtracts a whole 1.0, more adds 0.7. The words for less include "bite", which
    // cannot start the group by itself.
    if (c.anyK ({ "fm", "bell", "clang", "metallic", "operator", "dx" }))
        w.add ("FM_DEPTH_A_B", c.anyR ({ "fm", "metallic", "bell", "clang", "bite" }) ? -1.0f : 0.7f);

    if (c.K ("wide"))
    {
        // Less wide takes back only the unison spread; detune and chorus, which the other branch
        // raises, are not lowered.
        if (c.R ("wide"))
        {
            w.add ("OSC1_UNISON_SPREAD", -0.25f);
        }
        else
        {
            w.add ("OSC1_UNISON_SPREAD", 0.25f);
            w.add ("OSC1_UNISON_DETUNE", 0.06f);
            w.add ("CHORUS_MIX", 0.18f);
        }
    }

    if (c.K ("narrow"))
        w.add ("OSC1_UNISON_SPREAD", -0.3f);

    if (c.K ("mono"))
        w.write ("VOICES", 1.0f);

    if (c.anyK ({ "aggressive", "harsh", "dirty", "distorted" }))
    {
        // The words that start the group and those that reverse it differ: "dirty but less drive"
        // enters through "dirty" and is then lowered.
        if (c.anyR ({ "aggressive", "drive", "distortion", "dirt" }))
        {
            w.scale ("DIST_MIX", 0.4f);
            w.scale ("DIST_DRIVE", 0.5f);
            w.scale ("FILTER1_DRIVE", 0.5f);
        }
        else
        {
            // Increases are added because a factor could not lift a distortion mix that stands at
            // 0.
            w.add ("DIST_DRIVE", 8.0f);
            w.add ("DIST_MIX", 0.22f);
            w.add ("FILTER1_DRIVE", 0.15f);
        }
    }

    // Can follow the aggressive group in one run, so "dirty" with "smooth" gets both the additions
    // and these factors.
    if (c.anyK ({ "soft", "gentle", "smooth" }))
    {
        w.scale ("DIST_MIX", 0.4f);
        w.scale ("DIST_DRIVE", 0.5f);
        w.scale ("FILTER1_DRIVE", 0.5f);
        w.scale ("FILTER1_CUTOFF", 0.8f);
        // The attack is lengthened by adding time, since a factor would do little to an attack
        // near 0.
        w.add ("ATTACK", 0.05f);
        w.scale ("FILTER1_RESONANCE", 0.6f);
    }

    if (c.K ("clean"))
    {
        w.scale ("DIST_MIX", 0.3f);
        w.scale ("DIST_DRIVE", 0.4f);
    }

    if (c.K ("hard"))
    {
        w.add ("FILTER1_DRIVE", 0.12f);
        w.scale ("FILTER1_CUTOFF", 1.2f);
        w.add ("FILTER1_RESONANCE", 0.08f);
    }
}

/** Movement, the envelope's shape, weight and noise. */
void runShapeGroups (const TransformCues& c, TransformWrites& w, int v)
{
    if (c.anyK ({ "evolving", "moving", "animated", "pulsing", "movement" }))
    {
        // Decided once for the three parameters below, so mutate, warp and chorus depth move in
        // the same direction.
        const auto less = c.R ("movement") || c.R ("evolving") || c.R ("moving");
        (less ? w.scale ("OSC1_MUTATE_AMOUNT", 0.4f) : w.add ("OSC1_MUTATE_AMOUNT", 0.15f));
        (less ? w.scale ("OSC1_WARP_AMOUNT", 0.4f) : w.add ("OSC1_WARP_AMOUNT", 0.1f));
        (less ? w.scale ("CHORUS_DEPTH", 0.6f) : w.add ("CHORUS_DEPTH", 0.12f));
    }

    if (c.K ("static") || c.K ("stable"))
    {
        w.scale ("OSC1_MUTATE_AMOUNT", 0.4f);
        w.scale ("OSC1_WARP_AMOUNT", 0.4f);
    }

    if (c.K ("punchy") || c.K ("snappy"))
    {
        w.scale ("ATTACK", 0.4f);
        w.scale ("DECAY", 0.7f);
    }

    if (c.K ("long") || c.K ("sustained"))
    {
        // "Less release" or "less sustain" also reverses "long", and then just the release is
        // shortened.
        if (c.R ("long") || c.R ("release") || c.R ("sustain"))
        {
            w.scale ("RELEASE", 0.55f);
        }
        else
        {
            w.add ("RELEASE", 1.0f);
            w.add ("SUSTAIN", 0.1f);
        }
    }

    if (c.K ("short"))
    {
        w.scale ("RELEASE", 0.5f);
        w.scale ("DECAY", 0.7f);
    }

    if (c.anyK ({ "deep", "thick", "fat", "sub" }))
    {
        // Reduction touches the sub level alone; the second oscillator, raised in the other
        // branch, keeps its level.
        if (c.anyR ({ "deep", "thick", "bass", "sub", "weight" }))
        {
            w.scale ("SUB_LEVEL", 0.5f);
        }
        else
        {
            w.add ("SUB_LEVEL", 0.3f);
            w.add ("OSC2_LEVEL", 0.1f);
        }
    }

    if (c.K ("airy") || c.K ("thin"))
    {
        w.scale ("SUB_LEVEL", 0.4f);
        w.scale ("FILTER1_CUTOFF", 1.3f);
    }

    // "clean" turns noise down even without a word for less, so "breathy" and "clean" together use
    // the factor 0.4.
    if (c.anyK ({ "noisy", "noise", "breathy", "hiss" }))
        (c.R ("noise") || c.R ("noisy") || c.K ("clean") ? w.scale ("NOISE_LEVEL", 0.4f) : w.add ("NOISE_LEVEL", 0.14f));

    // From here on the group tests prompt words instead of keywords, so "sustained" as a keyword
    // and "sustain" in the prompt can each add their own step.
    if (c.P ("sustain"))
        (c.R ("sustain") ? w.scale ("SUSTAIN", 0.55f) : w.add ("SUSTAIN", v3 (v, 0.22f, 0.12f)));

    if (c.P ("release") || c.P ("tail"))
    {
        // The "shorter" phrases are listed beside the reduction test so that they too lead to
        // shortening.
        if (c.R ("release") || c.R ("tail") || c.anyP ({ "release shorter", "shorter release", "tail shorter", "shorter tail" }))
        {
            // The factor is 0.6 in variant 1, 0.72 in variant 3 and 0.45 in variants 0 and 2.
            // Variant 1 also trims the decay, and variant 2 the sustain.
            w.scale ("RELEASE", v == 1 ? 0.6f : v == 3 ? 0.72f
                                                       : 0.45f);
            if (v == 1)
                w.scale ("DECAY", 0.86f);
            if (v == 2)
                w.add ("SUSTAIN", -0.06f);
        }
        else
        {
            w.add ("RELEASE", v3 (v, 0.7f, 0.35f));
            if (v == 2)
                w.add ("SUSTAIN", 0.08f);
        }
    }

    // "attack" with no sign of less lengthens it by 0.025, giving a softer onset; "shorter attack"
    // takes the 0.55 factor.
    if (c.P ("attack"))
        (c.R ("attack") || c.P ("shorter attack") ? w.scale ("ATTACK", 0.55f) : w.add ("ATTACK", 0.025f));

    if (c.P ("decay"))
        (c.R ("decay") || c.P ("shorter decay") ? w.scale ("DECAY", 0.6f) : w.add ("DECAY", v3 (v, 0.18f, 0.09f)));
}

/** Resonance, detune, glide and distortion. */
void runTimbreGroups (const TransformCues& c, TransformWrites& w, int v, CompileReport& report)
{
    if (c.P ("resonance") || c.P ("reso"))
    {
        if (c.R ("resonance") || c.R ("reso"))
        {
            w.scale ("FILTER1_RESONANCE", 0.5f);
        }
        else
        {
            w.add ("FILTER1_RESONANCE", v3 (v, 0.18f, 0.1f));

            // The resonance still rises, but under a not-harsh wish the distortion mix and filter
            // drive are capped, and variants 1 and 2 also darken the sound through cutoff or tone.
            if (c.notHarsh)
            {
                w.atMost ("DIST_MIX", 0.16f);
                w.atMost ("FILTER1_DRIVE", 0.2f);
                if (v == 1)
                    w.scale ("FILTER1_CUTOFF", 0.88f);
                if (v == 2)
                    w.atMost ("DIST_TONE", 0.52f);
                report.appliedActions.add ("R2-c negative constraint honored: resonance increase constrained by not-harsh/not-bright language.");
            }
        }
    }

    // Both directions are steps: 0.1 down or 0.12 up.
    if (c.P ("detune"))
        w.add ("OSC1_UNISON_DETUNE", c.R ("detune") ? -0.1f : 0.12f);

    if (c.P ("glide") || c.P ("portamento"))
        (c.R ("glide") || c.R ("portamento") ? w.scale ("GLIDE_TIME", 0.4f) : w.add ("GLIDE_TIME", 30.0f));

    if (c.distortion)
    {
        // "not distorted" and "less distorted" are tested here too, because such prompts can still
        // contain a cue word such as "edge" or "drive".
        if (c.R ("distortion") || c.R ("drive") || c.N ("distorted") || c.P ("less distorted"))
        {
            w.scale ("DIST_MIX", 0.35f);
            w.scale ("DIST_DRIVE", 0.45f);
            w.scale ("FILTER1_DRIVE", 0.55f);
        }
        else
        {
            // The algorithm's first value is 1 in variant 1, 3 in variant 2 and 2 in variants 0
            // and 3; the alternate is 0 throughout.
            w.toggle ("DIST_ALGO", v == 1 ? 1.0f : v == 2 ? 3.0f
                                                          : 2.0f,
                      0.0f);
            // Floors, not additions: a sound already driven harder keeps its drive. They are 10 in
            // variant 1, 6 in variant 3 and 13 otherwise, and the mix follows the same split.
            w.atLeast ("DIST_DRIVE", v == 1 ? 10.0f : v == 3 ? 6.0f
                                                             : 13.0f);
            w.atLeast ("DIST_MIX", v == 1 ? 0.28f : v == 3 ? 0.18f
                                                           : 0.34f);

            // Variant 1 takes brightness away from the added distortion, with a tone ceiling and a
            // cutoff step down.
            if (v == 1)
            {
                w.atMost ("DIST_TONE", 0.5f);
                w.add ("FILTER1_CUTOFF", -280.0f);
            }

            if (v == 2)
            {
                w.add ("FILTER1_DRIVE", 0.12f);
                w.add ("OSC1_MUTATE_AMOUNT", 0.08f);
            }

            if (v == 3)
                w.atMost ("DIST_TONE", 0.58f);
        }
    }
}

/** The pitch LFO and the wavetable's motion. */
void runMotionGroups (const TransformCues& c, TransformWrites& w, int v)
{
    if (c.pitchLfo)
    {
        // Variant 2 is synced even when the prompt mentions neither sync nor tempo.
        const auto synced = c.P ("sync") || c.P ("tempo") || v == 2;
        w.write ("LFO3_SHAPE", v == 2 ? 3.0f : 0.0f);

        if (synced)
        {
            w.write ("LFO3_SYNC", 1.0f);
            w.write ("LFO3_RATE_SYNC", v == 2 ? 12.0f : 9.0f);
        }
        else
        {
            w.write ("LFO3_SYNC", 0.0f);
            // Variant 2 cannot get here, so the last value, 0.28, belongs to variant 0 alone.
            w.write ("LFO3_RATE", v == 1 ? 0.42f : v == 3 ? 0.16f
                                                          : 0.28f);
        }

        w.write ("LFO3_BIPOLAR", 1.0f);
        w.write ("LFO3_ENVELOPE", 0.0f);
        // Variant 1 sends the LFO to the pitch destination at 0.032; the others use the fine one,
        // at 0.018 in variant 3 and 0.026 in variants 0 and 2. The LFO's settings are written
        // before the route that uses them.
        w.modRoute (v == 2 ? 3 : 1, 3, v == 1 ? 2 : 5, v == 1 ? 0.032f : v == 3 ? 0.018f
                                                                                : 0.026f,
                    v == 1 ? "transform_pitch_lfo_osc_pitch" : "transform_pitch_lfo_osc_fine");

        if (v == 2)
            w.add ("OSC1_MUTATE_AMOUNT", 0.06f);
    }

    if (c.wavetableMotion)
    {
        w.add ("OSC1_WT_POSITION", v == 1 ? -0.1f : v == 3 ? 0.06f
                                                           : 0.12f);
        w.add ("OSC1_MUTATE_AMOUNT", v3 (v, 0.14f, 0.06f));

        // The floor follows the step above: if 0.14 added still leaves less than 0.18, the amount
        // is brought up to 0.18.
        if (v == 1)
            w.atLeast ("OSC1_MUTATE_AMOUNT", 0.18f);

        // Variant 2 alone backs the new position with an LFO4 route; the other variants change
        // static values.
        if (v == 2)
        {
            w.write ("LFO4_SHAPE", 3.0f);
            w.write ("LFO4_SYNC", 1.0f);
            w.write ("LFO4_RATE_SYNC", 12.0f);
            w.write ("LFO4_BIPOLAR", 1.0f);
            w.write ("LFO4_ENVELOPE", 0.0f);
            w.modRoute (2, 4, 33, 0.22f, "transform_wavetable_movement");
        }
    }
}

/** Dry, and chorus or phaser taken out. */
void runDryAndRemovalGroups (const TransformCues& c, TransformWrites& w, int v)
{
    // A ceiling of 0 silences chorus and phaser whatever they were, while the spread is capped and
    // so stays put if already narrower. Each of variants 1 to 3 then adds a small change of its
    // own.
    if (c.dry)
    {
        w.atMost ("OSC1_UNISON_SPREAD", v3 (v, 0.1f, 0.22f));
        w.atMost ("CHORUS_MIX", 0.0f);
        w.atMost ("PHASER_MIX", 0.0f);

        if (c.P ("mono"))
            w.write ("VOICES", 1.0f);
        if (v == 1)
            w.scale ("FILTER1_CUTOFF", 0.92f);
        if (v == 2)
        {
            w.scale ("RELEASE", 0.72f);
            w.scale ("DECAY", 0.88f);
        }
        if (v == 3)
            w.add ("ATTACK", 0.008f);
    }

    // Reached only when the prompt tests find neither "chorus" nor "ensemble", as with a canonical
    // token alone; otherwise runCleanup would have ended the lane.
    if (c.chorusRemoval)
    {
        w.atMost ("CHORUS_MIX", 0.0f);
        w.atMost ("PHASER_MIX", 0.0f);
        if (v == 1)
            w.atMost ("OSC1_UNISON_SPREAD", 0.28f);
        if (v == 2)
            w.scale ("FILTER1_CUTOFF", 0.94f);
        if (v == 3)
            w.atMost ("OSC1_UNISON_DETUNE", 0.06f);
    }

    // Likewise reached only when the phaser is to go but the prompt test does not find its name.
    if (c.phaserRemoval)
    {
        w.atMost ("PHASER_MIX", 0.0f);
        if (v == 1)
            w.atMost ("OSC1_UNISON_SPREAD", 0.24f);
        if (v == 2)
            w.scale ("FILTER1_CUTOFF", 0.96f);
        if (v == 3)
            w.add ("ATTACK", 0.004f);
    }
}

/** Acid, and pluck or stab. */
void runAcidAndPluckGroups (const TransformCues& c, TransformWrites& w, int v)
{
    if (c.P ("acid") || c.P ("acid bass"))
    {
        w.add ("FILTER1_RESONANCE", v3 (v, 0.15f, 0.08f));
        w.add ("FILTER1_ENV_AMOUNT", v3 (v, 650.0f, 250.0f));

        // A not-harsh wish keeps the resonance and envelope steps but leaves out the drive.
        if (! c.notHarsh)
            w.add ("FILTER1_DRIVE", v3 (v, 0.1f, 0.05f));
    }

    if (c.anyP ({ "pluck", "percussive", "stab", "staccato" }))
    {
        // Less pluck means a longer note, so decay, sustain and release grow; the other branch
        // shortens attack and decay and lowers sustain.
        if (c.R ("pluck") || c.R ("percussive"))
        {
            w.add ("DECAY", 0.15f);
            w.add ("SUSTAIN", 0.12f);
            w.add ("RELEASE", 0.1f);
        }
        else
        {
            w.scale ("ATTACK", 0.35f);
            w.scale ("DECAY", 0.65f);
            w.scale ("SUSTAIN", 0.55f);
        }
    }
}

// Acts on the intent's numeric targets where no keyword has spoken for the same quality. The
// keyword lists also hold opposites, so "static" blocks the movement step even when the movement
// target is high. The steps are smaller than the keyword groups' own: noise gets 0.12 here against
// 0.14 there, the sub 0.16 against 0.3.
void runDescriptorFallbacks (const TransformCues& c, TransformWrites& w)
{
    const auto& t = c.intent.targets;

    if (t.movement > 0.35f && ! c.anyK ({ "evolving", "moving", "animated", "pulsing", "movement", "static", "stable" }))
    {
        w.add ("OSC1_MUTATE_AMOUNT", 0.12f);
        w.add ("OSC1_WARP_AMOUNT", 0.08f);
        w.add ("CHORUS_DEPTH", 0.1f);
    }

    if (t.noisiness > 0.32f && ! c.anyK ({ "noisy", "noise", "breathy", "hiss", "clean", "airy" }))
        w.add ("NOISE_LEVEL", 0.12f);

    if (t.bassEnergy > 0.38f && ! c.anyK ({ "deep", "thick", "fat", "sub", "airy", "thin" }))
        w.add ("SUB_LEVEL", 0.16f);

    // "soft", "gentle" and "clean" block this as well, since their groups have just lowered the
    // same distortion parameters.
    if (t.aggression > 0.38f && ! c.anyK ({ "aggressive", "harsh", "dirty", "distorted", "soft", "gentle", "clean", "hard" }))
    {
        w.add ("DIST_DRIVE", 5.0f);
        w.add ("DIST_MIX", 0.14f);
        w.add ("FILTER1_DRIVE", 0.1f);
    }

    if (t.pluckiness > 0.35f && ! c.anyK ({ "pluck", "plucky", "percussive", "long", "sustained", "short", "punchy", "snappy" }))
    {
        w.scale ("ATTACK", 0.5f);
        w.scale ("DECAY", 0.8f);
    }

    if (t.metallic > 0.35f && ! c.anyK ({ "fm", "metallic", "bell", "clang", "operator", "dx" }))
        w.add ("FM_DEPTH_A_B", 0.5f);

    if (t.formant > 0.3f && ! c.anyK ({ "vowel", "formant", "nasal" }))
    {
        w.write ("OSC1_WARP_MODE", 6.0f);
        w.add ("OSC1_WARP_AMOUNT", 0.16f);
    }

    // Between 0.38 and 0.62, ends included, the width counts as neutral: 0.5 changes nothing, 0.7
    // widens and 0.3 narrows.
    if (! c.anyK ({ "wide", "narrow", "mono", "stereo" }))
    {
        if (t.width > 0.62f)
        {
            w.add ("OSC1_UNISON_SPREAD", 0.16f);
            w.add ("CHORUS_MIX", 0.1f);
        }
        else if (t.width < 0.38f)
        {
            w.add ("OSC1_UNISON_SPREAD", -0.16f);
        }
    }

    // Warmth and brightness are judged separately, so with no such keyword a warmth of 0.7 and a
    // brightness of 0.7 apply both 0.85 and 1.22. "cold" blocks this test but not the brightness
    // one.
    if (! c.anyK ({ "warm", "cold", "bright", "dark" }))
    {
        if (t.warmth > 0.63f)
            w.scale ("FILTER1_CUTOFF", 0.85f);
        else if (t.warmth < 0.37f)
            w.scale ("FILTER1_CUTOFF", 1.18f);
    }

    if (! c.anyK ({ "bright", "dark", "warm" }))
    {
        if (t.brightness > 0.66f)
            w.scale ("FILTER1_CUTOFF", 1.22f);
        else if (t.brightness < 0.34f)
            w.scale ("FILTER1_CUTOFF", 0.78f);
    }
}

// Gives broad mood words something to do when the groups before have made fewer than two changes.
// Each variant has its own set of parameters, and psychedelic is tested first, so a prompt
// matching both moods gets that lane alone.
void runBroadFallbacks (const TransformCues& c, TransformWrites& w, const CloseDryFlags& closeDry, int v, CompileReport& report)
{
    if (w.changeCount() >= 2)
        return;

    // The genre context counts too, so the lane can open without such a word in the prompt.
    const auto psychedelic = c.K ("psychedelic") || c.K ("hypnotic") || c.P ("trippy") || c.P ("dmt")
                             || c.intent.genreContext.contains ("psychedelic");
    const auto powerful = c.anyK ({ "powerful", "intense", "massive" }) || c.anyP ({ "strong", "bigger", "larger", "huge" });

    struct Toggle
    {
        const char* id;
        float primary, alternate;
    };

    const auto apply = [&w] (std::initializer_list<Toggle> toggles)
    {
        for (const auto& each : toggles)
            w.toggle (each.id, each.primary, each.alternate);
    };

    if (psychedelic)
    {
        // Variant 3 is the one that would raise delay and reverb, so with either flagged dry it
        // takes a set without them.
        if (v == 0)
            apply ({ { "OSC1_MUTATE_AMOUNT", 0.24f, 0.12f }, { "OSC1_WARP_AMOUNT", 0.18f, 0.08f }, { "OSC1_WT_POSITION", 0.64f, 0.38f } });
        else if (v == 1)
            apply ({ { "CHORUS_DEPTH", 0.58f, 0.38f }, { "CHORUS_MIX", 0.24f, 0.12f }, { "OSC1_UNISON_SPREAD", 0.78f, 0.58f } });
        else if (v == 2)
            apply ({ { "OSC1_WARP_MODE", 6.0f, 3.0f }, { "OSC1_WARP_AMOUNT", 0.22f, 0.1f }, { "FILTER1_RESONANCE", 0.32f, 0.2f } });
        else if (closeDry.delay || closeDry.reverb)
            apply ({ { "OSC1_MUTATE_AMOUNT", 0.16f, 0.08f }, { "CHORUS_DEPTH", 0.48f, 0.32f } });
        else
            apply ({ { "DELAY_MIX", 0.14f, 0.08f }, { "DELAY_FEEDBACK", 0.28f, 0.18f }, { "REVERB_MIX", 0.1f, 0.06f } });

        report.appliedActions.add ("R2-f recognized broad psychedelic/hypnotic descriptor fallback materialized a bounded musical lane.");
    }
    else if (powerful)
    {
        if (v == 0)
            apply ({ { "SUB_LEVEL", 0.34f, 0.18f }, { "OSC2_LEVEL", 0.92f, 0.78f }, { "FILTER1_DRIVE", 0.18f, 0.1f } });
        else if (v == 1)
            apply ({ { "OSC1_UNISON_VOICES", 5.0f, 3.0f }, { "OSC1_UNISON_DETUNE", 0.24f, 0.14f }, { "OSC1_UNISON_SPREAD", 0.72f, 0.58f } });
        else if (v == 2)
            apply ({ { "DIST_DRIVE", 10.0f, 6.0f }, { "DIST_MIX", 0.24f, 0.14f }, { "FILTER1_DRIVE", 0.22f, 0.12f } });
        else
            apply ({ { "FILTER1_RESONANCE", 0.28f, 0.18f }, { "FILTER1_DRIVE", 0.16f, 0.08f }, { "SUB_LEVEL", 0.28f, 0.14f } });

        report.appliedActions.add ("R2-f recognized broad powerful/strong/intense/massive descriptor fallback materialized controlled body and drive.");
    }
}

// Tops up a run that had a recognised cue but fewer than two changes. The branches are
// alternatives and the first match wins: a prompt for pitch movement and distortion is filled from
// the motion pair alone.
void runRepairAndFill (const TransformCues& c, TransformWrites& w, int v, CompileReport& report)
{
    const auto envelopeWords = c.anyP ({ "release", "tail", "attack", "decay", "sustain" });
    // Acid, pluck and phaser removal are not among the cues, so they do not start a fill by
    // themselves.
    const auto anyCue = c.sharp || c.alien || c.fxAsk || c.distortion || c.pitchLfo || c.wavetableMotion || c.dry || c.chorusRemoval
                        || envelopeWords || c.anyP ({ "resonance", "reso", "detune", "glide", "portamento" });

    if (w.changeCount() >= 2 || ! anyCue)
        return;

    // Kept so that the report line below is added only if the fill really changed something.
    const auto before = w.changeCount();

    if (c.fxAsk && ! c.dry)
    {
        if (c.delayAsk || c.P ("more fx") || c.P ("room effects"))
        {
            // hasChange keeps the fill off a parameter that an earlier group has already set in
            // this run.
            if (! w.hasChange ("DELAY_FEEDBACK"))
                w.toggle ("DELAY_FEEDBACK", v3 (v, 0.32f, 0.18f), 0.24f);
            // The spread is a second resort, used while the count is still below two; the reverb's
            // pre-delay follows the same rule.
            if (w.changeCount() < 2 && ! w.hasChange ("DELAY_SPREAD"))
                w.toggle ("DELAY_SPREAD", v3 (v, 0.48f, 0.22f), 0.34f);
        }

        if (c.reverbAsk || c.anyP ({ "more fx", "room effects", "room ambience" }))
        {
            if (! w.hasChange ("REVERB_SIZE"))
                w.toggle ("REVERB_SIZE", v3 (v, 0.48f, 0.32f), 0.4f);
            if (w.changeCount() < 2 && ! w.hasChange ("REVERB_PRE_DELAY"))
                w.toggle ("REVERB_PRE_DELAY", v3 (v, 18.0f, 8.0f), 12.0f);
        }
    }
    else if (c.pitchLfo || c.wavetableMotion || c.alien)
    {
        // Both values are written outright, without a hasChange test, so they can replace a small
        // step made by the motion or alien group.
        w.toggle ("OSC1_MUTATE_AMOUNT", v3 (v, 0.2f, 0.08f), 0.12f);
        w.toggle ("OSC1_WT_POSITION", v == 1 ? 0.35f : 0.62f, 0.48f);
    }
    else if (c.dry || c.chorusRemoval)
    {
        w.toggle ("OSC1_UNISON_SPREAD", v3 (v, 0.06f, 0.18f), 0.12f);
        w.toggle ("RELEASE", v3 (v, 0.16f, 0.22f), 0.28f);
    }
    else if (c.distortion)
    {
        w.toggle ("DIST_TONE", v == 1 ? 0.44f : 0.62f, 0.52f);
        w.toggle ("FILTER1_DRIVE", v3 (v, 0.22f, 0.1f), 0.16f);
    }
    else if (c.P ("resonance") || c.P ("reso"))
    {
        w.toggle ("FILTER1_ENV_AMOUNT", v3 (v, 1320.0f, 720.0f), 980.0f);
        w.toggle ("DIST_TONE", c.notHarsh ? 0.46f : 0.58f, 0.52f);
    }
    else if (envelopeWords)
    {
        w.toggle ("DECAY", v3 (v, 0.44f, 0.25f), 0.34f);
        w.toggle ("SUSTAIN", v == 2 ? 0.42f : 0.58f, 0.5f);
    }
    else
    {
        // Left for sharp, detune and glide, which have no branch of their own. The current count
        // is passed, so no earlier change lies after it, and a cutoff toggle follows.
        w.supportWrite (w.changeCount(), "direct Transform fill", 5);
        w.toggle ("FILTER1_CUTOFF", v3 (v, 3200.0f, 1800.0f), 2400.0f);
    }

    if (w.changeCount() > before)
        report.appliedActions.add ("R2-d Transform repair/fill added support deltas to satisfy the unchanged two-write floor without weakening the gate.");
}
} // namespace

// Entry point of the lane. It has two ends: after runCleanup, which skips the groups and the
// zero-change check below, or after the whole sequence of groups.
void compileTransformLane (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent)
{
    auto& report = writes.getReport();
    const auto intensity = TransformIntensity::forAttempt (recipe.requestedAxis);
    const auto v = intensity.variant;
    // Report and warning quote the redacted prompt, not the raw text. The variant is shown
    // counting from 1, so v = 0 reads "1/4".
    report.appliedActions.add ("R2-c Transform lane " + juce::String (v + 1) + "/4 refinement of current sound: " + intent.redactedPrompt);

    const auto closeDry = detectCloseDryIntent (intent);
    const TransformCues cues (intent, recipe, closeDry);

    if (runCleanup (cues, writes))
        return;

    // Takes the same dry flags as the cues, so the group writes and the cue decisions rest on one
    // reading of the prompt.
    TransformWrites w (writes, closeDry, intensity);
    runEffectAndCharacterGroups (cues, w, v);
    runToneGroups (cues, w);
    runShapeGroups (cues, w, v);
    runTimbreGroups (cues, w, v, report);
    runMotionGroups (cues, w, v);
    runDryAndRemovalGroups (cues, w, v);
    runAcidAndPluckGroups (cues, w, v);
    // Targets come after the word groups, then the broad moods, then the repair. Moved earlier,
    // the last two would see a low count and add changes to a prompt already served.
    runDescriptorFallbacks (cues, w);
    runBroadFallbacks (cues, w, closeDry, v, report);
    runRepairAndFill (cues, w, v, report);

    // Counts what the report holds, and marks an empty result for the caller with a flag as well
    // as a hint to the user.
    if (report.changeCount() == 0)
    {
        report.zeroChangeTransform = true;
        report.warnings.add ("I understood \"" + intent.redactedPrompt.trim()
                             + "\" but found nothing to change on the current sound. Try a direction, e.g. brighter / darker, wider, "
                               "drier, less reverb, more / less movement, less FM, longer.");
    }
}
} // namespace ombrix::intent
