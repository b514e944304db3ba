/*
 * Keeps renders in an ordered map and recounts their bytes on demand, so no stored total can drift
 * from the entries; storing checks no budget, so room has to be made beforehand.
 */
#include "engine/samples/PitchTimeRenderCache.h"

namespace OMBRIX::Sampling
{
// The pointer stays valid while other entries come and go, until its own is erased.
PreparedRenderCacheEntry* PitchTimeRenderCache::find (const juce::String& key)
{
    const auto it = entries.find (key);
    return it != entries.end() ? &it->second : nullptr;
}

void PitchTimeRenderCache::store (const juce::String& key, PreparedRenderCacheEntry entry)
{
    entries[key] = std::move (entry);
}

std::int64_t PitchTimeRenderCache::usedBytes() const noexcept
{
    std::int64_t used = 0;

    for (const auto& [key, entry] : entries)
        used += entry.bytes;

    return used;
}

std::int64_t PitchTimeRenderCache::bytesOf (const KeySet& keys) const
{
    std::int64_t bytes = 0;

    for (const auto& [key, entry] : entries)
        if (keys.count (key) != 0)
            bytes += entry.bytes;

    return bytes;
}

bool PitchTimeRenderCache::makeRoom (std::int64_t bytes, std::int64_t extraUsed, std::int64_t budget, const KeySet& protectedKeys)
{
    auto used = usedBytes() + extraUsed;

    while (used + bytes > budget)
    {
        auto oldest = entries.end();

        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (protectedKeys.count (it->first) == 0 && (oldest == entries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;

        // Earlier evictions stand: with budget 100, 60 protected and 30 unprotected, asking for 50
        // drops the 30 and still fails at 110.
        if (oldest == entries.end())
            return false;

        used -= oldest->second.bytes;
        entries.erase (oldest);
    }

    return true;
}
} // namespace OMBRIX::Sampling
