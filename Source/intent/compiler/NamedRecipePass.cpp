/*
 * Looks up one table row by the intent's keywords and turns its values into parameter writes. Each
 * apply function stops when the lookup gives null; otherwise it builds a TargetedWriter for that
 * row and sends the values through its write method, which filters them. The helpers in between
 * convert units and drop negative values, which mean unset. Slots, envelope and filter are handled
 * alike for both tables, then each function adds its own table's extras and one report line.
 */
#include "intent/compiler/NamedRecipePass.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/PlanGatedWriter.h"
#include "intent/compiler/Suppressors.h"

namespace ombrix::intent
{
namespace
{
constexpr int kBassType = 0;

/** The recipes' writes: suppression, then the plan's FX ownership, then the approved write gate. */
class TargetedWriter
{
public:
    // The suppression flags are worked out once here, so all writes of a row are judged alike. The
    // writer keeps references to the writes and the recipe, which must outlive it; the intent
    // itself is not kept.
    TargetedWriter (ApprovedWrites& writesToUse, const CandidateRecipe& recipeToUse, const PromptIntent& intent)
        : writes (writesToUse), recipe (recipeToUse), suppression (detectCloseDryIntent (intent))
    {
    }

    GatedWrite write (const juce::String& id, float value)
    {
        if (suppressedByIntent (suppression, id, writes) || ownedByFxPlan (recipe.plan.fxPlan, id))
            return GatedWrite::skipped;

        // The change count is taken on both sides of the write because the gate's answer alone
        // goes into gateOutcome as only one of its inputs; reading it after the write would lose
        // the comparison.
        const auto before = writes.getReport().changeCount();
        const auto accepted = writes.writeApprovedParameter (id, value);
        return gateOutcome (accepted, before, writes.getReport().changeCount());
    }

    /** Writes a value the row sets; an unset one leaves the parameter alone. */
    void writeIfSet (const char* id, float value)
    {
        // Zero is a real target and is written; only a negative value counts as unset.
        if (value >= 0.0f)
            write (id, value);
    }

    void writeSlots (int slot1, int slot2)
    {
        // The requested axis serves as the attempt index, so axis 0 gets the plain-table
        // restriction.
        const auto [first, second] = recipeTableSlots (slot1, slot2, recipe.requestedAxis);
        write ("OSC1_WT_TABLE", (float) first);
        write ("OSC2_WT_TABLE", (float) second);
    }

    /** The filter block in the parameters' units: a bass's cutoff spans 180..4980 Hz, every other 520..6720. */
    void writeFilter (float cutoff, float resonance, float drive, float envAmount, int soundType)
    {
        // The test must come before the scaling, since a negative cutoff would still scale to a
        // number. A bass at 0.4 gets 180 + 1920 = 2100 Hz; any other sound at 0.4 gets 520 + 2480
        // = 3000 Hz.
        if (cutoff >= 0.0f)
            write ("FILTER1_CUTOFF", soundType == kBassType ? 180.0f + 4800.0f * cutoff : 520.0f + 6200.0f * cutoff);

        writeIfSet ("FILTER1_RESONANCE", resonance);
        writeIfSet ("FILTER1_DRIVE", drive);

        // An amount of 0.18 becomes 1152.
        if (envAmount >= 0.0f)
            write ("FILTER1_ENV_AMOUNT", 6400.0f * envAmount);
    }

    void writeEnvelope (float attack, float decay, float sustain, float release)
    {
        writeIfSet ("ATTACK", attack);
        writeIfSet ("DECAY", decay);
        writeIfSet ("SUSTAIN", sustain);
        writeIfSet ("RELEASE", release);
    }

    /** FM from oscillator B, with oscillator 2 back on the root so the ratio stays harmonic. */
    void writeFm (float amount)
    {
        if (amount < 0.0f)
            return;

        // An amount of 0.32 gives 1 + 0.832 = 1.832. The upper limit takes hold just above 0.46,
        // and an amount of 0 still writes a depth of 1, so only a negative amount leaves FM alone.
        write ("FM_DEPTH_A_B", juce::jlimit (0.0f, 2.2f, 1.0f + 2.6f * amount));
        write ("OSC2_FINE", 0.0f);
    }

