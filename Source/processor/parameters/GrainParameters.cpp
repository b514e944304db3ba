/*
    Grain parameters. The ids grew with the engine and do not follow the
    names (OSC1_GRAIN_SIZE_MS is "Osc1 Grain Size", OSC1_ZEROZIZODA_ENABLE is
    "Osc1 Grain Enable"), so each oscillator's ids are given whole. Size is in
    milliseconds and density in grains per second, both on ranges centred on
    their musical middle (90 ms, 12 per second). The selector value d (1..18)
    names oscillator (d - 1) / 9 + 1 and its ((d - 1) mod 9)-th continuous
    setting.
*/
#include "processor/parameters/GrainParameters.h"

#include "processor/parameters/ModulationSlotParameters.h"
#include "processor/parameters/ParameterConstants.h"

namespace
{
/** The name words of the 14 settings, in creation order. */
constexpr const char* kGrainNameWords[kNumGrainParametersPerOscillator] = {
    "Enable", "Position", "Scan Rate", "Size", "Density", "Spray", "Pitch Spread",
    "Coherence", "Stereo Field", "Anchor", "Seed", "Direction", "Window", "Freeze"
};

/** The settings a modulation slot can drive, in selector order. */
constexpr int kNumGrainModulationTargets = 9;

/** Builds one oscillator's grain parameters from its ids, sharing the ranges and lists of both. */
class GrainParameterGroupBuilder
{
public:
    explicit GrainParameterGroupBuilder (ParameterSpecList& layoutToFill) : list (layoutToFill) {}

    void addOscillator (int oscillator, const std::array<juce::String, kNumGrainParametersPerOscillator>& ids)
    {
        const auto name = [oscillator] (int index)
        {
            return "Osc" + juce::String (oscillator) + " Grain " + kGrainNameWords[index];
        };
        constexpr auto unit = RangeSpec::continuous (0.0f, 1.0f);

        addBoolParameter (list, ids[0], name (0), false);
        addFloatParameter (list, ids[1], name (1), unit, 0.5f);
        addFloatParameter (list, ids[2], name (2), RangeSpec::stepped (-4.0f, 4.0f, 0.001f), 0.0f);
        addFloatParameter (list, ids[3], name (3), sizeRange, 90.0f);
        addFloatParameter (list, ids[4], name (4), densityRange, 12.0f);
        addFloatParameter (list, ids[5], name (5), unit, 0.08f);
        addFloatParameter (list, ids[6], name (6), RangeSpec::stepped (0.0f, 24.0f, 0.01f), 0.0f);
        addFloatParameter (list, ids[7], name (7), unit, 0.72f);
        addFloatParameter (list, ids[8], name (8), unit, 0.55f);
        addFloatParameter (list, ids[9], name (9), unit, 0.0f);
        addFloatParameter (list, ids[10], name (10), unit, 0.5f);
        addChoiceParameter (list, ids[11], name (11), directions, 0);
        addChoiceParameter (list, ids[12], name (12), windows, 0);
        addBoolParameter (list, ids[13], name (13), false);
    }

private:
    ParameterSpecList& list;
    static constexpr RangeSpec sizeRange = RangeSpec::centred (5.0f, 500.0f, 90.0f, 0.01f);
    static constexpr RangeSpec densityRange = RangeSpec::centred (0.25f, 120.0f, 12.0f, 0.01f);
    const juce::StringArray directions { "Forward", "Reverse", "Alternating", "Random" };
    const juce::StringArray windows { "Hann", "Blackman-Harris", "Tukey" };
};
} // namespace

std::array<juce::String, kNumGrainParametersPerOscillator> grainParameterIds (int oscillator)
{
    const juce::String osc = "OSC" + juce::String (oscillator) + "_";

    return { osc + "ZEROZIZODA_ENABLE", osc + "GRAIN_POSITION", osc + "GRAIN_SCAN_RATE", osc + "GRAIN_SIZE_MS",
             osc + "GRAIN_DENSITY", osc + "GRAIN_SPRAY", osc + "GRAIN_PITCH_SPREAD", osc + "GRAIN_COHERENCE",
             osc + "GRAIN_STEREO_FIELD", osc + "GRAIN_ANCHOR", osc + "GRAIN_SEED", osc + "GRAIN_DIRECTION",
             osc + "GRAIN_WINDOW", osc + "GRAIN_FREEZE" };
}

juce::StringArray makeGrainDestinationNames()
{
    juce::StringArray names { "Off" };

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        for (int target = 0; target < kNumGrainModulationTargets; ++target)
            names.add ("OSC" + juce::String (oscillator) + " Grain " + kGrainNameWords[target + 1]);

    return names;
}

void addGrainParameters (ParameterSpecList& list)
{
    GrainParameterGroupBuilder group (list);

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        group.addOscillator (oscillator, grainParameterIds (oscillator));

    const auto destinations = makeGrainDestinationNames();

    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        addChoiceParameter (list, modulationSlotParameterId (slot, "GRAIN_DST"),
                            "Mod " + juce::String (slot) + " Grain Destination", destinations, 0);
}
