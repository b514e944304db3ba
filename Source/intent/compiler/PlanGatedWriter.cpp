/*
 * Decides whether a single parameter write from a candidate's writers reaches the approved writes.
 * A write passes prompt suppression, then the plan's family list, then effect ownership, and the
 * first test that stops it ends the call. The suppression flags are worked out once, at
 * construction, while the recipe's plan is read again on each write. The writer keeps references
 * to the writes, the recipe and the intent, so all three must outlive it.
 */
#include "intent/compiler/PlanGatedWriter.h"

#include "intent/compiler/CompilerTexts.h"

namespace ombrix::intent
{
namespace
{
using Families = std::initializer_list<const char*>;

bool isEnvelopeId (const juce::String& id)
{
    return id == "ATTACK" || id == "DECAY" || id == "SUSTAIN" || id == "RELEASE";
}

bool startsWithAny (const juce::String& id, std::initializer_list<const char*> prefixes)
{
    for (const auto* prefix : prefixes)
        if (id.startsWith (prefix))
            return true;

    return false;
}

bool containsAny (const juce::String& id, std::initializer_list<const char*> parts)
{
    for (const auto* part : parts)
        if (id.contains (part))
            return true;

    return false;
}

bool anyFamilyListed (const juce::StringArray& families, Families admitting)
{
    for (const auto* family : admitting)
        if (families.contains (family, false))
            return true;

    return false;
}

/** The id's groups, each with the families that admit it. */
bool groupAdmits (const juce::StringArray& families, const juce::String& id)
{
    struct Group
    {
        bool holds;
        // Views a braced list whose backing array lives as long as the groups array below, so it
        // must not be kept after the function returns.
        Families admitting;
    };

    // Groups overlap and any one of them is enough: FILTER1_DRIVE sits in the filter group and in
    // the distortion group. An id that no group holds is refused whenever the plan lists families,
    // so a new parameter needs a group here.
    const Group groups[] = {
        { isEnvelopeId (id), { "envelope", "performance" } },
        { id.startsWith ("FILTER1_"), { "filter", "distortion", "experimental" } },
        { startsWithAny (id, { "OSC1_", "OSC2_" }) || id == "SUB_LEVEL" || id == "NOISE_LEVEL",
          { "osc_core", "osc_body", "wavetable", "experimental", "warp" } },
        { containsAny (id, { "WT_", "WARP", "MUTATE" }) || id.startsWith ("FM_"),
          { "wavetable", "osc_core", "osc_body", "modulation", "experimental", "warp" } },
        { containsAny (id, { "UNISON", "SPREAD", "WIDTH" }) || id == "VOICES", { "unison", "width", "osc_body", "osc_core", "performance" } },
        { id.startsWith ("DELAY_"), { "FX_delay" } },
        { id.startsWith ("REVERB_"), { "FX_reverb" } },
        { startsWithAny (id, { "CHORUS_", "PHASER_" }), { "FX_chorus_phaser", "width" } },
        { startsWithAny (id, { "LFO", "MOD" }), { "modulation" } },
        { id.startsWith ("DIST_") || id == "FILTER1_DRIVE", { "distortion", "experimental" } },
        { id == "GLIDE_TIME" || id == "VOICES" || id.startsWith ("ARP_") || isEnvelopeId (id), { "performance" } },
    };

    for (const auto& group : groups)
        if (group.holds && anyFamilyListed (families, group.admitting))
            return true;

    return false;
}
} // namespace

bool isInPrimaryFamilies (const juce::StringArray& families, SoundType soundType, const juce::String& id)
{
    if (families.isEmpty() || id == "VISUALIZATION_MODE")
        return true;

    // These five ids pass even when the list lacks "performance"; other ARP_ ids still need that
    // family.
    if (soundType == SoundType::Arp
        && (id == "ARP_ON" || id == "ARP_MODE" || id == "ARP_OCTAVES" || id == "ARP_RATE_SYNC" || id == "ARP_GATE"))
        return true;

    return groupAdmits (families, id);
}

PlanGatedWriter::PlanGatedWriter (ApprovedWrites& writesToUse, const CandidateRecipe& recipeToUse, const PromptIntent& intentToUse)
    : writes (writesToUse), recipe (recipeToUse), intent (intentToUse), suppression (detectCloseDryIntent (intentToUse))
{
}

bool ownedByFxPlan (const FxPlan& fx, const juce::String& id)
{
    // For delay and reverb every style but "none" claims the ids, even an empty string; the
    // modulation style must match exactly.
    return (fx.delayStyle != "none" && id.startsWith ("DELAY_")) || (fx.reverbStyle != "none" && id.startsWith ("REVERB_"))
           || (fx.modulationStyle == "ensemble" && id.startsWith ("CHORUS_"))
           || (fx.modulationStyle == "phaser" && id.startsWith ("PHASER_"));
}

GatedWrite PlanGatedWriter::write (const juce::String& id, float value)
{
    auto& report = writes.getReport();

    // The suppressor writes its own silencing value, or drops the write; the caller's value never lands.
    if (suppressedByIntent (suppression, id, writes))
        return GatedWrite::skipped;

    if (! planGateBypass)
    {
        const auto& families = recipe.plan.primaryParamFamilies;

        if (! isInPrimaryFamilies (families, intent.soundType, id))
        {
            // Of the skips made here, only this one adds a report line; the ownership skip below
            // is silent.
            report.skippedActions.add (texts::kPlanAuthoritativeSkip + id + " is outside primary families [" + families.joinIntoString (", ") + "].");
            return GatedWrite::skipped;
        }

        if (ownedByFxPlan (recipe.plan.fxPlan, id))
            return GatedWrite::skipped;
    }

    // Counted immediately before the write, so the difference handed to gateOutcome covers this
    // write alone.
    const auto before = report.changeCount();
    const auto accepted = writes.writeApprovedParameter (id, value);
    return gateOutcome (accepted, before, report.changeCount());
}
} // namespace ombrix::intent
