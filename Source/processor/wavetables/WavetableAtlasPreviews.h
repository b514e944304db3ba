/*
    WavetableAtlasPreviews: the cached atlas preview of the table each
    oscillator plays, rebuilt only when that table object changes.

    The owner says which table an oscillator plays and where it comes from
    (the same choice the voices are given) through the hooks; the previews
    keep one AtlasPreviewCache per oscillator under a lock of their own.

    Threads. Message thread, at the atlas's cadence. The current table is
    asked for before the cache lock is taken, so the oscillator-table lock
    is held only to copy the table's pointer and never while a preview is
    built; the audio thread's previews, which only try that lock, are not
    skipped for a rebuild. The copied pointer keeps the set alive while it
    is measured. The cache lock covers only the reuse check (or rebuild)
    and the hand-over of the shared preview; copies are made after it.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <array>
#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class WavetableAtlasPreviews
{
public:
    /** What the previews ask of their owner. */
    struct Hooks
    {
        /** The table oscillator 1 or 2 plays; may be null. */
        std::function<std::shared_ptr<OMBRIX::Wavetable::WavetableSet> (int oscillator)> currentTable;

        /** Where oscillator 1 or 2's table comes from: "Forge", "Mutation" or "Library". */
        std::function<const char*(int oscillator)> sourceLabel;
    };

    explicit WavetableAtlasPreviews (Hooks hooks);

    /** Fills preview with oscillator 1 or 2's current table (0 or less is 1, 3 or more is 2); false (and the
        empty preview) when there is none. */
    bool getAtlasPreview (int oscillator, WavetablePreview& preview);

    /** Oscillator 1 or 2's current preview as the cache holds it, without a copy: the record is never
        changed after it is built, and a rebuild replaces the pointer. Null when there is no table or no
        valid preview. */
    std::shared_ptr<const WavetablePreview> shareAtlasPreview (int oscillator);

    /** As getAtlasPreview, as a summary; false when there is none or it is not valid. */
    bool getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary);

private:
    Hooks hooks;
    /** Guards the caches, which only the getters touch. */
    juce::CriticalSection lock;
    std::array<AtlasPreviewCache, 2> caches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableAtlasPreviews)
};
} // namespace OMBRIX::Processor
