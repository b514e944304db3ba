/*
 * Decides which effects a prompt rules out and holds later writes to that decision.
 * settleSuppressionFlags yields the flags, runSuppressorPrePass writes the silencing values up
 * front, and suppressedByIntent then checks a pass's own writes one parameter id at a time. The
 * flags are handed in by the caller, so both steps must get the same set, or an effect silenced
 * first could be raised again.
 */
#include "intent/compiler/Suppressors.h"

#include "intent/compiler/CompilerTexts.h"

namespace ombrix::intent
{
CloseDryFlags settleSuppressionFlags (const PromptIntent& intent)
{
    const auto token = [&intent] (const char* name)
    { return intent.canonicalIntents.contains (name, false); };

    // A token alone sets nothing here: the prompt must also name the effect. Either chorus token
    // pairs with either word, so suppress.ensemble with "chorus" in the prompt sets the chorus
    // flag.
    CloseDryFlags named;
    named.delay = token ("suppress.delay") && promptHasAnyWord (intent, { "delay", "echo" });
    named.reverb = token ("suppress.reverb") && promptHasWord (intent, "reverb");
    named.chorus = (token ("suppress.chorus") || token ("suppress.ensemble")) && promptHasAnyWord (intent, { "chorus", "ensemble" });
    named.phaser = token ("suppress.phaser") && promptHasWord (intent, "phaser");
    named.arp = token ("remove.arp") && promptHasWord (intent, "arp");

    return named.any() ? named : detectCloseDryIntent (intent);
}

void runSuppressorPrePass (const CloseDryFlags& flags, ApprovedWrites& writes)
{
    if (! flags.any())
        return;

    juce::StringArray notes;

    if (flags.delay)
    {
        writes.writeSuppressorParameter ("DELAY_MIX", 0.0f);
        notes.add ("delay_mix=0");
    }

    if (flags.reverb)
    {
        writes.writeSuppressorParameter ("REVERB_MIX", 0.0f);
        writes.writeSuppressorParameter ("REVERB_BYPASS", 1.0f);
        notes.add ("reverb_mix=0/reverb_bypass=1");
    }

    if (flags.chorus)
    {
        writes.writeSuppressorParameter ("CHORUS_MIX", 0.0f);
        writes.writeSuppressorParameter ("PHASER_MIX", 0.0f);
        notes.add ("chorus_mix=0/phaser_mix=0");
    }
    else if (flags.phaser)
    {
        // Reached only without the chorus flag, whose branch already writes PHASER_MIX, so the
        // value is written and noted once.
        writes.writeSuppressorParameter ("PHASER_MIX", 0.0f);
        notes.add ("phaser_mix=0");
    }

    if (flags.arp)
    {
        writes.writeSuppressorParameter ("ARP_ON", 0.0f);
        notes.add ("arp_on=0");
    }

    writes.getReport().appliedActions.add (juce::String (texts::kSuppressorPrePassApplied) + " before ordinary Zovodev writes: "
                                           + notes.joinIntoString (", ") + ".");
}

bool suppressedByIntent (const CloseDryFlags& flags, const juce::String& parameterId, ApprovedWrites& writes)
{
    const auto drop = [&] (const char* line)
    {
        writes.getReport().skippedActions.add (line + parameterId);
        return true;
    };

    // Matching is by prefix: under the delay flag DELAY_MIX is written as 0 whatever the pass
    // wanted, while DELAY_FEEDBACK is dropped with a line.
    if (flags.delay && parameterId.startsWith ("DELAY_"))
        return parameterId == "DELAY_MIX" ? writes.writeApprovedParameter (parameterId, 0.0f) : drop (texts::kSuppressedDelay);

    if (flags.reverb && parameterId.startsWith ("REVERB_"))
    {
        if (parameterId == "REVERB_MIX")
            return writes.writeApprovedParameter (parameterId, 0.0f);

        // The bypass is silent at 1, not 0, so it cannot share the mix's branch.
        return parameterId == "REVERB_BYPASS" ? writes.writeApprovedParameter (parameterId, 1.0f) : drop (texts::kSuppressedReverb);
    }

    // Tested before the phaser flag, so with both flags set a dropped PHASER_ parameter is
    // reported under chorus.
    if (flags.chorus && (parameterId.startsWith ("CHORUS_") || parameterId.startsWith ("PHASER_")))
    {
        if (parameterId == "CHORUS_MIX" || parameterId == "PHASER_MIX")
            return writes.writeApprovedParameter (parameterId, 0.0f);

        return drop (texts::kSuppressedChorus);
    }

    if (flags.phaser && parameterId.startsWith ("PHASER_"))
        return parameterId == "PHASER_MIX" ? writes.writeApprovedParameter (parameterId, 0.0f) : drop (texts::kSuppressedPhaser);

    if (flags.arp && parameterId.startsWith ("ARP_"))
        return parameterId == "ARP_ON" ? writes.writeApprovedParameter (parameterId, 0.0f) : drop (texts::kSuppressedArp);

    return false;
}
} // namespace ombrix::intent
