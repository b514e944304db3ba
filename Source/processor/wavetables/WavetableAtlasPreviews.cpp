/*
    WavetableAtlasPreviews: the getters and the rebuild of a cache whose
    table changed. Message thread.
*/
#include "processor/wavetables/WavetableAtlasPreviews.h"

namespace
{
int clampedOscillator (int oscillator) noexcept
{
    return juce::jlimit (1, 2, oscillator);
}
} // namespace

WavetableAtlasPreviews::WavetableAtlasPreviews (Hooks hooksToUse)
    : hooks (std::move (hooksToUse))
{
}

template <typename Use>
bool WavetableAtlasPreviews::withCurrentAtlasPreview (int oscillator, Use&& use)
{
    const auto n = clampedOscillator (oscillator);
    const auto table = hooks.currentTable (n);

    if (table == nullptr)
        return false;

    const juce::ScopedLock sl (lock);
    auto& cache = caches[(size_t) n - 1];

    if (! buildAtlasPreview (n, table, hooks.sourceLabel (n), cache))
        return false;

    use (cache.preview);
    return true;
}

bool WavetableAtlasPreviews::getAtlasPreview (int oscillator, WavetablePreview& preview)
{
    preview = WavetablePreview();
    return withCurrentAtlasPreview (oscillator, [&preview] (const WavetablePreview& cached)
                                    { preview = cached; })
           && preview.validate();
}

bool WavetableAtlasPreviews::getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary)
{
    summary = AtlasPreviewSummary();
    return withCurrentAtlasPreview (oscillator, [&summary] (const WavetablePreview& cached)
                                    { summary = summariseAtlasPreview (cached); })
           && summary.isValid();
}
