/*
 * Turns a prompt that names an analog classic into parameter writes on the candidate's state tree.
 * applyAnalogClassics asks the selector for a recipe, derives the variation, resets the engines
 * and then takes one of two paths: a short targeted list for a transform candidate, or the full
 * voice, unison and effects tables for a new patch. Both paths go through one AnalogWriter, so
 * suppression and the gate see each write. The tree is read back after the last write, because any
 * of them may have been skipped or refused.
 */
#include "intent/compiler/AnalogClassicsPass.h"

#include "intent/compiler/AnalogRecipeTables.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/GatedWrite.h"
#include "intent/compiler/Suppressors.h"

#include <algorithm>

namespace ombrix::intent
{
namespace
{
/** The pass's writes: the prompt's suppression first, then the approved write gate. */
class AnalogWriter
{
public:
    AnalogWriter (ApprovedWrites& writesToUse, const PromptIntent& intent)
        : writes (writesToUse), suppression (detectCloseDryIntent (intent))
    {
    }

    GatedWrite write (const juce::String& id, float value)
    {
        if (suppressedByIntent (suppression, id, writes))
            return GatedWrite::skipped;

        // The change count is taken on both sides of the call, so gateOutcome can weigh acceptance
        // together with whether the report recorded a change.
        const auto before = writes.getReport().changeCount();
        const auto accepted = writes.writeAnalogClassicsParameter (id, value);
        return gateOutcome (accepted, before, writes.getReport().changeCount());
    }

    /** The larger of the value and the one the patch holds (0 when absent). */
    GatedWrite writeAtLeast (const juce::String& id, float value)
    {
        // With a target of 0.58, a patch at 0.7 offers 0.7 again and one at 0.4 is raised to 0.58.
        // An absent id counts as 0, so a negative target would become 0; the table entries that
        // come here are positive.
        return write (id, std::max (value, writes.getState().read (id).value_or (0.0f)));
    }

    // Voice counts come separately; the other oscillator 2 values are reduced copies of oscillator
    // 1's, so a detune of 0.055 gives 0.0451.
    void writeUnison (float voices1, float voices2, float detune, float spread, float drift, float blend, float phase)
    {
        write ("OSC1_UNISON_VOICES", voices1);
        write ("OSC2_UNISON_VOICES", voices2);
        write ("OSC1_UNISON_DETUNE", detune);
        write ("OSC2_UNISON_DETUNE", detune * 0.82f);
        write ("OSC1_UNISON_SPREAD", spread);
        write ("OSC2_UNISON_SPREAD", spread * 0.88f);
        write ("OSC1_UNISON_DRIFT", drift);
        write ("OSC2_UNISON_DRIFT", drift * 0.86f);
        write ("OSC1_UNISON_BLEND", blend);
        write ("OSC2_UNISON_BLEND", blend * 0.9f);
        write ("OSC1_UNISON_PHASE_RAND", phase);
        write ("OSC2_UNISON_PHASE_RAND", phase * 0.88f);
    }

    /** Chorus (rate and depth only when it sounds), sends, distortion and filter drive; a clean prompt keeps
        a trace of the drives. */
    void writeFxBundle (const std::array<float, 8>& fx, bool clean)
    {
        const auto [chorusMix, chorusRate, chorusDepth, reverbMix, delayMix, distDrive, distMix, filterDrive] = fx;
        write ("CHORUS_MIX", chorusMix);

        // The rate and depth rows hold not-written marks for the mono bass and acid recipes, whose
        // chorus mix is 0. No isWritten test follows, so this condition keeps the marks out of the
        // tree.
        if (chorusMix > 0.0f)
        {
            write ("CHORUS_RATE", chorusRate);
            write ("CHORUS_DEPTH", chorusDepth);
        }

        write ("REVERB_MIX", reverbMix);
        write ("DELAY_MIX", delayMix);
        write ("DIST_ALGO", 1.0f);
        // A clean classic saw lead in variation 0 gets drive 2.5 * 0.35 = 0.875 and mix 0.06 * 0.3
        // = 0.018.
        write ("DIST_DRIVE", clean ? distDrive * 0.35f : distDrive);
        write ("DIST_MIX", clean ? distMix * 0.3f : distMix);
        write ("FILTER1_DRIVE", clean ? filterDrive * 0.45f : filterDrive);
    }