    void addAppliedLine (const char* prefix, const char* keyword)
    {
        // The line names the chosen row and does not depend on how many of its writes landed.
        writes.getReport().appliedActions.add (prefix + juce::String (keyword) + " (variation " + juce::String (recipe.requestedAxis) + ").");
    }

private:
    ApprovedWrites& writes;
    const CandidateRecipe& recipe;
    CloseDryFlags suppression;
};

bool isLegalFirstAttemptSlot (int slot)
{
    return slot == 1 || slot == 2 || slot == 3 || slot == 5 || slot == 6 || slot == 7;
}

// The returned pointer refers into rows, so the table must outlive it. Table order decides between
// several matching keywords, not their order in the prompt.
template <typename Rows>
const typename Rows::value_type* findRow (const Rows& rows, const PromptIntent& intent)
{
    for (const auto& row : rows)
        if (intent.hasKeyword (row.keyword))
            return &row;

    return nullptr;
}

/** What both tables begin with: the slots, the amplitude envelope and the filter. */
template <typename Row>
void writeSlotsEnvelopeAndFilter (TargetedWriter& w, const Row& row)
{
    w.writeSlots (row.slot1, row.slot2);
    w.writeEnvelope (row.attack, row.decay, row.sustain, row.release);
    w.writeFilter (row.cutoff, row.resonance, row.drive, row.envAmount, row.soundType);
}

// The two parameters are offered separately, so one can be skipped while the other lands.
void writeBothIfSet (TargetedWriter& w, const char* id1, const char* id2, float value)
{
    w.writeIfSet (id1, value);
    w.writeIfSet (id2, value);
}
} // namespace

const ArchetypeRecipe* findArchetypeRecipe (const PromptIntent& intent)
{
    return findRow (archetypeRecipes(), intent);
}

const InstrumentRecipe* findInstrumentRecipe (const PromptIntent& intent)
{
    return findRow (instrumentRecipes(), intent);
}

std::pair<int, int> recipeTableSlots (int slot1, int slot2, int attemptIndex)
{
    // Later attempts return the row's pair unchecked.
    if (attemptIndex != 0)
        return { slot1, slot2 };

    const auto legal1 = isLegalFirstAttemptSlot (slot1), legal2 = isLegalFirstAttemptSlot (slot2);

    // The legal first slot stays and only the second is replaced: 3 and 23 become 3 and 1.
    if (legal1)
        return { slot1, legal2 ? slot2 : 1 };

    // A legal second slot fills both oscillators: 23 and 2 become 2 and 2, while 10 and 14 become
    // 1 and 1.
    return legal2 ? std::pair { slot2, slot2 } : std::pair { 1, 1 };
}

bool applyArchetypeRecipe (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent)
{
    const auto* row = findArchetypeRecipe (intent);

    if (row == nullptr)
        return false;

    TargetedWriter w (writes, recipe, intent);
    writeSlotsEnvelopeAndFilter (w, *row);
    w.writeIfSet ("SUB_LEVEL", row->subLevel);

    // Glide is stored as a fraction of 180, so 0.1 is written as 18.
    if (row->glide >= 0.0f)
        w.write ("GLIDE_TIME", 180.0f * row->glide);

    w.writeFm (row->fmAmount);

    // The voice count marks unset with -1, and 0 is ignored too, hence the test for a positive
    // number.
    if (row->unisonVoices > 0)
    {
        w.write ("OSC1_UNISON_VOICES", (float) row->unisonVoices);
        w.write ("OSC2_UNISON_VOICES", (float) row->unisonVoices);
    }

    writeBothIfSet (w, "OSC1_UNISON_DETUNE", "OSC2_UNISON_DETUNE", row->unisonDetune);
    writeBothIfSet (w, "OSC1_UNISON_SPREAD", "OSC2_UNISON_SPREAD", row->unisonSpread);
    w.writeIfSet ("CHORUS_MIX", row->chorusMix);
    w.writeIfSet ("DELAY_MIX", row->delayMix);
    w.writeIfSet ("REVERB_MIX", row->reverbMix);
    w.writeIfSet ("NOISE_LEVEL", row->noiseLevel);
    w.writeIfSet ("DIST_MIX", row->distMix);

    // An explicit warp mode wins over the formant amount, which is used only when the mode is
    // negative. A row with both, such as neuro_bass, takes this branch; rubber_bass has only the
    // formant amount 0.12 and gets mode 6 at 0.12 below.
    if (row->warpMode >= 0)
    {
        writeBothIfSet (w, "OSC1_WARP_MODE", "OSC2_WARP_MODE", (float) row->warpMode);
        writeBothIfSet (w, "OSC1_WARP_AMOUNT", "OSC2_WARP_AMOUNT", row->warpAmount);
    }
    else if (row->formantWarpAmount >= 0.0f)
    {
        writeBothIfSet (w, "OSC1_WARP_MODE", "OSC2_WARP_MODE", 6.0f);
        writeBothIfSet (w, "OSC1_WARP_AMOUNT", "OSC2_WARP_AMOUNT", row->formantWarpAmount);
    }

    // A row can switch the arpeggiator on but never off: an arp value of 0 leaves the parameter as
    // it was.
    if (row->arp == 1)
        w.write ("ARP_ON", 1.0f);

    w.addAppliedLine (texts::kArchetypeApplied, row->keyword);
    return true;
}

bool applyInstrumentRecipe (ApprovedWrites& writes, const CandidateRecipe& recipe, const PromptIntent& intent)
{
    const auto* row = findInstrumentRecipe (intent);

    if (row == nullptr)
        return false;

    TargetedWriter w (writes, recipe, intent);
    writeSlotsEnvelopeAndFilter (w, *row);
    // Instrument rows have no warp columns, so the amounts are zeroed for each of them; otherwise
    // a warp set earlier would colour the instrument. The warp modes are not touched, and neither
    // are sub level, glide and unison.
    w.write ("OSC1_WARP_AMOUNT", 0.0f);
    w.write ("OSC2_WARP_AMOUNT", 0.0f);
    w.writeIfSet ("CHORUS_MIX", row->chorusMix);
    w.writeIfSet ("REVERB_MIX", row->reverbMix);
    w.writeIfSet ("DELAY_MIX", row->delayMix);
    w.writeFm (row->fmAmount);

    w.addAppliedLine (texts::kInstrumentApplied, row->keyword);
    return true;
}
} // namespace ombrix::intent
