/*
 * Shapes one requested value and stores it in the candidate's state tree, leaving a report entry
 * for the outcome. The order is fixed: the id and number are checked, a switch is snapped or a
 * table slot chosen, the perception guard may move the result, then clamping and rounding settle
 * the final number. That number goes into the context's oscillator picture before it is compared
 * with the stored one, so later writes in the same compile meet a context that already reflects
 * it. The id-keyed writers share one catalogue lookup and differ only in how they report an
 * unlisted id.
 */
#include "intent/compiler/ApprovedWriteGate.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/WavetableChoice.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
// Absolute, so a level between 0 and 1 and a cutoff in hertz are held to the same margin. It
// decides both whether the guard moved a value and whether the tree already holds it.
constexpr double kEqualTolerance = 1.0e-6;

const juce::Identifier kTypeParam { "PARAM" };
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kValueProperty { "value" };
// Identifiers are case-sensitive, so this second spelling of the value property has to be tested
// for separately.
const juce::Identifier kUpperValueProperty { "Value" };

/** Nearest whole number, halves to the even one, under the default rounding mode. */
double roundHalfEven (double value) noexcept
{
    // 2.5 becomes 2 and 3.5 becomes 4; std::round would turn 2.5 into 3.
    return std::nearbyint (value);
}

/** 1 or 2 for an oscillator's table slot parameter, else 0. */
int tableSlotOscillator (const juce::String& id) noexcept
{
    if (id == "OSC1_WT_TABLE")
        return 1;

    return id == "OSC2_WT_TABLE" ? 2 : 0;
}

/** The usable slot the gate writes for a requested one: itself, else 1, else the first usable in the band;
    0 when none can be chosen. */
int chooseUsableSlot (const PatchCompilerContext& context, const ApprovedParameterSpec& spec, double requested)
{
    const auto* data = context.wavetableData.get();

    if (data == nullptr || data->usableSlots.empty())
        return 0;

    // The band keeps only whole slots inside the approved range: limits of 0.5 and 7.5 would give
    // 1 to 7, and a request of 2.5 would ask for slot 2.
    const auto r = (int) roundHalfEven (requested);
    const auto low = (int) std::ceil (spec.minimum);
    const auto high = (int) std::floor (spec.maximum);
    const auto inBand = [low, high] (int slot)
    { return slot >= low && slot <= high; };

    // Slot 0 is excluded here because the caller reads 0 as "nothing to write".
    if (inBand (r) && r > 0 && data->isUsable (r))
        return r;

    if (inBand (1) && data->isUsable (1))
        return 1;

    for (const auto slot : data->usableSlots)
        if (inBand (slot))
            return slot >= 1 ? slot : 0;

    return 0;
}

void refuseTableSlot (const juce::String& id, CompileReport& report)
{
    // Both lists drop repeats and the count is taken from the list's size, so refusing the same
    // table parameter twice still counts as one degradation.
    report.degradationReasons.addIfNotAlreadyThere (juce::String (texts::kNoUsableTableSlot) + id.toLowerCase());
    report.substitutePlans.addIfNotAlreadyThere (juce::String (texts::kTableSlotSubstitute) + id.toLowerCase());
    report.degradationCount = report.degradationReasons.size();
    report.addError (juce::String (texts::kTableSlotRefused) + id + "; the write was refused.");
}

void updatePicture (PatchCompilerContext& context, const juce::String& id, double shaped)
{
    const auto value = (float) shaped;

    // Slot and behaviour model are replaced together, so the picture never pairs a new slot with
    // the previous table's model; the model becomes null when none is found.
    if (const auto oscillator = tableSlotOscillator (id); oscillator != 0)
    {
        const auto slot = (int) shaped;
        (oscillator == 1 ? context.osc1TableSlot : context.osc2TableSlot) = slot;
        (oscillator == 1 ? context.osc1Model : context.osc2Model) = findBehaviourModelForSlot (context, slot);
    }
    else if (id == "OSC1_WT_POSITION")
        context.osc1Position = value;
    else if (id == "OSC2_WT_POSITION")
        context.osc2Position = value;
    else if (id == "OSC1_LEVEL")
        context.osc1Level = value;
    else if (id == "OSC2_LEVEL")
        context.osc2Level = value;
    else if (id == "FM_DEPTH_A_B")
        context.fmDepthAB = value;
}

/** After a table slot is written: the root names the slot's table by its stable id, so a restore (which
    picks a table by that id first) plays the written slot. */
