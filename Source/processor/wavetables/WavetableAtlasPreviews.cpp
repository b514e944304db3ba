/*
    WavetableAtlasPreviews: the getters and the rebuild of a cache whose
    table changed. Message thread.
*/
#include "processor/wavetables/WavetableAtlasPreviews.h"

namespace OMBRIX::Processor
{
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

std::shared_ptr<const WavetablePreview> WavetableAtlasPreviews::shareAtlasPreview (int oscillator)
{
    const auto n = clampedOscillator (oscillator);
    const auto table = hooks.currentTable (n);

    if (table == nullptr)
        return nullptr;

    const juce::ScopedLock sl (lock);
    // clampedOscillator returns 1 or 2, so the index is 0 or 1 whatever number the caller passed:
    // oscillator 7 lands in the second cache.
    auto& cache = caches[(size_t) n - 1];

    // A preview that fails validate() also ends here, so a record the cache may still hold is not
    // handed out.
    if (! buildAtlasPreview (n, table, hooks.sourceLabel (n), cache))
        return nullptr;

    // The pointer is copied before sl unlocks, so a rebuild can't replace cache.preview during the
    // copy.
    return cache.preview;
}

bool WavetableAtlasPreviews::getAtlasPreview (int oscillator, WavetablePreview& preview)
{
    preview = WavetablePreview();
    const auto shared = shareAtlasPreview (oscillator);

    if (shared == nullptr)
        return false;

    // shared keeps the record alive through this deep copy, which runs with the lock released.
    preview = *shared;
    return preview.validate();
}

bool WavetableAtlasPreviews::getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary)
{
    summary = AtlasPreviewSummary();
    const auto shared = shareAtlasPreview (oscillator);

    if (shared == nullptr)
        return false;

    summary = summariseAtlasPreview (*shared);
    return summary.isValid();
}
} // namespace OMBRIX::Processor
