/*
    PitchTimeRenderCache: the pitch/time service's renders in memory, by
    cache key, with the bytes each takes and when it was last used. The
    service keeps the total within its budget by evicting the least recently
    used renders that no current set or preparation protects.

    Not thread-safe on its own: the service guards it with its mutex.
*/
#pragma once

#include "engine/samples/SampleAsset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace OMBRIX::Sampling
{
/** One cached render. */
struct PreparedRenderCacheEntry
{
    std::shared_ptr<const SampleAsset> render;
    std::int64_t bytes = 0;    ///< frames x channels x 4 of the render
    std::uint64_t lastUse = 0; ///< the service's use clock at insertion or last reuse
};

class PitchTimeRenderCache
{
public:
    using KeySet = std::set<juce::String>;

    /** The entry of a key, or null. */
    PreparedRenderCacheEntry* find (const juce::String& key);

    /** Stores a render under a key, replacing what the key held. */
    void store (const juce::String& key, PreparedRenderCacheEntry entry);

    /** Bytes of every entry. */
    std::int64_t usedBytes() const noexcept;

    /** Bytes of the entries whose keys are in the set. */
    std::int64_t bytesOf (const KeySet& keys) const;

    /** Evicts unprotected entries, least recently used first (the first key in order on a tie), until
        bytes more fit within budget beside what is used plus extraUsed; false when they cannot. */
    bool makeRoom (std::int64_t bytes, std::int64_t extraUsed, std::int64_t budget, const KeySet& protectedKeys);

    int size() const noexcept { return (int) entries.size(); }
    void clear() { entries.clear(); }

private:
    std::map<juce::String, PreparedRenderCacheEntry> entries; // ordered by code point
};
} // namespace OMBRIX::Sampling
