/*
 * Turns the intent's words and descriptor values into parameter writes for a new patch.
 * applyPromptDescriptorPass derives the values once and passes the same set to each step, and the
 * steps share one PlanGatedWriter with its candidate tree and report. Their order matters: writeFm
 * must follow writeOscillatorLayer because it may replace the OSC2_FINE value written there. Many
 * choices are ordered rules, so the position of a rule decides the outcome when a prompt matches
 * several.
 */
#include "intent/compiler/DescriptorPass.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/DescriptorValues.h"
#include "intent/compiler/GrammarOverlay.h"
#include "intent/compiler/ModSlotPlacement.h"
#include "intent/compiler/VoicingTables.h"

namespace ombrix::intent
{
namespace
{
bool holdsAny (const PromptIntent& intent, std::initializer_list<const char*> words)
{
    for (const auto* word : words)
        if (intent.hasKeyword (word))
            return true;

    return false;
}

bool isWideBodyType (SoundType type)
{
    return type == SoundType::Pad || type == SoundType::Keys || type == SoundType::Drone || type == SoundType::Texture;
}

// The bounds are tied to the enum's numeric values: a sound type numbered above 10 draws the
// no-mapping warning at the end of the pass until the bound is raised.
bool isKnownType (SoundType type)
{
    const auto code = (int) type;
    return code >= 0 && code <= 10;
}

void reportSummary (PlanGatedWriter& writer, const DescriptorValues& d)
{
    const auto& recipe = writer.getRecipe();
    const auto& intent = writer.getIntent();
    auto& report = writer.getReport();

    if (recipe.routingNote.isNotEmpty())
        report.warnings.add (recipe.routingNote);

    report.appliedActions.add (texts::kPromptSummary + intent.redactedPrompt);
    report.appliedActions.add (texts::kDetectedSoundType + soundTypeName (intent.soundType) + "; recipe class: " + soundTypeName (d.type)
                               + "; variation: " + recipe.variationName);

    if (! intent.descriptors.isEmpty())
        report.appliedActions.add (texts::kDetectedDescriptors + intent.descriptors.joinIntoString (", "));
}

void writeOscillatorLayer (PlanGatedWriter& w, const DescriptorValues& d)
{
    const auto unit = [] (float value)
    { return juce::jlimit (0.0f, 1.0f, value); };

    w.write ("OSC2_LEVEL", unit (0.55f + 0.35f * d.width));
    w.write ("OSC2_WT_POSITION", unit (0.25f + 0.45f * d.brightness + 0.12f * d.motion));
    w.write ("OSC2_WARP_AMOUNT", juce::jlimit (-1.0f, 1.0f, 0.1f * d.metallic + 0.18f * d.formant));
    w.write ("OSC2_MUTATE_AMOUNT", unit (0.16f * d.metallic + 0.16f * d.motion));
    w.write ("OSC2_UNISON_VOICES", roundHalfAwayFromZero (juce::jlimit (1.0f, 16.0f, 1.0f + 6.0f * d.width)));
    w.write ("OSC2_UNISON_DETUNE", unit (0.1f + 0.2f * d.width));
    w.write ("OSC2_UNISON_SPREAD", unit (0.4f + 0.45f * d.width));
    w.write ("OSC2_FINE", juce::jlimit (-100.0f, 100.0f, 7.0f + 12.0f * d.width));

    // Only Bass gets a semitone write here, and writeFm writes its zero for the other types alone,
    // so the octave drop survives a high FM depth.
    if (d.type == SoundType::Bass)
        w.write ("OSC2_SEMITONE", -12.0f);

    // bassEnergy is clamped before it is scaled, so 1.5 gives the same as 1.0: 0.7 for Bass and
    // 0.3 for the other types.
    w.write ("SUB_LEVEL", unit (unit (d.bassEnergy) * (d.type == SoundType::Bass ? 0.7f : 0.3f)));
    w.write ("NOISE_LEVEL", unit (d.noisiness) * 0.35f);
    w.write ("CHORUS_MIX", unit (d.width * (isWideBodyType (d.type) ? 0.5f : 0.22f)));
    w.write ("CHORUS_RATE", juce::jlimit (0.01f, 20.0f, 0.3f + 1.2f * d.motion));
    w.write ("CHORUS_DEPTH", unit (0.3f + 0.3f * d.width));
}

void writeFm (PlanGatedWriter& w, const DescriptorValues& d)
{
    const auto depth = descriptorFmDepth (w.getIntent(), d.metallic, d.digital, d.aggression);
    w.write ("FM_DEPTH_A_B", depth);

    // Above 0.4 the fine offset of 7 + 12 * width is taken back to zero, so that the two
    // oscillators stay in tune under strong modulation. A prompt that asks for FM without also
    // reducing it lands here each time, as its depth starts at 1.3.
    if (depth > 0.4f)
    {
        w.write ("OSC2_FINE", 0.0f);

        if (d.type != SoundType::Bass)
            w.write ("OSC2_SEMITONE", 0.0f);
    }
}

void writeModes (PlanGatedWriter& w, const DescriptorValues& d)
{
    const auto& intent = w.getIntent();

    // The first match wins: metallic 0.5 with formant 0.9 gives 4, and the vowel and formant words
    // count only when the first test fails.
    auto warp = 1.0f; // Bend +/-
    if (d.metallic > 0.4f || intent.hasKeyword ("hitech") || d.aggression > 0.6f)
        warp = 4.0f; // FM
    else if (d.formant > 0.3f || holdsAny (intent, { "vowel", "formant" }))
        warp = 6.0f; // Formant Shift

    w.write ("OSC1_WARP_MODE", warp);
    w.write ("OSC2_WARP_MODE", warp);

    // Later rules win.
    auto unison = 0.0f; // Classic
    if (isWideBodyType (d.type))
        unison = 2.0f; // Diffused
    else if (d.type == SoundType::Lead || d.type == SoundType::Arp)
        unison = d.width > 0.5f ? 1.0f : 0.0f; // Hyper or Classic

    // For example, a Pad starts at 2, width 0.9 makes it 3, the word deep 5 and chordal 6. The
    // width test is an else, so chaotic or organic keeps 4 however wide the sound is.
    if (holdsAny (intent, { "chaotic", "organic" }))
        unison = 4.0f; // Chaos
    else if (d.width > 0.78f)
        unison = 3.0f; // Binaural

    if (holdsAny (intent, { "deep", "thick" }))
        unison = 5.0f; // Shadow

    if (intent.polyphony == Polyphony::Chordal || intent.hasKeyword ("chordal"))
        unison = 6.0f; // Fifth

    w.write ("OSC1_UNISON_MODE", unison);
    w.write ("OSC2_UNISON_MODE", unison);
    w.write ("VISUALIZATION_MODE", 3.0f);
}

/** The MOD30 route only when the prompt names a simple LFO-to-cutoff; otherwise the modulation is the plan's. */
void writeReservedCutoffRoute (PlanGatedWriter& w, const DescriptorValues& d)
{
    const auto& intent = w.getIntent();
    auto& report = w.getReport();
    const auto explicitRequest = textContainsAny (intent.redactedPrompt.toLowerCase(),
                                                  { "lfo to cutoff", "lfo-to-cutoff", "lfo cutoff", "cutoff lfo", "simple cutoff lfo" });
    const auto wobble = holdsAny (intent, { "wobble", "wobbling", "dubstep", "stutter" });

    if (! explicitRequest)
    {
        // The skip is reported only when there is motion or a wobble word and the plan brings no
        // routes of its own; otherwise the step leaves without a line.
        if ((d.motion > 0.08f || wobble) && w.getRecipe().plan.modPlan.routes.isEmpty())
            report.skippedActions.add (texts::kMod30FallbackSuppressed);

        return;
    }

    // The bypass stays on for the LFO writes and the route placement. The old value is saved and
    // put back, and no return may come between, or the voicing and overlay writes that follow
    // would run with the bypass still set.
    const auto previousBypass = w.planGateBypass;
    w.planGateBypass = true;
    w.write ("LFO1_SHAPE", 0.0f);

    auto depth = 0.65f;

    if (wobble)
    {
        w.write ("LFO1_SYNC", 1.0f);
        w.write ("LFO1_BIPOLAR", 1.0f);
        w.write ("LFO1_RATE_SYNC", 9.0f);
    }
    else
    {
        w.write ("LFO1_SYNC", 0.0f);
        w.write ("LFO1_BIPOLAR", 1.0f);
        // Motion 0.5 gives rate 1.3 and depth 0.365; at motion 1 the depth sum of 0.59 is cut to
        // 0.55. The wobble branch keeps 0.65.
        w.write ("LFO1_RATE", juce::jlimit (0.05f, 8.0f, 0.3f + 2.0f * d.motion));
        depth = juce::jlimit (0.05f, 0.55f, 0.14f + 0.45f * d.motion);
    }

    const auto placed = placeGenesisModRoute (
        w, { 30, 30, 32, 1.0f, 8.0f, depth, "explicit_simple_lfo_to_cutoff_reserved_fallback", "reserved MOD30-32" });
    w.planGateBypass = previousBypass;

    // Claimed only when the route is in the tree; a failed placement has already left its own line.
    if (placed)
        report.appliedActions.add (texts::kMod30FallbackUsed);
    else
        report.skippedActions.add (texts::kMod30FallbackNotPlaced);
}
} // namespace

// Word rules come before the sound type rules and the first hit returns, so a Pad with both glass
// and bell gets 15, not 17, whatever its targets.
int factoryTableSlot (const PromptIntent& intent)
{
    const auto has = [&intent] (std::initializer_list<const char*> words)
    { return holdsAny (intent, words); };
    const auto& t = intent.targets;

    if (has ({ "bell", "clang" }))
        return 15;
    if (has ({ "choir", "vocal", "vox" }))
        return 16;
    if (has ({ "formant", "vowel", "nasal" }))
        return 10;
    if (has ({ "glass", "glassy", "crystal", "crystalline" }))
        return 17;
    if (has ({ "glitch", "stutter", "granular" }))
        return 13;
    if (has ({ "void", "alien", "scramble", "horror" }))
        return 34;
    if (has ({ "chaos", "chaotic" }))
        return 24;

    const auto acid = intent.hasKeyword ("acid");

    switch (intent.soundType)
    {
        case SoundType::Bass:
            if (acid)
                return 7;
            return t.aggression > 0.45f || t.metallic > 0.35f ? 10 : 6;
        case SoundType::Lead:
            if (acid)
                return 7;
            // The order ranks the targets: metallic 0.4 with width 0.9 gives 14, and digital is
            // looked at only when both tests fail.
            if (t.metallic > 0.35f)
                return 14;
            if (t.width > 0.6f)
                return 23;
            return t.digital > 0.4f ? 3 : 9;
        case SoundType::Pad:
        case SoundType::Drone:
            if (t.digital > 0.45f || t.metallic > 0.3f)
                return 17;
            return t.warmth > 0.55f ? 5 : 2;
        case SoundType::Pluck:
        case SoundType::Keys:
            if (t.metallic > 0.3f)
                return 15;
            return t.digital > 0.4f ? 3 : 5;
        case SoundType::Arp:
            if (acid)
                return 7;
            return t.digital > 0.4f ? 3 : 2;
        case SoundType::Fx:
        case SoundType::Riser:
            if (intent.hasKeyword ("laser"))
                return 3;
            return ! has ({ "hitech", "zap" }) ? 34 : 3;
        case SoundType::Texture:
            return 19;
        case SoundType::Stab:
            return t.digital > 0.4f ? 3 : 5;
    }

    // Reached only by a type with no case above, so an unlisted sound type still gets a table.
    return 2;
}

float descriptorFmDepth (const PromptIntent& intent, float metallic, float digital, float aggression)
{
    const auto blocked = promptReducesWord (intent, "fm") || promptReducesWord (intent, "metallic");
    const auto asked = ! blocked && holdsAny (intent, { "fm", "operator", "dx", "dx7", "bell", "clang" });
    // core is held to 0..1, so an unblocked request gives 1.3 to 2.3 and a prompt without one at
    // most 1.7. With metallic 0.2, digital 0.2 and aggression 0, core is 0.36: the depth is 0.612,
    // or 1.66 when asked. Reducing either fm or metallic gives 0 even if the prompt says bell.
    const auto core = juce::jlimit (0.0f, 1.0f, 1.3f * metallic + 0.5f * digital + 0.2f * aggression);
    const auto scaled = blocked ? 0.0f : core * 1.7f;
    const auto depth = asked && core + 1.3f > scaled ? core + 1.3f : scaled;
    return juce::jlimit (0.0f, 2.6f, depth);
}

void applyPromptDescriptorPass (PlanGatedWriter& writer)
{
    const auto d = deriveDescriptorValues (writer.getRecipe(), writer.getIntent());
    reportSummary (writer, d);

    const auto slot = (float) factoryTableSlot (writer.getIntent());
    writer.write ("OSC1_WT_TABLE", slot);
    writer.write ("OSC2_WT_TABLE", slot);

    writeOscillatorLayer (writer, d);
    writeFm (writer, d);
    writeModes (writer, d);
    writeReservedCutoffRoute (writer, d);
    writeVoicing (writer, d);
    applyGrammarOverlay (writer, d);

    if (! isKnownType (writer.getIntent().soundType))
        writer.getReport().warnings.add (texts::kNoAudibleMapping + soundTypeName (writer.getIntent().soundType)
                                         + "; candidate kept as cloned seed.");
}
} // namespace ombrix::intent
