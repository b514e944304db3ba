/*
 * Decides whether the wavetable slots of a compiled state can be played according to a given
 * catalogue view. One passing record goes through oscillator 1 and then 2, and the first failure
 * writes its code there and ends the check. The context builder hands the same kind of view to
 * compilation.
 */
#include "intent/generation/CandidateWavetableCheck.h"

#include "processor/intent/IntentStateTree.h"
#include "processor/wavetables/WavetableCatalogue.h"

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
namespace
{
// A missing parameter gives the fallback; a stored 2.6 reads as 3.
int readRounded (const juce::ValueTree& state, const juce::String& id, int fallback)
{
    const auto value = readParameterFromState (state, id);
    return value.has_value() ? juce::roundToInt (*value) : fallback;
}

bool fail (WavetableSlotCheck& check, const juce::String& message)
{
    check.ok = false;
    check.message = message;
    return false;
}
} // namespace

bool checkOscillatorWavetableSlot (const juce::ValueTree& state, const WavetableDataView* authority, int oscillator,
                                   WavetableSlotCheck& check)
{
    constexpr int wavetableEngine = 1;
    const auto prefix = "OSC" + juce::String (oscillator);

    // A state without an engine type counts as wavetable, so its slot is checked rather than
    // skipped.
    if (readRounded (state, prefix + "_ENGINE_TYPE", wavetableEngine) != wavetableEngine)
        return true;

    if (authority == nullptr)
        return fail (check, "GENESIS_WAVETABLE_CATALOG_AUTHORITY_MISSING:" + prefix);

    // Without a stored table the slot is 1, which must still pass the tests below.
    const auto slot = readRounded (state, prefix + "_WT_TABLE", 1);
    const auto slotText = prefix + ":slot=" + juce::String (slot);

    if (slot <= 0 || ! authority->isUsable (slot))
        return fail (check, "GENESIS_WAVETABLE_SLOT_NOT_ALLOWED:" + slotText);

    const auto* entry = authority->findEntryForSlot (slot);

    // Being allowed is not enough: the slot also needs a catalogue entry that is usable itself.
    if (entry == nullptr || ! WavetableCatalogue::isCatalogEntryUsable (*entry))
        return fail (check, "GENESIS_WAVETABLE_SLOT_UNAVAILABLE:" + slotText);

    return true;
}

WavetableSlotCheck checkCandidateWavetableSlots (const juce::ValueTree& state, const WavetableDataView* authority)
{
    WavetableSlotCheck check;

    if (checkOscillatorWavetableSlot (state, authority, 1, check))
        checkOscillatorWavetableSlot (state, authority, 2, check);

    return check;
}

PatchCompilerContext makeWavetableChoiceContext (std::shared_ptr<const WavetableDataView> authority)
{
    PatchCompilerContext context;
    context.wavetableData = std::move (authority);
    return context;
}
} // namespace ombrix::intent
