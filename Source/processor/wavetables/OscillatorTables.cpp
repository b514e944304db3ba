/*
    OscillatorTables: the choice of each oscillator's table and its hand-over
    to the voices, the installation of a new Forge table, and the retirement
    of sets that left the slot tables. Message thread, except where the
    header says otherwise.
*/
#include "processor/wavetables/OscillatorTables.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/ForgeGenerationResult.h"
#include "engine/forge/InitialForgeTables.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/TableMutation.h"

#include <cmath>
#include <utility>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

using namespace OMBRIX::Voice;

using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;
using OMBRIX::oscillatorAt;

namespace
{
constexpr int kNumTableOscillators = 2;

const char* const kForgeModeParameterIds[kNumTableOscillators] = { "osc1_forge_mode", "osc2_forge_mode" };

// Each oscillator owns two Forge tables; the first is the one it plays.
constexpr size_t kForgeTablesPerOscillator = 2;

// A table selector a layout lacks reads as 0: Forge mode off, no slot.
const std::atomic<float> missingTableSelector { 0.0f };
} // namespace

OscillatorTables::OscillatorTables (juce::AudioProcessorValueTreeState& parametersToUse, juce::CriticalSection& lockToUse,
                                    TableMutation& mutationToUse,
                                    const std::array<SynthVoice*, OMBRIX::kNumVoices>& voicesToUse)
    : parameters (parametersToUse),
      lock (lockToUse),
      mutation (mutationToUse),
      voices (voicesToUse),
      catalogue (slotTable, lock, OMBRIX::Wavetable::BuiltInWavetableLibrary::acquire()),
      fileDecodes (catalogue, [this] (int slot)
                   {
                       if (onTableDecoded != nullptr)
                           onTableDecoded (slot);

                       applyOscillatorTablesToVoices(); })
{
    // The preview reads the table choice on the audio thread, where a lookup by id would allocate.
    for (size_t o = 0; o < 2; ++o)
    {
        const auto oscillator = juce::String (oscillatorAt (o));
        const auto* forgeMode = parameters.getRawParameterValue ("osc" + oscillator + "_forge_mode");
        const auto* selected = parameters.getRawParameterValue ("OSC" + oscillator + "_WT_TABLE");
        forgeModeValue[o] = forgeMode != nullptr ? forgeMode : &missingTableSelector;
        selectedTableValue[o] = selected != nullptr ? selected : &missingTableSelector;
    }
}

OscillatorTables::~OscillatorTables() = default;

void OscillatorTables::installInitialForgeTables()
{
    initialForgeTables = OMBRIX::Forge::InitialForgeTables::acquire();

    for (size_t i = 0; i < forgeTables.size(); ++i)
        forgeTables[i] = initialForgeTables->forOscillator (1 + (int) i / 2);
}

int OscillatorTables::getNumTables() const
{
    const juce::ScopedLock sl (lock);
    return juce::jmax (1, slotTable.getNumTables());
}

float OscillatorTables::readParameter (const juce::String& parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    return value != nullptr ? value->load() : 0.0f;
}

int OscillatorTables::getSelectedSlot (size_t oscillatorIndex) const noexcept
{
    // The parameter is an int parameter, whose plain value is always whole; rounding reads it exactly
    // as AudioParameterInt::get does, on every thread.
    const auto value = selectedTableValue[oscillatorIndex]->load (std::memory_order_relaxed);
    return std::isfinite (value) ? (int) std::lround (value) : 0;
}

void OscillatorTables::collectRetiredTables()
{
    WavetableSlotTable::TableList expired;
    {
        const juce::ScopedLock sl (lock);
        expired = slotTable.collectRetired();
    }
    // The sets go here, on the message thread, outside the lock.
}

std::shared_ptr<WavetableSet> OscillatorTables::getWavetableForSlot (int slotIndex)
{
    // The built-in tables are always there to be played: one not built yet is built now.
    if (OMBRIX::Wavetable::BuiltInWavetableLibrary::isFactoryIndex (slotIndex))
        catalogue.ensureSlotLoaded (slotIndex + 1);

    return catalogue.getWavetableForSlot (slotIndex);
}

bool OscillatorTables::wavetableSlotFlag (int slot) const
{
    const juce::ScopedLock sl (lock);
    return slotTable.isFactoryEntry (slot);
}

