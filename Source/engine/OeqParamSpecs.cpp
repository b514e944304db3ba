/*
    The rows of the EQ parameter table and the names that go with them.
    Bands 1 and 5 start as shelves with a gentle Q, bands 2 to 4 as peaks,
    and band 6 as a switched-off notch; gains, thresholds and the output are
    in dB, frequencies in Hz.
*/
#include "engine/OeqParamSpecs.h"

#include "engine/AudibleBand.h"

namespace OMBRIX
{
namespace
{
constexpr OeqParamSpec row (const char* key, const char* globalKey, int32_t kind, int32_t scale,
                            float min, float max, float defaultValue)
{
    return { key, globalKey, kind, scale, min, max, defaultValue };
}

constexpr int32_t C = kOeqKindChoice;
constexpr int32_t F = kOeqKindFloat;
constexpr int32_t B = kOeqKindBool;
} // namespace

#define OMBRIX_OEQ_BAND(n, type, freq, q, on)                                                                      \
    row ("b" #n "_type", "OEQ_B" #n "_TYPE", C, 0, 0.0f, 6.0f, type),                                              \
        row ("b" #n "_freq", "OEQ_B" #n "_FREQ", F, 1, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, freq), \
        row ("b" #n "_q", "OEQ_B" #n "_Q", F, 2, 0.1f, 18.0f, q),                                                  \
        row ("b" #n "_gain", "OEQ_B" #n "_GAIN", F, 3, -24.0f, 24.0f, 0.0f),                                       \
        row ("b" #n "_on", "OEQ_B" #n "_ON", B, 4, 0.0f, 1.0f, on),                                                \
        row ("b" #n "_slope", "OEQ_B" #n "_SLOPE", C, 0, 0.0f, 3.0f, 1.0f),                                        \
        row ("b" #n "_dyn_on", "OEQ_B" #n "_DYN_ON", B, 4, 0.0f, 1.0f, 0.0f),                                      \
        row ("b" #n "_dyn_thresh", "OEQ_B" #n "_DYN_THRESH", F, 3, -60.0f, 0.0f, -12.0f),                          \
        row ("b" #n "_dyn_amt", "OEQ_B" #n "_DYN_AMT", F, 3, -1.0f, 1.0f, 0.0f)

const std::array<OeqParamSpec, kNumOeqParamSpecs> kOeqParamSpecs { {
    OMBRIX_OEQ_BAND (1, 2.0f, 80.0f, 0.707f, 1.0f),
    OMBRIX_OEQ_BAND (2, 4.0f, 250.0f, 1.0f, 1.0f),
    OMBRIX_OEQ_BAND (3, 4.0f, 1000.0f, 1.0f, 1.0f),
    OMBRIX_OEQ_BAND (4, 4.0f, 4000.0f, 1.0f, 1.0f),
    OMBRIX_OEQ_BAND (5, 3.0f, 8000.0f, 0.707f, 1.0f),
    OMBRIX_OEQ_BAND (6, 5.0f, 50.0f, 4.0f, 0.0f),
    row ("mode", "OEQ_MODE", C, 0, 0.0f, 2.0f, 0.0f),
    row ("output", "OEQ_OUTPUT", F, 3, -24.0f, 24.0f, 0.0f),
} };

#undef OMBRIX_OEQ_BAND

namespace
{
juce::String bandSettingLabel (const juce::String& setting)
{
    static constexpr const char* labels[][2] = {
        { "type", "Type" }, { "freq", "Freq" }, { "q", "Q" }, { "gain", "Gain" }, { "on", "On" }, { "slope", "Slope" }, { "dyn_on", "Dyn On" }, { "dyn_thresh", "Dyn Threshold" }, { "dyn_amt", "Dyn Amount" }
    };

    for (const auto& label : labels)
        if (setting == label[0])
            return label[1];

    return {};
}
} // namespace

juce::String oeqLaneParameterName (int lane, const OeqParamSpec& spec)
{
    const juce::String key (spec.key);
    const auto prefix = "Vavavovuz " + juce::String (lane) + " OMBRIX EQ ";

    if (key == "mode")
        return prefix + "Mode";

    if (key == "output")
        return prefix + "Output";

    return prefix + "B" + key.substring (1, 2) + " " + bandSettingLabel (key.fromFirstOccurrenceOf ("_", false, false));
}

juce::StringArray makeOeqBandTypeNames()
{
    return { "LowPass", "HighPass", "LowShelf", "HighShelf", "Peak", "Notch", "BandPass" };
}

juce::StringArray makeOeqSlopeNames()
{
    return { "12", "24", "36", "48" };
}

juce::StringArray makeOeqStereoModeNames()
{
    return { "Stereo", "MidOnly", "SideOnly" };
}

juce::StringArray makeOeqDestinationNames()
{
    static constexpr const char* labels[] = { "Freq", "Q", "Gain", "Dyn Threshold", "Dyn Amount" };
    juce::StringArray names { "Off" };

    for (int band = 1; band <= kNumOeqBands; ++band)
        for (const auto* label : labels)
            names.add ("Band " + juce::String (band) + " " + label);

    return names;
}
} // namespace OMBRIX
