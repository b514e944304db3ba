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
#include "engine/wavetable/WavetableSet.h"
#include "processor/ParameterSnapshot.h"

#include <cmath>
#include <utility>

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

bool TarnwickAudioProcessor::wavetableSlotFlag (int slot) const
{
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

void TarnwickAudioProcessor::applyOscillatorTablesToVoices()
{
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
            const auto selected = readParameter (kSelectedTableIds[o]);
            const auto slot = std::isfinite (selected) ? (int) std::lround (selected) : 1;
            table = getWavetableForSlot (juce::jmax (0, slot - 1));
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
    if (target < 1 || target > 3 || table == nullptr)
        return;

    const bool included[kNumTableOscillators] = { forgeTargetIncludesOscillator1 (target), forgeTargetIncludesOscillator2 (target) };

    // The lock covers only the swap of the processor's own tables (the previews read them);
    // the tables it replaces are let go after it. The voices take the table through their
    // atomic hand-over, outside the lock.
    std::array<std::shared_ptr<WavetableSet>, kNumTableOscillators> replaced;

    {
        const juce::ScopedLock sl (oscillatorTableLock);

        for (size_t o = 0; o < replaced.size(); ++o)
            if (included[o])
                replaced[o] = std::exchange (forgeTables[o * kForgeTablesPerOscillator], table);
    }

    for (auto* voice : synthVoices)
        for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
            if (included[oscillator - 1])
                voice->setForgeWavetable (oscillator, table);
}
