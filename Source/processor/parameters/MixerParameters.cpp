/*
    Mixer parameters. The sub-oscillator's wave list has its own order
    ("Sine" first), unlike the main oscillators' and the LFOs' lists.
*/
#include "processor/parameters/MixerParameters.h"

void addMixerParameters (ParameterSpecList& list)
{
    constexpr auto unit = RangeSpec::stepped (0.0f, 1.0f, 0.01f);

    addChoiceParameter (list, "SUB_WAVE", "Sub Wave", { "Sine", "Square", "Triangle" }, 0);
    addFloatParameter (list, "SUB_LEVEL", "Sub Level", unit, 0.0f);
    addFloatParameter (list, "NOISE_LEVEL", "Noise Level", unit, 0.0f);
    addFloatParameter (list, "NOISE_COLOR", "Noise Color", unit, 0.0f);
    addFloatParameter (list, "MIX", "Mix", unit, 0.5f);
    addFloatParameter (list, "PAN", "Pan", RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f);
    addBoolParameter (list, "OSC_SYNC", "Osc Sync", false);
    addFloatParameter (list, "FM_AMOUNT", "FM Amount", RangeSpec::stepped (-1.0f, 1.0f, 0.001f), 0.0f);
}
