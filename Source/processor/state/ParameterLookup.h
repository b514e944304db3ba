/*
    Every ranged parameter of a processor's tree, in the processor's order,
    with what a restore asks of each: its raw value and whether it sits on a
    grid, found by id through one hash lookup. The tree's own lookups search
    a map by string each time, which for every parameter of every undo step
    adds up. Built once; the parameters of a processor do not change after
    it is made. Message thread.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <unordered_map>
#include <vector>

namespace ombrix
{
class ParameterLookup
{
public:
    struct Entry
    {
        juce::RangedAudioParameter* parameter = nullptr;
        std::atomic<float>* raw = nullptr;
        bool discrete = false;
    };

    explicit ParameterLookup (juce::AudioProcessorValueTreeState& parameters);

    /** True while the processor still has the parameters this was built from. */
    bool matches (const juce::AudioProcessor& processor) const noexcept;

    const std::vector<Entry>& getEntries() const noexcept { return entries; }

    /** The position in getEntries() of the parameter with this id, or -1. */
    int indexOf (const juce::String& id) const;

private:
    std::vector<Entry> entries;
    std::unordered_map<juce::String, int> indexById;
    int numProcessorParameters = 0;
};
} // namespace ombrix
