/*
    The processor's oscillator tables: the slot table that maps table slots
    to their loaded sets (WavetableSlotTable), the hand-over of each
    oscillator's current table to every voice, and the installation of a new
    Forge table. Everything here runs on the message thread except
    wavetableSlotFlag, which any thread may call, and findPreviewTable, which
    the audio thread calls for the oscillator previews.

    Every change of the slot table holds the oscillator-table lock as well as
    the table's own spin lock, and the Forge and mutated tables change only
    under the oscillator-table lock. So getWavetableForSlot needs only the
    short spin lock, and the preview, holding the oscillator-table lock, may
    read a set through a raw pointer: no owner can let go of it meanwhile,
    and the preview never holds the last reference to a set, so it never
    frees one.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ParameterSnapshot.h"

#include <cmath>

namespace
{
constexpr int kNumTableOscillators = 2;

const char* const kSelectedTableIds[kNumTableOscillators] = { "OSC1_WT_TABLE", "OSC2_WT_TABLE" };
const char* const kForgeModeParameterIds[kNumTableOscillators] = { "osc1_forge_mode", "osc2_forge_mode" };

// Each oscillator owns two Forge tables; the first is the one it plays.
constexpr size_t kForgeTablesPerOscillator = 2;
} // namespace

void TarnwickAudioProcessor::refreshSlotTables()
{
    const juce::ScopedLock tablesLock (oscillatorTableLock);
    slotTable.publishTableList();
}

void TarnwickAudioProcessor::publishBuiltInTable (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= OMBRIX::kNumBuiltInWavetables)
        return;

    const auto bit = std::uint64_t (1) << slotIndex;

    if ((publishedBuiltInTables.load (std::memory_order_acquire) & bit) != 0)
        return;

    // The build (the process's first use of the table) runs before the lock is
    // taken, so the audio thread's previews never miss the lock for it.
    auto table = builtInTables->get (slotIndex);

    const juce::ScopedLock sl (oscillatorTableLock);

    if ((publishedBuiltInTables.load (std::memory_order_relaxed) & bit) == 0)
    {
        slotTable.publishTableListEntry (slotIndex, std::move (table));
        publishedBuiltInTables.fetch_or (bit, std::memory_order_release);
    }
}

std::shared_ptr<WavetableSet> TarnwickAudioProcessor::getWavetableForSlot (int slotIndex)
{
    publishBuiltInTable (slotIndex);
    return slotTable.get (slotIndex);
}

bool TarnwickAudioProcessor::wavetableSlotFlag (int slot)
{
    publishBuiltInTable (slot);
    const juce::ScopedLock sl (oscillatorTableLock);
    return slotTable.isFactoryEntry (slot);
}

const WavetableSet* TarnwickAudioProcessor::findPreviewTable (size_t oscillatorIndex) const noexcept
{
    const auto o = oscillatorIndex;

    // Forge mode without a Forge table shows nothing rather than another table.
    if (forgeModeValue[o]->load (std::memory_order_relaxed) > 0.5f)
        return forgeTables[o * kForgeTablesPerOscillator].get();

    if (mutatedTableActive[o].load() && mutatedTables[o] != nullptr)
        return mutatedTables[o].get();

    const auto slot = ParameterSnapshot::toInt (selectedTableValue[o]->load (std::memory_order_relaxed));
    const auto* entry = slotTable.find (slot - 1);
    return entry != nullptr ? entry->get() : nullptr;
}

int TarnwickAudioProcessor::selectedSlotIndex (size_t oscillatorIndex) const
{
    const auto selected = readParameter (kSelectedTableIds[oscillatorIndex]);
    const auto slot = std::isfinite (selected) ? (int) std::lround (selected) : 1;
    return juce::jmax (0, slot - 1);
}

void TarnwickAudioProcessor::applyOscillatorTablesToVoices()
{
    // A built-in table selected for the first time is built here, on the
    // message thread, before any voice is given it: a note never plays the
    // fallback in its place, and the audio thread never waits for a build.
    for (size_t o = 0; o < (size_t) kNumTableOscillators; ++o)
        if (readParameter (kForgeModeParameterIds[o]) <= 0.5f && ! (mutatedTableActive[o].load() && mutatedTables[o] != nullptr))
            publishBuiltInTable (selectedSlotIndex (o));

    const juce::ScopedLock sl (oscillatorTableLock);

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        const auto o = (size_t) (oscillator - 1);
        const auto forgeMode = readParameter (kForgeModeParameterIds[o]) > 0.5f;
        const auto fluxOn = dnaFluxActive[o].load() && dnaFluxTables[o] != nullptr;
        const auto flux = fluxOn ? dnaFluxTables[o] : std::shared_ptr<WavetableSet>();

        std::shared_ptr<WavetableSet> table;

        if (forgeMode)
        {
            table = forgeTables[o * kForgeTablesPerOscillator];

            if (table == nullptr)
                table = getWavetableForSlot (0);
        }
        else if (mutatedTableActive[o].load() && mutatedTables[o] != nullptr)
        {
            table = mutatedTables[o];
        }
        else
        {
            table = getWavetableForSlot (selectedSlotIndex (o));
        }

        for (auto* voice : synthVoices)
        {
            // The other engine keeps the table it had, so switching Forge
            // mode back finds it unchanged.
            if (forgeMode)
                voice->setForgeWavetable (oscillator, table);
            else
                voice->setOscillatorWavetable (oscillator, table);

            voice->setDnaFluxWavetable (oscillator, flux);
        }
    }
}

void TarnwickAudioProcessor::installLiveForgeWavetables (std::shared_ptr<WavetableSet> table, int target)
{
    if (target < 1 || target > 3)
        return;

    const juce::ScopedLock sl (oscillatorTableLock);

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        if ((target & oscillator) == 0)
            continue;

        forgeTables[(size_t) (oscillator - 1) * kForgeTablesPerOscillator] = table;

        for (auto* voice : synthVoices)
            voice->setForgeWavetable (oscillator, table);
    }
}
