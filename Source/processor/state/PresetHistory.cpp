/*
 * Appends loaded states to a bounded list, comparing each with the newest entry only, so A, B, A
 * is kept as three entries.
 */
#include "processor/state/PresetHistory.h"

namespace ombrix
{
void PresetHistory::push (const juce::ValueTree& state, const juce::String& presetName)
{
    if (! state.isValid())
        return;

    auto copy = state.createCopy();

    if (! entries.empty() && entries.back().state.isEquivalentTo (copy))
        return;

    entries.push_back ({ std::move (copy), presetName });

    // A negative maxEntries counts as 0 and empties the list; with 21 entries and a limit of 20,
    // the one oldest goes.
    const auto limit = (size_t) juce::jmax (0, maxEntries);
    if (entries.size() > limit)
        entries.erase (entries.begin(), entries.begin() + (std::ptrdiff_t) (entries.size() - limit));
}
} // namespace ombrix