void nameWrittenTable (const PatchCompilerContext& context, juce::ValueTree& root, int oscillator, int slot)
{
    const juce::Identifier stableIdProperty (oscillator == 1 ? "OSC1_WT_STABLE_ID" : "OSC2_WT_STABLE_ID");
    const juce::Identifier contentHashProperty (oscillator == 1 ? "OSC1_WT_CONTENT_HASH" : "OSC2_WT_CONTENT_HASH");
    const auto* entry = context.wavetableData != nullptr ? context.wavetableData->findEntryForSlot (slot) : nullptr;

    // Without a stable id for the new slot the old property has to go, or a restore would follow
    // it back to the previous table.
    if (entry != nullptr && entry->stableId.isNotEmpty())
        root.setProperty (stableIdProperty, entry->stableId, nullptr);
    else
        root.removeProperty (stableIdProperty, nullptr);

    root.removeProperty (contentHashProperty, nullptr);
}

// Builds the text that the applied-actions entry and the parameter-changes entry share; an empty
// old value means the parameter had none in the tree.
juce::String changeLine (const juce::String& id, std::optional<double> old, double shaped)
{
    return id + ": " + (old.has_value() ? texts::fixed (*old, 6) : juce::String (texts::kAbsentInSeed)) + texts::kChangeArrow
           + texts::fixed (shaped, 6);
}
} // namespace

//==============================================================================
bool applyApprovedWrites (PatchCompilerContext& context, IndexedStateTree& state, const ApprovedParameterSpec& spec,
                          float value, CompileReport& report)
{
    const auto id = spec.id.trim();

    if (id.isEmpty())
    {
        report.skippedActions.add (texts::kRejectedEmptyEntry);
        return false;
    }

    // A value that is not a number has no place in a range; writing it would silence or break the sound.
    if (! std::isfinite (value))
    {
        report.skippedActions.add (texts::kRejectedNonFinite + id);
        return false;
    }

    double shaped = value;

    // The threshold itself counts as on: 0.5 gives 1 and 0.49 gives 0.
    if (spec.toggle)
        shaped = shaped >= 0.5 ? 1.0 : 0.0;

    const auto oscillator = tableSlotOscillator (id);

    if (oscillator != 0)
    {
        const auto slot = chooseUsableSlot (context, spec, shaped);

        // Refusing at this point leaves both the tree and the oscillator picture as they were.
        if (slot < 1)
        {
            refuseTableSlot (id, report);
            return false;
        }

        shaped = slot;
    }

    // The perception guard's table choice: a clearly better fitting usable table replaces the requested one.
    if (oscillator != 0 && context.wavetableData != nullptr && context.wavetableData->hasModels())
    {
        // The guard gets the same whole-slot band as the first choice, so its replacement is
        // looked for within the approved range too.
        const auto guarded = (double) chooseTableSlot (context, (int) roundHalfEven (shaped), (int) std::ceil (spec.minimum),
                                                       (int) std::floor (spec.maximum));

        if (std::abs (guarded - shaped) > kEqualTolerance)
        {
            context.perceptionGuardAdjusted = true;
            report.appliedActions.add (texts::kPerceptionGuardAdjusted + id + " from " + texts::fixed (shaped, 6) + " to "
                                       + texts::fixed (guarded, 6) + ".");
            shaped = guarded;
        }
    }

    // The perception guard's pull towards a calm position, or down from a harsh level or FM depth.
    if (oscillator == 0)
    {
        // The value began as a float or was snapped to 0 or 1, so this cast loses nothing and a
        // parameter the guard leaves alone does not drift.
        const auto guarded = (double) perceptionGuardValue (context, id, (float) shaped);

        if (std::abs (guarded - shaped) > kEqualTolerance)
        {
            context.perceptionGuardAdjusted = true;
            report.appliedActions.add (texts::kPerceptionGuardAdjusted + id + " from " + texts::fixed (shaped, 6) + " to "
                                       + texts::fixed (guarded, 6) + ".");
            shaped = guarded;
        }
    }

    // Clamping follows the guards so that their results are bounded as well.
    shaped = juce::jlimit ((double) spec.minimum, (double) spec.maximum, shaped);

    // Rounding comes after the clamp and so relies on whole-number limits: with a range of 1 to 8,
    // 9.7 becomes 8 and 2.5 becomes 2.
    if (spec.discrete)
        shaped = roundHalfEven (shaped);

    if (std::abs (shaped) < 5.0e-7)
        shaped = 0.0; // no -0 and no 1e-9 in the tree, so "-> 0.000000" means zero

    // Done ahead of the equality test, so a value the tree already holds still reaches the
    // picture.
    updatePicture (context, id, shaped);

    auto root = state.getTree();

    if (! root.isValid())
    {
        report.skippedActions.add (texts::kUnknownStorage + id);
        return false;
    }

    const auto current = state.read (id);

    // Counts as success for the caller, but returns before a change line is added.
    if (current.has_value() && std::abs ((double) *current - shaped) <= kEqualTolerance)
    {
        report.skippedActions.add (texts::kUnchangedParameter + id + " remained " + texts::fixed (shaped, 6));
        return true;
    }

    juce::String line;

    if (current.has_value())
    {
        // A property on the root takes precedence over a parameter node, so the new value lands
        // where the old one was held and no second copy appears.
        if (const juce::Identifier name (id); root.hasProperty (name))
        {
            root.setProperty (name, shaped, nullptr);
        }
        else
        {
            auto node = state.findNode (id);

            if (! node.isValid())
            {
                report.skippedActions.add (texts::kUnknownStorage + id);
                return false;
            }

            // The upper-case spelling is written only when it is the only one present; otherwise
            // the node would end up with two values that disagree.
            node.setProperty (node.hasProperty (kValueProperty) || ! node.hasProperty (kUpperValueProperty) ? kValueProperty
                                                                                                            : kUpperValueProperty,
                              shaped, nullptr);
        }

        line = changeLine (id, (double) *current, shaped);
        report.appliedActions.add (texts::kSetParameter + line);
    }
    else
    {
        // A node that carries the id but no value gets one: a new node behind it would never be read.
        if (auto holder = state.findNode (id); holder.isValid())
        {
            holder.setProperty (kValueProperty, shaped, nullptr);
        }
        else
        {
            // The node gets its id and value before it is handed to the state, so it is never
            // appended half filled.
            juce::ValueTree node (kTypeParam);
            node.setProperty (kIdProperty, id, nullptr);
            node.setProperty (kValueProperty, shaped, nullptr);
            state.append (node);
        }

        line = changeLine (id, std::nullopt, shaped);
        report.appliedActions.add (texts::kInjectedParameter + line);
    }

    report.parameterChanges.add (line);

    // Reached only after a real write, when the slot in the tree is the one being named.
    if (oscillator != 0)
        nameWrittenTable (context, root, oscillator, (int) shaped);

    return true;
}

