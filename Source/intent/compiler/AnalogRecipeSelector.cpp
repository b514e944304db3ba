/*
 * Tests the prompt for five groups of cues, then walks a fixed ladder of rules in which the first
 * match returns. Acid, juno and pulse cues are settled first; the sound type decides most of what
 * is left, and the last steps treat transform candidates and new patches differently. Order
 * carries the meaning, so moving a rule changes which recipe wins.
 */
#include "intent/compiler/AnalogRecipeSelector.h"

#include "intent/compiler/PromptCueTests.h"

namespace ombrix::intent
{
namespace
{
AnalogRecipeChoice choice (AnalogRecipeKind kind, const char* id, const char* family)
{
    return { kind, id, family };
}
} // namespace

AnalogRecipeChoice selectAnalogRecipe (const PromptIntent& intent, bool transformLane)
{
    const auto analogCue = promptHasAnyWord (intent, { "analog", "classic", "virtual analog", "warm analog", "detuned analog" });
    const auto acidCue = promptHasAnyWord (intent, { "acid", "303", "tb303" });
    const auto pulseCue = promptHasAnyWord (intent, { "pwm", "pulse width", "square lead" });
    const auto junoCue = promptHasWord (intent, "juno");
    const auto sawLeadCue = promptHasWord (intent, "saw lead");
    const auto type = intent.soundType;

    if (! (analogCue || acidCue || pulseCue || junoCue || sawLeadCue) || (type == SoundType::Arp && ! transformLane))
        return {};

    if (acidCue)
    {
        // The words "acid lead" give the lead even when the sound type is Bass.
        if (type == SoundType::Lead || promptHasWord (intent, "acid lead"))
            return choice (AnalogRecipeKind::acidLead, "acid_lead_va", "acid_lead");

        return choice (AnalogRecipeKind::acidBass, "acid_bass_va", "acid_bass");
    }

    if (junoCue)
        return choice (AnalogRecipeKind::junoPad, "juno_pad_va", "juno_pad");

    if (pulseCue)
    {
        // The cue "square lead" still gives the pad when the sound type is Pad.
        if (type != SoundType::Pad && ! promptHasWord (intent, "pad"))
            return choice (AnalogRecipeKind::pwmLead, "pwm_lead_va", "pwm_lead");

        return choice (AnalogRecipeKind::pwmPad, "pwm_pad_va", "pwm_pad");
    }

    // Only analog and saw lead cues get this far, so a Bass type with "saw lead" becomes the mono
    // bass.
    if (type == SoundType::Bass)
        return choice (AnalogRecipeKind::monoAnalogBass, "mono_analog_bass_va", "mono_analog_bass");

    if (type == SoundType::Keys)
        return choice (AnalogRecipeKind::warmAnalogKeys, "warm_analog_keys_va", "warm_analog_keys");

    if (type == SoundType::Pad)
        return choice (AnalogRecipeKind::junoPad, "juno_style_analog_pad_va", "juno_pad");

    if (type == SoundType::Lead || sawLeadCue)
    {
        if (promptHasWord (intent, "detuned analog"))
            return choice (AnalogRecipeKind::detunedDualSaw, "detuned_dual_saw_va", "detuned_dual_saw");

        return choice (AnalogRecipeKind::classicSawLead, "classic_saw_lead_va", "classic_saw_lead");
    }

    if (transformLane)
        return choice (AnalogRecipeKind::classicSawLead, "analogize_current_va", "classic_saw_lead");

    // Reached only for a new patch that no sound-type rule took: these words ask for something
    // other than a lead, so the saw lead fallback is withheld.
    if (promptHasAnyWord (intent, { "arp", "texture", "drone", "riser", "fx" }))
        return {};

    return choice (AnalogRecipeKind::classicSawLead, "classic_saw_lead_va", "classic_saw_lead");
}
} // namespace ombrix::intent
