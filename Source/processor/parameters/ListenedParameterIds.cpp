/*
    The listened ids, appended family by family. The order has no effect on
    behaviour; the content decides which changes reach the processor's
    parameter callback at once.
*/
#include "processor/parameters/ListenedParameterIds.h"

#include "engine/parameters/DiverUrorParameters.h"
#include "engine/parameters/EnvelopeParameters.h"
#include "engine/parameters/FxLaneParameters.h"
#include "engine/parameters/FxSettingSpecs.h"
#include "engine/parameters/GrainParameters.h"
#include "engine/parameters/ModulationSlotParameters.h"
#include "engine/parameters/OeqLaneParameters.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Processor
{
using namespace OMBRIX::Parameters;

namespace
{
// Appends 26 ids for one oscillator: 23 from the suffix list and three added by hand. The spelling
// has to match OscillatorParameters.cpp exactly, because findListened compares whole strings; a
// misspelt id would leave its parameter unflagged without raising an error.
void appendOscillatorIds (juce::StringArray& ids, int oscillator)
{
    static constexpr const char* suffixes[] = {
        "WAVE", "SEMITONE", "FINE", "PW", "LEVEL", "UNISON_VOICES", "UNISON_DETUNE", "UNISON_SPREAD",
        "UNISON_BLEND", "UNISON_DRIFT", "UNISON_PHASE_RAND", "UNISON_MODE", "ENGINE_TYPE",
        "SAMPLE_MODE", "SAMPLE_START", "SAMPLE_END", "SAMPLE_LOOP_START", "SAMPLE_LOOP_END",
        "SAMPLE_LOOP_XFADE_MS", "SAMPLE_ROOT_NOTE", "SAMPLE_REVERSE", "SAMPLE_START_RANDOM", "SAMPLE_GAIN"
    };
    const juce::String prefix = "OSC" + juce::String (oscillator) + "_";

    for (const auto* suffix : suffixes)
        ids.add (prefix + suffix);

    // Forge mode is the one oscillator id here with a lower-case prefix, so it cannot use the
    // shared one: oscillator 1 gives osc1_forge_mode, as addOscillatorCore spells it.
    ids.add ("osc" + juce::String (oscillator) + "_forge_mode");
    ids.add (prefix + "WT_TABLE");
    ids.add (prefix + "WT_POSITION");
}

/** The global delay's rhythm, spread and character reach the sound through the snapshot only. */
bool isUnlistenedDelayExtra (const juce::String& id)
{
    return id == "DELAY_RHYTHM" || id == "DELAY_SPREAD" || id == "DELAY_CHARACTER";
}

void appendFixedIds (juce::StringArray& ids)
{
    appendOscillatorIds (ids, 1);
    appendOscillatorIds (ids, 2);

    // The warp and Mutate amount ids are written out per oscillator rather than taken from the
    // suffix list, so a new one has to be entered for both oscillators. MUTATE_MODE is not among
    // them.
    ids.addArray ({ "SUB_WAVE", "SUB_LEVEL", "NOISE_COLOR", "NOISE_LEVEL", "MIX", "PAN", "FM_AMOUNT", "OSC_SYNC",
                    "OSC1_WARP_MODE", "OSC1_WARP_AMOUNT", "OSC1_MUTATE_AMOUNT",
                    "OSC2_WARP_MODE", "OSC2_WARP_AMOUNT", "OSC2_MUTATE_AMOUNT", "GLOBAL_WT_QUALITY" });

    for (int macro = 1; macro <= kNumMacros; ++macro)
        ids.add ("MACRO" + juce::String (macro));

    ids.addArray (envelopeSettingIds());

    ids.addArray ({ "MSEG_TIME_SCALE", "AMP_MSEG_TIME", "FILTER_MSEG_TIME", "MOD1_MSEG_TIME", "MOD2_MSEG_TIME",
                    "AMP_MSEG_RELEASE_TIME", "FILTER_MSEG_RELEASE_TIME", "MOD1_MSEG_RELEASE_TIME", "MOD2_MSEG_RELEASE_TIME" });

    // Two prefixes times six suffixes give 12 ids, FILTER1_TYPE to FILTER2_CHARACTER. The
    // juce::String wrapper is needed because two C string pointers cannot be joined with +.
    for (const auto* filter : { "FILTER1_", "FILTER2_" })
        for (const auto* suffix : { "TYPE", "CUTOFF", "RESONANCE", "ENV_AMOUNT", "DRIVE", "CHARACTER" })
            ids.add (juce::String (filter) + suffix);

    ids.addArray ({ "FILTER_ROUTING", "FILTER_BALANCE", "KEYTRACK", "FILTER_LINK", "OVERSAMPLING", "GLIDE_TIME" });

    // These six suffixes are the full set addLfo creates, 48 ids over eight LFOs. A setting added
    // there is not listened to until its suffix is added here too.
    for (int lfo = 1; lfo <= kNumLfos; ++lfo)
        for (const auto* suffix : { "SHAPE", "RATE", "SYNC", "RATE_SYNC", "BIPOLAR", "ENVELOPE" })
            ids.add ("LFO" + juce::String (lfo) + "_" + suffix);

    ids.addArray ({ "ARP_ON", "ARP_MODE", "ARP_OCTAVES", "ARP_RATE_SYNC", "ARP_GATE", "ARP_SWING" });

    // FX settings are listened to by default: a new entry in the spec table is picked up here
    // unless isUnlistenedDelayExtra names its id.
    for (const auto& spec : kFxSettingSpecs)
        if (! isUnlistenedDelayExtra (spec.id))
            ids.add (spec.id);
}
} // namespace

juce::StringArray buildListenedParameterIds()
{
    juce::StringArray ids;
    ids.ensureStorageAllocated (kNumListenedParameterIds);

    appendFixedIds (ids);

    const auto laneKeys = fxLaneParameterKeys();

    // Lanes count from 0, while the slots, steps and oscillators below count from 1.
    for (int lane = 0; lane < kNumFxLanes; ++lane)
        for (const auto& key : laneKeys)
            ids.add (fxLaneParameterId (lane, key));

    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        for (const auto* suffix : { "SRC", "DST", "DEPTH" })
            ids.add (modulationSlotParameterId (slot, suffix));

    for (int step = 1; step <= kNumArpSteps; ++step)
        for (const auto* prefix : { "ARP_STEP_", "ARP_VEL_", "ARP_GATE_" })
            ids.add (prefix + juce::String (step));

    // The ids come from the same function that addGrainParameters uses, so a renamed grain id
    // changes in both places together.
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        for (const auto& id : grainParameterIds (oscillator))
            ids.add (id);

    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        ids.add (modulationSlotParameterId (slot, "GRAIN_DST"));

    appendOeqParameterIds (ids);
    appendForgeLiveParameterIds (ids);

    // Checked in debug builds only. Adding or removing an id in one of the families means changing
    // the constant in the same edit; the check compares totals and does not tell which id differs.
    jassert (ids.size() == kNumListenedParameterIds);
    return ids;
}
} // namespace OMBRIX::Processor