const WavetableSet* OscillatorTables::findPreviewTable (size_t oscillatorIndex) const noexcept
{
    const auto o = oscillatorIndex;

    // Forge mode without a Forge table shows nothing rather than another table.
    if (forgeModeValue[o]->load (std::memory_order_relaxed) > 0.5f)
        return forgeTables[o * kForgeTablesPerOscillator].get();

    if (const auto* mutated = mutation.findMutatedTable (o))
        return mutated;

    return slotTable.find (getSelectedSlot (o) - 1);
}

void OscillatorTables::applyOscillatorTablesToVoices()
{
    // A file-backed slot the host chose before it was decoded is decoded on a worker, and the oscillator
    // keeps playing what it played until the table arrives (this runs again then), so the note never
    // plays the fallback. A built-in table not built yet is built here.
    std::array<bool, kNumTableOscillators> decoding {};

    for (size_t o = 0; o < (size_t) kNumTableOscillators; ++o)
    {
        if (readParameter (kForgeModeParameterIds[o]) > 0.5f || mutation.isMutatedTableInUse (o))
            continue;

        const auto slot = juce::jmax (1, getSelectedSlot (o));
        decoding[o] = fileDecodes.requestDecode (slot);

        if (! decoding[o])
            catalogue.ensureSlotLoaded (slot);
    }

    const juce::ScopedLock sl (lock);

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        const auto o = indexOfOscillator (oscillator);
        const auto forgeMode = readParameter (kForgeModeParameterIds[o]) > 0.5f;
        const auto flux = mutation.getDnaFluxTableInUse (o);

        std::shared_ptr<WavetableSet> table;

        if (forgeMode)
        {
            table = forgeTables[o * kForgeTablesPerOscillator];

            if (table == nullptr)
                table = catalogue.getWavetableForSlot (0);
        }
        else if (mutation.isMutatedTableInUse (o))
        {
            table = mutation.getMutatedTableInUse (o);
        }
        else
        {
            table = catalogue.getWavetableForSlot (juce::jmax (0, getSelectedSlot (o) - 1));
        }

        for (auto* voice : voices)
        {
            // The other engine keeps the table it had, so switching Forge
            // mode back finds it unchanged.
            if (forgeMode)
                voice->setForgeWavetable (oscillator, table);
            else if (! decoding[o])
                voice->setOscillatorWavetable (oscillator, table);

            voice->setDnaFluxWavetable (oscillator, flux);
        }
    }
}

void OscillatorTables::installLiveForgeWavetables (std::shared_ptr<WavetableSet> table, int target)
{
    if (target < 1 || target > 3 || table == nullptr)
        return;

    const bool included[kNumTableOscillators] = { forgeTargetIncludesOscillator1 (target), forgeTargetIncludesOscillator2 (target) };

    // The lock covers only the swap of the processor's own tables (the previews read them);
    // the tables it replaces are let go after it. The voices take the table through their
    // atomic hand-over, outside the lock.
    std::array<std::shared_ptr<WavetableSet>, kNumTableOscillators> replaced;

    {
        const juce::ScopedLock sl (lock);

        for (size_t o = 0; o < replaced.size(); ++o)
            if (included[o])
                replaced[o] = std::exchange (forgeTables[o * kForgeTablesPerOscillator], table);
    }

    for (auto* voice : voices)
        for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
            if (included[indexOfOscillator (oscillator)])
                voice->setForgeWavetable (oscillator, table);
}

bool OscillatorTables::isTableDecodePending (int oscillator) const
{
    return isMainOscillator (oscillator) && fileDecodes.isDecodePending (juce::jmax (1, getSelectedSlot (indexOfOscillator (oscillator))));
}

std::shared_ptr<WavetableSet> OscillatorTables::getOscillatorForgeTable (int oscillator) const
{
    if (oscillator < 1 || oscillator > 2)
        return nullptr;

    const juce::ScopedLock sl (lock);
    return forgeTables[(indexOfOscillator (oscillator) * kForgeTablesPerOscillator)];
}

std::shared_ptr<WavetableSet> OscillatorTables::getCurrentOscillatorTable (int oscillator) const
{
    if (oscillator < 1 || oscillator > 2)
        return nullptr;

    const auto o = indexOfOscillator (oscillator);

    if (forgeModeValue[o]->load() > 0.5f)
        return getOscillatorForgeTable (oscillator);

    {
        const juce::ScopedLock sl (lock);

        if (mutation.isMutatedTableInUse (o))
            return mutation.getMutatedTableInUse (o);
    }

    return catalogue.getWavetableForSlot (getSelectedSlot (o) - 1);
}