    IndexedStateTree& getState() noexcept { return writes.getState(); }

private:
    ApprovedWrites& writes;
    CloseDryFlags suppression;
};

// The leads that "mono" cuts to one voice. They are also the kinds with real cells in the mono
// glide row, so a kind added here needs one there too.
bool isLeadWithVoices (AnalogRecipeKind kind)
{
    return kind == AnalogRecipeKind::classicSawLead || kind == AnalogRecipeKind::pwmLead || kind == AnalogRecipeKind::detunedDualSaw;
}

bool isAcid (AnalogRecipeKind kind)
{
    return kind == AnalogRecipeKind::acidBass || kind == AnalogRecipeKind::acidLead;
}

// Runs before either path. The recipe tables hold none of these ids, so the later read-back judges
// what these writes achieved.
void writeEngineReset (AnalogWriter& w)
{
    for (const auto* id : { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE", "OSC1_WARP_MODE", "OSC2_WARP_MODE", "OSC1_WARP_AMOUNT",
                            "OSC2_WARP_AMOUNT", "OSC1_MUTATE_AMOUNT", "OSC2_MUTATE_AMOUNT", "FM_DEPTH_A_B" })
        w.write (id, 0.0f);

    w.write ("VISUALIZATION_MODE", 3.0f);
}

// Cells are used without an isWritten test, so the targeted lists must hold real values for all
// four variations, and v must be 0 to 3.
void writeTargeted (AnalogWriter& w, AnalogRecipeKind kind, int v)
{
    for (const auto& entry : analogTargetedWrites (kind))
    {
        const auto value = entry.values[(size_t) v];

        if (entry.atLeast)
            w.writeAtLeast (entry.id, value);
        else
            w.write (entry.id, value);
    }
}

void writeFull (AnalogWriter& w, AnalogRecipeKind kind, int v, const CandidateRecipe& recipe, const PromptIntent& intent)
{
    const auto clean = intent.hasKeyword ("clean") || promptHasWord (intent, "clean");
    const auto mono = promptHasWord (intent, "mono") && isLeadWithVoices (kind);
    const auto& fxPlan = recipe.plan.fxPlan;
    const auto delayCue = fxPlan.delayStyle != "none" || promptHasAnyWord (intent, { "delay", "echo" });
    const auto reverbCue = fxPlan.reverbStyle != "none" || promptHasWord (intent, "reverb");

    for (const auto& row : analogVoiceRows())
    {
        auto value = row.value (kind, v);
        const juce::String id (row.id);

        // For a mono classic saw lead in variation 2, 6 voices become 1 and a glide of 0 becomes
        // 28.
        if (mono && id == "VOICES")
            value = 1.0f;
        else if (mono && id == "GLIDE_TIME")
            value = analogMonoGlideRow().value (kind, v);

        if (isWritten (value))
            w.write (id, value);
    }

    // Filled and passed on by position: the row order must match writeUnison's parameters, and the
    // row count this array's size.
    std::array<float, 7> unison {};
    std::transform (analogUnisonRows().begin(), analogUnisonRows().end(), unison.begin(), [&] (const AnalogRow& row)
                    { return row.value (kind, v); });
    w.writeUnison (unison[0], unison[1], unison[2], unison[3], unison[4], unison[5], unison[6]);

    std::array<float, 8> fx {};
    std::transform (analogFxRows().begin(), analogFxRows().end(), fx.begin(), [&] (const AnalogRow& row)
                    { return row.value (kind, v); });

    // Index 3 is the reverb mix, index 4 the delay mix. A cued classic saw lead goes from 0 to
    // 0.05 in variation 0; the PWM pad has no cue value and keeps its 0.1.
    if (const auto reverb = analogReverbCueRow().value (kind, v); reverbCue && isWritten (reverb))
        fx[3] = reverb;

    if (const auto delay = analogDelayCueRow().value (kind, v); delayCue && isWritten (delay))
        fx[4] = delay;

    w.writeFxBundle (fx, clean);

    // Has to follow writeFxBundle, which writes 1 to the same id.
    if (isAcid (kind))
        w.write ("DIST_ALGO", 2.0f);
}

/** An id's value in the tree as a whole number, or "absent". */
juce::String wholeValueText (IndexedStateTree& state, const char* id)
{
    const auto value = state.read (id);
    return value.has_value() ? juce::String ((int) std::nearbyint (*value)) : juce::String ("absent");
}

// An absent parameter does not count as zero, so it makes the report say that the analog engine is
// not used or that warp is on.
bool holdsZero (IndexedStateTree& state, const char* id)
{
    const auto value = state.read (id);
    return value.has_value() && std::abs (*value) < 1.0e-6f;
}
} // namespace

int analogVariation (int attemptIndex) noexcept
{
    // A C++ remainder keeps the sign (-3 % 4 is -3), which would index before a cell's start; 5
    // gives 1.
    return attemptIndex >= 0 ? attemptIndex % 4 : 0;
}

bool applyAnalogClassics (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent)
{
    const auto choice = selectAnalogRecipe (intent, recipe.transformLane);

    if (choice.kind == AnalogRecipeKind::none)
        return false;

    const auto v = analogVariation (recipe.requestedAxis);
    AnalogWriter w (writes, intent);
    writeEngineReset (w);

    if (recipe.transformLane)
        writeTargeted (w, choice.kind, v);
    else
        writeFull (w, choice.kind, v, recipe, intent);

    // What the tree holds now, whatever each write did.
    auto& state = w.getState();
    const auto engineUsed = holdsZero (state, "OSC1_ENGINE_TYPE") && holdsZero (state, "OSC2_ENGINE_TYPE");
    const auto warpOff = holdsZero (state, "OSC1_WARP_MODE") && holdsZero (state, "OSC2_WARP_MODE")
                         && holdsZero (state, "OSC1_WARP_AMOUNT") && holdsZero (state, "OSC2_WARP_AMOUNT");

    auto& report = writes.getReport();
    report.appliedActions.add (juce::String (texts::kAnalogClassicsApplied) + "analogEngineUsed=" + (engineUsed ? "true" : "false")
                               + "; analogRecipeId=" + choice.recipeId + "; analogRecipeFamily=" + choice.recipeFamily
                               + "; osc1EngineType=" + wholeValueText (state, "OSC1_ENGINE_TYPE")
                               + "; osc2EngineType=" + wholeValueText (state, "OSC2_ENGINE_TYPE") + "; staticWarp=" + (warpOff ? "off" : "on")
                               + (recipe.transformLane ? "; transform=targeted" : "") + "; variation=" + juce::String (v + 1) + "/4.");

    if (engineUsed)
        report.appliedCapabilities.addIfNotAlreadyThere (texts::kVirtualAnalogCapability);

    return true;
}
} // namespace ombrix::intent
