/*
    ParameterSnapshot: the parameters the engine settings mirror, bound once.

    The processor binds it at construction, when every parameter's live value
    address is looked up by id a single time (the ids and the fields they
    fill come from the parameter table's rows, once per process); the
    per-block fill then copies
    those values into the engine settings through plain pointer tables, so a
    block never builds an id string, searches the parameter tree or
    allocates. A parameter the layout does not have is bound to a constant
    zero, so it reads as 0 (false for a switch), as the readers define.

    Readers: float copies the raw value; int truncates toward zero (a value
    that is not finite reads as 0) and, where a range is given, clamps; bool
    is value > 0.5.
*/
#pragma once

#include "engine/EngineSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
class ParameterSnapshot
{
public:
    ParameterSnapshot() = default;

    /** Binds every parameter the settings mirror to its field; message thread, once, before the first fill. */
    void bind (juce::AudioProcessorValueTreeState& parameters, OMBRIX::EngineSettings& settings);

    /** Copies the bound values into the settings and derives the flags; true when the filter section moved. */
    bool fill() noexcept;

    /** Number of bound ids the layout does not have. */
    int getNumMissingParameters() const noexcept { return numMissing; }

    /** "vavavovuz_" + lane + "_" + suffix, the id of an FX lane parameter. */
    static juce::String laneParameterId (int lane, const juce::String& suffix);

    /** The int reader: truncation toward zero, 0 for a value that is not finite. */
    static int toInt (float value) noexcept;

private:
    struct FloatBinding
    {
        const std::atomic<float>* source;
        float* target;
    };

    struct IntBinding
    {
        const std::atomic<float>* source;
        int* target;
        int minimum;
        int maximum;
    };

    struct BoolBinding
    {
        const std::atomic<float>* source;
        bool* target;
    };

    enum class Reader
    {
        floating,
        integer,
        boolean
    };

    /** What every instance binds, built once per process from the parameter table: each id with its
        reader and its field's place in the settings, so a bind builds no id string. */
    struct BindingPlan
    {
        BindingPlan();

        struct Entry
        {
            juce::String id;
            Reader reader;
            std::ptrdiff_t place;
            int minimum;
            int maximum;
        };

        std::vector<Entry> entries;
    };

    const std::atomic<float>* find (const juce::String& id);

    std::shared_ptr<const BindingPlan> plan;
    juce::AudioProcessorValueTreeState* boundParameters = nullptr;
    OMBRIX::EngineSettings* settings = nullptr;
    std::vector<FloatBinding> floats;
    std::vector<IntBinding> ints;
    std::vector<BoolBinding> bools;
    int numMissing = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSnapshot)
};
} // namespace OMBRIX::Processor
