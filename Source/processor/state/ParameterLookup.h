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
/** Whether the parameter's values sit on a grid (a toggle, a choice, a stepped range): such a value is set and
    compared as the host reads it. */
bool isOnAGrid (const juce::RangedAudioParameter& parameter);

/** Whether a restore gives the parameter this plain value bit for bit: a continuous value inside its range.
    Its conversions to and from 0..1 round (a default JUCE never snapped, for one, is a value no 0..1 value
    reads back as), so the tree takes the stored value itself; a value on a grid or outside the range is
    settled by the parameter as the host would set it. */
bool isRestoredExactly (const juce::RangedAudioParameter& parameter, float plain);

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
