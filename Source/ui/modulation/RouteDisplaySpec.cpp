/*
 * Turns a destination id into the kind, scale and unit its modulation is shown with, and a
 * parameter id into a readable name. Both are searches through constant tables, where the first
 * match ends the search. A destination that matches no rule leaves the spec's default kind, scale
 * and unit in place, while a parameter id that matches no name is tidied by text replacement
 * instead. Nothing here keeps state between calls.
 */
#include "ui/modulation/RouteDisplaySpec.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/controls/ParameterValueFormatting.h"

namespace OMBRIX::UI
{
namespace
{
// One row of the table: a run of destination ids, both ends included, that share a kind, scale and
// unit. A row for a single destination repeats its id, as for fineTune. The run is numeric, so an
// id added between the two ends takes the row's display without an edit here.
struct Rule
{
    int first;
    int last;
    RouteDisplayKind kind;
    // What a full amount of 1 is worth: with 20, as for the LFO rates, a snapped amount of 0.25
    // becomes an offset of 5. RouteDepth multiplies by it, and divides by it on the way back.
    float scale;
    // The Plain and Percent rows leave this empty.
    const char* unit;
};

using K = RouteDisplayKind;
namespace D = ModulationDestinations;

// Every destination from the first to the last of a rule reads the same; ids between or beyond the
// rules are not displayable.
constexpr Rule kRules[] = {
    { D::pitch, D::osc2Pitch, K::SemitoneTravel, 1.0f, "stTravel" },
    { D::fineTune, D::fineTune, K::Semitones, 1.0f, "st" },
    { D::osc1Fine, D::osc2Fine, K::Cents, 100.0f, "ct" },
    { D::fmAmount, D::fmAmount, K::Plain, 1.0f, "" },
    { D::cutoff1, D::cutoff1, K::CutoffTravel, 1.0f, "cutoffTravel" },
    { D::reso1, D::reso1, K::Travel, 1.0f, "travel" },
    { D::drive1, D::drive1, K::Decibels, 1.0f, "dB" },
    { D::cutoff2, D::cutoff2, K::CutoffTravel, 1.0f, "cutoffTravel" },
    { D::reso2, D::reso2, K::Travel, 1.0f, "travel" },
    { D::drive2, D::drive2, K::Decibels, 1.0f, "dB" },
    { D::filterBalance, D::filterBalance, K::Plain, 1.0f, "" },
    { D::mix, D::pulseWidth2, K::Travel, 1.0f, "travel" },
    { D::pan, D::uni2Drift, K::Plain, 1.0f, "" },
    { D::tablePosition1, D::forge2Pos, K::Travel, 1.0f, "travel" },
    { D::warp1Amt, D::dnaFlux2, K::Plain, 1.0f, "" },
    { D::distDrive, D::delayModDepth, K::Travel, 1.0f, "travel" },
    { D::lfo1Rate, D::lfo8Rate, K::LfoRate, 20.0f, "Hz" },
    { D::reverbSize, D::phaserMix, K::Travel, 1.0f, "travel" },
    { D::phaseFilt1Swp, D::phaseFilt2Swp, K::SweepHz, 8000.0f, "Hz" },
    { D::msegTime, D::msegTime, K::Plain, 2.0f, "" },
    { D::ampMsegTime, D::ampDec, K::Seconds, 2.0f, "s" },
    { D::ampSus, D::ampSus, K::Travel, 1.0f, "travel" },
    { D::ampRel, D::ampRel, K::Seconds, 2.0f, "s" },
    { D::ampCrv, D::ampCrv, K::Plain, 1.0f, "" },
    { D::filtDly, D::filtDec, K::Seconds, 2.0f, "s" },
    { D::filtSus, D::filtSus, K::Travel, 1.0f, "travel" },
    { D::filtRel, D::filtRel, K::Seconds, 2.0f, "s" },
    { D::filtCrv, D::filtCrv, K::Plain, 1.0f, "" },
    { D::mod1Dly, D::mod1Dec, K::Seconds, 2.0f, "s" },
    { D::mod1Sus, D::mod1Sus, K::Travel, 1.0f, "travel" },
    { D::mod1Rel, D::mod1Rel, K::Seconds, 2.0f, "s" },
    { D::mod1Crv, D::mod1Crv, K::Plain, 1.0f, "" },
    { D::mod2Dly, D::mod2Dec, K::Seconds, 2.0f, "s" },
    { D::mod2Sus, D::mod2Sus, K::Travel, 1.0f, "travel" },
    { D::mod2Rel, D::mod2Rel, K::Seconds, 2.0f, "s" },
    { D::mod2Crv, D::macro8Value, K::Plain, 1.0f, "" },
    { D::deltaRatio, D::deltaRatio, K::RatioTravel, 1.0f, "ratioNorm" },
    { D::deltaFdbk, D::deltaAmt, K::Plain, 1.0f, "" },
    { D::fmAToB, D::fmBToA, K::FmDepth, 4.0f, "FM" },
    { D::syncAmt, D::syncAmt, K::Plain, 1.0f, "" },
    { D::reverbTone, D::mxPrismMix, K::Travel, 1.0f, "travel" },
    { D::sample1Start, D::sample1Start, K::Plain, 1.0f, "" },
    { D::sample1Gain, D::sample1Gain, K::Decibels, 1.0f, "dB" },
    { D::sample2Start, D::sample2Start, K::Plain, 1.0f, "" },
    { D::sample2Gain, D::sample2Gain, K::Decibels, 1.0f, "dB" },
    { D::sample1XFade, D::sample2XFade, K::Plain, 200.0f, "" },
    { D::sample1Var, D::sample2Var, K::Plain, 1.0f, "" },
    { D::route1Depth, D::route32Depth, K::Percent, 1.0f, "" },
    { D::mxDynDrive, D::mxDelayCharacter, K::Travel, 1.0f, "travel" },
};

struct TargetName
{
    // Lower case in the whole-id table, which is compared by equality with an id already lowered.
    const char* id;
    const char* name;
};

// The first two need the whole id; the others also name any id that ends with them.
constexpr TargetName kWholeIdNames[] = { { "mix", "Osc Mix" }, { "pan", "Pan" } };

// Upper case here while the id looked up has been lowered, so a match relies on paramIdMatches
// disregarding case. The mutation and DNA flux names leave out the oscillator: both entries of a
// pair give the same text.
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
    // Set before the search, so a destination outside the rules still carries its identity.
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

    // A blank id stops here with an empty name, which isGenericTargetLabel counts as generic.
    if (normalised.isEmpty())
        return {};

    for (const auto& entry : kWholeIdNames)
        if (normalised == entry.id)
            return entry.name;

    for (const auto& entry : kSuffixNames)
        if (paramIdMatches (normalised, entry.id))
            return entry.name;

    // The prefixes go first because they contain the underscore that the later step replaces.
    // Replacement respects case and works on the id as passed in, so OSC1_WARP_AMT becomes Osc1
    // WARP AMT.
    return parameterId.replace ("OSC1_", "Osc1 ")
        .replace ("OSC2_", "Osc2 ")
        .replace ("osc1_", "Osc1 ")
        .replace ("osc2_", "Osc2 ")
        .replace ("_", " ")
        .trim();
}

bool isGenericTargetLabel (const juce::String& label)
{
    // Only the whole label counts, whatever its case or outer spaces: Target is generic, Target 2
    // is not.
    const auto normalised = label.trim().toLowerCase();
    return normalised.isEmpty() || normalised == "parameter" || normalised == "target";
}
} // namespace OMBRIX::UI
