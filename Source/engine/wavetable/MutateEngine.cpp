#include "engine/wavetable/MutateEngine.h"

#include "engine/wavetable/WavetableSet.h"

namespace OMBRIX::Wavetable
{
MutateSmfSettings readMutateSmfSettings (const juce::AudioProcessorValueTreeState& parameters, int oscillator)
{
    const auto prefix = "OSC" + juce::String (oscillator) + "_MUTATE_SMF_";

    const auto read = [&parameters, &prefix] (const char* name)
    {
        const auto* value = parameters.getRawParameterValue (prefix + name);
        const auto v = value != nullptr ? value->load() : 1.0f;
        return juce::jlimit (0.0f, 1.0f, (v - 0.5f) / 1.5f);
    };

    return { read ("DENSITY"), read ("DECAY"), read ("GAIN") };
}

std::shared_ptr<WavetableSet> mutateWavetableSet (const WavetableSet&, int, float, std::uint64_t, const MutateSmfSettings&)
{
    return {};
}
} // namespace OMBRIX::Wavetable
