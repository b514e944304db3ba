/*
    The processor's side of the wavetable atlas: which table an oscillator
    really plays (the same choice the voices are given) and its preview,
    rebuilt only when that table object changes.

    The getters run on the message thread at the atlas's cadence. They hold
    the oscillator-table lock only to copy the current table's pointer, never
    while a preview is built or copied, so the audio thread's previews (which
    only try that lock) are not skipped for a rebuild. The copied pointer
    keeps the set alive while it is measured; the caches have a lock of
    their own.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/WavetableSet.h"

namespace
{
constexpr int kForgeTablesPerOscillator = 2;

int clampedOscillator (int oscillator) noexcept
{
    return juce::jlimit (1, 2, oscillator);
}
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

bool TarnwickAudioProcessor::buildAtlasPreview (int oscillator, const std::shared_ptr<WavetableSet>& table, AtlasPreviewCache& cache)
{
    const auto o = (size_t) (clampedOscillator (oscillator) - 1);
    const auto* label = forgeModeValue[o]->load() > 0.5f ? "Forge" : (tableMutation.isMutatedTableActive (o) ? "Mutation" : "Library");
    return ::buildAtlasPreview (clampedOscillator (oscillator), table, label, cache);
}

template <typename Use>
bool TarnwickAudioProcessor::withCurrentAtlasPreview (int oscillator, Use&& use)
{
    const auto n = clampedOscillator (oscillator);
    const auto table = getCurrentOscillatorTable (n);

    if (table == nullptr)
        return false;

    const juce::ScopedLock sl (atlasPreviewLock);
    auto& cache = atlasPreviewCaches[(size_t) n - 1];

    if (! buildAtlasPreview (n, table, cache))
        return false;

    use (cache.preview);
    return true;
}

bool TarnwickAudioProcessor::getAtlasPreview (int oscillator, WavetablePreview& preview)
{
    preview = WavetablePreview();
    return withCurrentAtlasPreview (oscillator, [&preview] (const WavetablePreview& cached)
                                    { preview = cached; })
           && preview.validate();
}

bool TarnwickAudioProcessor::getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary)
{
    summary = AtlasPreviewSummary();
    return withCurrentAtlasPreview (oscillator, [&summary] (const WavetablePreview& cached)
                                    { summary = summariseAtlasPreview (cached); })
           && summary.isValid();
}