const OMBRIX::Wavetable::WavetableBehaviorModel* findBehaviourModelForSlot (const PatchCompilerContext& context, int slot)
{
    const auto* data = context.wavetableData.get();

    // This check also guards the behaviour pointer, which is dereferenced below.
    if (data == nullptr || ! data->hasModels())
        return nullptr;

    // An entry with a stable id settles the answer: if no model carries that id the result is
    // whatever that lookup gives, with no second try by slot.
    if (const auto* entry = data->findEntryForSlot (slot); entry != nullptr && entry->stableId.isNotEmpty())
        return data->behaviour->findByStableId (entry->stableId);

    return data->behaviour->findBySlot (slot);
}

//==============================================================================
template <typename Refuse>
bool ApprovedWrites::write (const juce::String& id, float value, Refuse&& refuse)
{
    // The refuse callback runs only for an id outside the catalogue. Refusals inside the gate
    // report themselves, so no attempt is reported twice.
    if (const auto spec = catalogue.find (id))
        return applyApprovedWrites (context, state, *spec, value, report);

    refuse();
    return false;
}

// Goes to the error list, as the filter core writer does; the other three writers only add a
// skipped action.
bool ApprovedWrites::writeBodyCorrection (const juce::String& id, float value)
{
    return write (id, value, [&]
                  { report.addError (texts::kBodyCorrectionLostAuthority + id + "."); });
}

bool ApprovedWrites::writeSuppressorParameter (const juce::String& id, float value)
{
    return write (id, value, [&]
                  { report.skippedActions.add (texts::kSuppressorSkippedNonApproved + id); });
}

bool ApprovedWrites::writeApprovedParameter (const juce::String& id, float value)
{
    return write (id, value, [&]
                  { report.skippedActions.add (texts::kRejectedNonApproved + id); });
}

bool ApprovedWrites::writeAnalogClassicsParameter (const juce::String& id, float value)
{
    return write (id, value, [&]
                  { report.skippedActions.add (texts::kRejectedNonApprovedAnalog + id); });
}

bool ApprovedWrites::writeFilterCoreParameter (const juce::String& id, float value)
{
    return write (id, value, [&]
                  { report.addError (texts::kFilterCoreRejected + juce::String ("approved parameter missing from catalog: ") + id); });
}
} // namespace ombrix::intent
