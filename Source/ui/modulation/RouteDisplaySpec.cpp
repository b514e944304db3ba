#include "ui/modulation/RouteDisplaySpec.h"

#include "ui/controls/ParameterValueFormatting.h"

namespace OMBRIX::UI
{
namespace
{
struct Rule
{
    int first;
    int last;
    RouteDisplayKind kind;
    float scale;
    const char* unit;
};

using K = RouteDisplayKind;

// Every id of a range reads the same; ids between or beyond the ranges are not displayable.
constexpr Rule kRules[] = {
    { 1, 3, K::SemitoneTravel, 1.0f, "stTravel" },
    { 4, 4, K::Semitones, 1.0f, "st" },
    { 5, 6, K::Cents, 100.0f, "ct" },
    { 7, 7, K::Plain, 1.0f, "" },
    { 8, 8, K::CutoffTravel, 1.0f, "cutoffTravel" },
    { 9, 9, K::Travel, 1.0f, "travel" },
    { 10, 10, K::Decibels, 1.0f, "dB" },
    { 11, 11, K::CutoffTravel, 1.0f, "cutoffTravel" },
    { 12, 12, K::Travel, 1.0f, "travel" },
    { 13, 13, K::Decibels, 1.0f, "dB" },
    { 14, 14, K::Plain, 1.0f, "" },
    { 15, 17, K::Travel, 1.0f, "travel" },
    { 18, 32, K::Plain, 1.0f, "" },
    { 33, 36, K::Travel, 1.0f, "travel" },
    { 37, 40, K::Plain, 1.0f, "" },
    { 41, 53, K::Travel, 1.0f, "travel" },
    { 57, 64, K::LfoRate, 20.0f, "Hz" },
    { 65, 72, K::Travel, 1.0f, "travel" },
    { 73, 74, K::SweepHz, 8000.0f, "Hz" },
    { 75, 75, K::Plain, 2.0f, "" },
    { 76, 87, K::Seconds, 2.0f, "s" },
    { 88, 88, K::Travel, 1.0f, "travel" },
    { 89, 89, K::Seconds, 2.0f, "s" },
    { 90, 90, K::Plain, 1.0f, "" },
    { 91, 94, K::Seconds, 2.0f, "s" },
    { 95, 95, K::Travel, 1.0f, "travel" },
    { 96, 96, K::Seconds, 2.0f, "s" },
    { 97, 97, K::Plain, 1.0f, "" },
    { 98, 101, K::Seconds, 2.0f, "s" },
    { 102, 102, K::Travel, 1.0f, "travel" },
    { 103, 103, K::Seconds, 2.0f, "s" },
    { 104, 104, K::Plain, 1.0f, "" },
    { 105, 108, K::Seconds, 2.0f, "s" },
    { 109, 109, K::Travel, 1.0f, "travel" },
    { 110, 110, K::Seconds, 2.0f, "s" },
    { 111, 119, K::Plain, 1.0f, "" },
    { 120, 120, K::RatioTravel, 1.0f, "ratioNorm" },
    { 121, 123, K::Plain, 1.0f, "" },
    { 124, 127, K::FmDepth, 4.0f, "FM" },
    { 128, 128, K::Plain, 1.0f, "" },
    { 129, 182, K::Travel, 1.0f, "travel" },
    { 183, 183, K::Plain, 1.0f, "" },
    { 184, 184, K::Decibels, 1.0f, "dB" },
    { 185, 185, K::Plain, 1.0f, "" },
    { 186, 186, K::Decibels, 1.0f, "dB" },
    { 187, 188, K::Plain, 200.0f, "" },
    { 189, 190, K::Plain, 1.0f, "" },
    { 191, 222, K::Percent, 1.0f, "" },
    { 223, 246, K::Travel, 1.0f, "travel" },
};

struct TargetName
{
    const char* id;
    const char* name;
};

// The first two need the whole id; the others also name any id that ends with them.
constexpr TargetName kWholeIdNames[] = { { "mix", "Osc Mix" }, { "pan", "Pan" } };

constexpr TargetName kSuffixNames[] = {
    { "OSC1_SEMITONE", "Osc1 Semi" },
    { "OSC2_SEMITONE", "Osc2 Semi" },
    { "OSC1_FINE", "Osc1 Fine" },
    { "OSC2_FINE", "Osc2 Fine" },
    { "OSC1_LEVEL", "Osc1 Level" },
    { "OSC2_LEVEL", "Osc2 Level" },
    { "OSC1_PW", "Osc1 PW" },
    { "OSC2_PW", "Osc2 PW" },
    { "OSC1_WT_POSITION", "Osc1 WT Position" },
    { "OSC2_WT_POSITION", "Osc2 WT Position" },
    { "OSC1_SAMPLE_START", "Osc1 Sample Start" },
    { "OSC2_SAMPLE_START", "Osc2 Sample Start" },
    { "OSC1_UNISON_DETUNE", "Osc1 Detune" },
    { "OSC2_UNISON_DETUNE", "Osc2 Detune" },
    { "OSC1_UNISON_SPREAD", "Osc1 Spread" },
    { "OSC2_UNISON_SPREAD", "Osc2 Spread" },
    { "OSC1_UNISON_BLEND", "Osc1 Blend" },
    { "OSC2_UNISON_BLEND", "Osc2 Blend" },
    { "OSC1_UNISON_DRIFT", "Osc1 Drift" },
    { "OSC2_UNISON_DRIFT", "Osc2 Drift" },
    { "OSC1_MUTATE_SMF_DENSITY", "Mutation Density" },
    { "OSC2_MUTATE_SMF_DENSITY", "Mutation Density" },
    { "OSC1_MUTATE_SMF_DECAY", "Mutation Decay" },
    { "OSC2_MUTATE_SMF_DECAY", "Mutation Decay" },
    { "OSC1_MUTATE_SMF_GAIN", "Mutation Gain" },
    { "OSC2_MUTATE_SMF_GAIN", "Mutation Gain" },
    { "OSC1_DNAFLUX_SMF_DENSITY", "DNA Flux Density" },
    { "OSC2_DNAFLUX_SMF_DENSITY", "DNA Flux Density" },
    { "OSC1_DNAFLUX_SMF_DECAY", "DNA Flux Decay" },
    { "OSC2_DNAFLUX_SMF_DECAY", "DNA Flux Decay" },
    { "OSC1_DNAFLUX_SMF_GAIN", "DNA Flux Gain" },
    { "OSC2_DNAFLUX_SMF_GAIN", "DNA Flux Gain" },
};
} // namespace

RouteDisplaySpec makeRouteDisplaySpec (int destination, int lane, const juce::String& paramId)
{
    RouteDisplaySpec spec;
    spec.destination = destination;
    spec.lane = lane;
    spec.paramId = paramId;

    for (const auto& rule : kRules)
    {
        if (destination >= rule.first && destination <= rule.last)
        {
            spec.kind = rule.kind;
            spec.scale = rule.scale;
            spec.unit = rule.unit;
            break;
        }
    }

    return spec;
}

juce::String modulationTargetDisplayName (const juce::String& parameterId)
{
    const auto normalised = parameterId.trim().toLowerCase();

    if (normalised.isEmpty())
        return {};

    for (const auto& entry : kWholeIdNames)
        if (normalised == entry.id)
            return entry.name;

    for (const auto& entry : kSuffixNames)
        if (paramIdMatches (normalised, entry.id))
            return entry.name;

    return parameterId.replace ("OSC1_", "Osc1 ")
        .replace ("OSC2_", "Osc2 ")
        .replace ("osc1_", "Osc1 ")
        .replace ("osc2_", "Osc2 ")
        .replace ("_", " ")
        .trim();
}

bool isGenericTargetLabel (const juce::String& label)
{
    const auto normalised = label.trim().toLowerCase();
    return normalised.isEmpty() || normalised == "parameter" || normalised == "target";
}
} // namespace OMBRIX::UI
