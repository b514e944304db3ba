#include "processor/ParameterSnapshot.h"

#include "engine/parameters/ParameterTable.h"
#include "platform/ProcessShared.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Parameters;

using namespace OMBRIX;

namespace
{
// Every id the layout lacks is bound here, so the fill needs no null checks.
const std::atomic<float> missingParameterValue { 0.0f };

bool isOn (const std::atomic<float>* source) noexcept { return source->load (std::memory_order_relaxed) > 0.5f; }

// The engine kind of an engine type: 0 virtual analog, 2 sample, anything else wavetable.
bool isSampleEngine (int engineType) noexcept { return engineType == 2; }
bool isWavetableEngine (int engineType) noexcept { return engineType != 0 && engineType != 2; }

// The filter values whose change makes the voices rebuild their filters (types and routing excluded).
struct FilterSection
{
    explicit FilterSection (const EngineSettings& s) noexcept
        : values { s.filter1Cutoff, s.filter2Cutoff, s.filter1Resonance, s.filter2Resonance, s.filter1Drive,
                   s.filter2Drive, s.filterBalance, s.keytrack, s.filter1EnvAmount, s.filter2EnvAmount },
          characters { s.filter1Character, s.filter2Character },
          link (s.filterLink)
    {
    }

    bool differsFrom (const FilterSection& other) const noexcept
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (! (values[i] == other.values[i])) // a NaN on either side counts as a change
                return true;

        return characters != other.characters || link != other.link;
    }

    std::array<float, 10> values;
    std::array<int, 2> characters;
    bool link;
};
} // namespace

//==============================================================================
juce::String ParameterSnapshot::laneParameterId (int lane, const juce::String& suffix)
{
    return "vavavovuz_" + juce::String (lane) + "_" + suffix;
}

int ParameterSnapshot::toInt (float value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    // Truncation toward zero; the clamp keeps the conversion defined for any finite value.
    return (int) juce::jlimit (-2147483648.0, 2147483647.0, std::trunc ((double) value));
}

const std::atomic<float>* ParameterSnapshot::find (const juce::String& id)
{
    if (auto* value = boundParameters->getRawParameterValue (id))
        return value;

    ++numMissing;
    return &missingParameterValue;
}

//==============================================================================
ParameterSnapshot::BindingPlan::BindingPlan()
{
    using Field = SettingsField::Reader;
    const auto& table = parameterTable();
    entries.reserve (table.size());

    for (const auto& spec : table)
    {
        switch (spec.field.reader)
        {
            case Field::none: break;
            case Field::floating: entries.push_back ({ spec.id, Reader::floating, spec.field.offset, 0, 0 }); break;
            case Field::boolean: entries.push_back ({ spec.id, Reader::boolean, spec.field.offset, 0, 0 }); break;
            case Field::integer:
                entries.push_back ({ spec.id, Reader::integer, spec.field.offset, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max() });
                break;
            case Field::clampedInteger:
                entries.push_back ({ spec.id, Reader::integer, spec.field.offset, spec.lowestValue(), spec.highestValue() });
                break;
        }
    }
}

void ParameterSnapshot::bind (juce::AudioProcessorValueTreeState& parameters, EngineSettings& settingsToFill)
{
    plan = OMBRIX::ProcessShared<BindingPlan>::acquire();
    boundParameters = &parameters;
    settings = &settingsToFill;
    floats.clear();
    ints.clear();
    bools.clear();
    numMissing = 0;
    floats.reserve (plan->entries.size());
    ints.reserve (256);
    bools.reserve (256);

    auto* const base = reinterpret_cast<char*> (settings);

    for (const auto& entry : plan->entries)
    {
        const auto* source = find (entry.id);
        auto* const target = base + entry.place;

        switch (entry.reader)
        {
            case Reader::floating:
                floats.push_back ({ source, reinterpret_cast<float*> (target) });
                break;
            case Reader::integer:
                ints.push_back ({ source, reinterpret_cast<int*> (target), entry.minimum, entry.maximum });
                break;
            case Reader::boolean:
                bools.push_back ({ source, reinterpret_cast<bool*> (target) });
                break;
        }
    }

    // The fill writes the record front to back, whatever order the table lists the fields in.
    const auto byTarget = [] (const auto& a, const auto& b)
    { return a.target < b.target; };
    std::sort (floats.begin(), floats.end(), byTarget);
    std::sort (ints.begin(), ints.end(), byTarget);
    std::sort (bools.begin(), bools.end(), byTarget);
}

//==============================================================================
bool ParameterSnapshot::fill() noexcept
{
    jassert (settings != nullptr);
    auto& s = *settings;
    const FilterSection before (s);

    for (const auto& binding : floats)
        *binding.target = binding.source->load (std::memory_order_relaxed);

    for (const auto& binding : ints)
        *binding.target = juce::jlimit (binding.minimum, binding.maximum,
                                        toInt (binding.source->load (std::memory_order_relaxed)));

    for (const auto& binding : bools)
        *binding.target = isOn (binding.source);

    s.osc1ZerozizodaActive = isSampleEngine (s.osc1EngineType) && s.osc1ZerozizodaEnable;
    s.osc2ZerozizodaActive = isSampleEngine (s.osc2EngineType) && s.osc2ZerozizodaEnable;
    // The Forge flags hold the Forge switches after the copy; only a wavetable engine plays the Forge.
    s.osc1ForgeActive = s.osc1ForgeActive && isWavetableEngine (s.osc1EngineType);
    s.osc2ForgeActive = s.osc2ForgeActive && isWavetableEngine (s.osc2EngineType);

    // The older on/off OSC_SYNC gave way to SYNC_MODE; only the mode decides.
    s.oscSync = s.syncMode != 0;

    return FilterSection (s).differsFrom (before);
}
} // namespace OMBRIX::Processor
