/*
    The processor's oscillator tables: the hand-over of each oscillator's
    current table to every voice, the installation of a new Forge table, and
    the retirement of sets that left the slot tables. Everything here runs
    on the message thread except wavetableSlotFlag, which any thread but the
    audio thread may call, and findPreviewTable and getSelectedSlot, which
    the audio thread calls for the oscillator previews.

    The preview, holding the oscillator-table lock, reads sets through plain
    pointers: the Forge and mutated tables change only under that lock, and
    a set that leaves the slot tables is let go only under it (after it has
    waited a few timer ticks in the retire list), so no owner can let go of
    a set the preview reads, and the preview never holds a reference of its
    own, so it never frees one.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/WavetableSet.h"

#include <cmath>
#include <utility>

namespace
{
constexpr int kNumTableOscillators = 2;

const char* const kForgeModeParameterIds[kNumTableOscillators] = { "osc1_forge_mode", "osc2_forge_mode" };

// Each oscillator owns two Forge tables; the first is the one it plays.
constexpr size_t kForgeTablesPerOscillator = 2;
} // namespace

int TarnwickAudioProcessor::getSelectedSlot (size_t oscillatorIndex) const noexcept
{
    // The parameter is an int parameter, whose plain value is always whole; rounding reads it exactly
    // as AudioParameterInt::get does, on every thread.
    const auto value = selectedTableValue[oscillatorIndex]->load (std::memory_order_relaxed);
    return std::isfinite (value) ? (int) std::lround (value) : 0;
}

void TarnwickAudioProcessor::collectRetiredTables()
{
    WavetableSlotTable::TableList expired;
    {
        const juce::ScopedLock sl (oscillatorTableLock);
        expired = slotTable.collectRetired();
    }
    // The sets go here, on the message thread, outside the lock.
}

std::shared_ptr<WavetableSet> TarnwickAudioProcessor::getWavetableForSlot (int slotIndex)
{
    // The built-in tables are always there to be played: one not built yet is built now.
    if (OMBRIX::Wavetable::BuiltInWavetableLibrary::isFactoryIndex (slotIndex))
        ensureSlotLoaded (slotIndex + 1);

    return wavetableCatalogue.getWavetableForSlot (slotIndex);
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

    if (const auto* mutated = tableMutation.findMutatedTable (o))
        return mutated;

    return slotTable.find (getSelectedSlot (o) - 1);
}

void TarnwickAudioProcessor::applyOscillatorTablesToVoices()
{
    // A file-backed slot chosen by the host or a restore is decoded here, before the voices are given
    // it, so the note plays the chosen table rather than the fallback; decoding runs outside the lock.
    for (size_t o = 0; o < (size_t) kNumTableOscillators; ++o)
        if (readParameter (kForgeModeParameterIds[o]) <= 0.5f && ! tableMutation.isMutatedTableInUse (o))
            ensureSlotLoaded (juce::jmax (1, getSelectedSlot (o)));

    const juce::ScopedLock sl (oscillatorTableLock);

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        const auto o = (size_t) (oscillator - 1);
        const auto forgeMode = readParameter (kForgeModeParameterIds[o]) > 0.5f;
        const auto flux = tableMutation.getDnaFluxTableInUse (o);

        std::shared_ptr<WavetableSet> table;

        if (forgeMode)
        {
            table = forgeTables[o * kForgeTablesPerOscillator];

            if (table == nullptr)
                table = wavetableCatalogue.getWavetableForSlot (0);
        }
        else if (tableMutation.isMutatedTableInUse (o))
        {
            table = tableMutation.getMutatedTableInUse (o);
        }
        else
        {
            table = wavetableCatalogue.getWavetableForSlot (juce::jmax (0, getSelectedSlot (o) - 1));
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

void TarnwickAudioProcessor::copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) const
{
    if (oscillator != 1 && oscillator != 2)
    {
        out.clear();
        return;
    }

    const juce::ScopedLock sl (oscillatorTableLock);
    out.makeCopyOf (displayTelemetry.getOscillatorPreviewFrame (oscillator - 1));
}
