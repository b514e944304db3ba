/*
    Which table an oscillator really plays, as the wavetable atlas asks: the
    same choice the voices are given. Message thread; the oscillator-table
    lock is held only to copy a table's pointer, so the audio thread's
    previews (which only try that lock) are not skipped meanwhile.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/WavetableSet.h"

namespace
{
constexpr int kForgeTablesPerOscillator = 2;
} // namespace

std::shared_ptr<WavetableSet> TarnwickAudioProcessor::getOscillatorForgeTable (int oscillator) const
{
    if (oscillator < 1 || oscillator > 2)
        return nullptr;

    const juce::ScopedLock sl (oscillatorTableLock);
    return forgeTables[(size_t) ((oscillator - 1) * kForgeTablesPerOscillator)];
}

std::shared_ptr<WavetableSet> TarnwickAudioProcessor::getCurrentOscillatorTable (int oscillator) const
{
    if (oscillator < 1 || oscillator > 2)
        return nullptr;

    const auto o = (size_t) (oscillator - 1);

    if (forgeModeValue[o]->load() > 0.5f)
        return getOscillatorForgeTable (oscillator);

    {
        const juce::ScopedLock sl (oscillatorTableLock);

        if (tableMutation.isMutatedTableInUse (o))
            return tableMutation.getMutatedTableInUse (o);
    }

    return wavetableCatalogue.getWavetableForSlot (getSelectedSlot (o) - 1);
}
