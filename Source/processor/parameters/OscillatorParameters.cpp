/*
    Oscillator parameters. Oscillator 2 repeats oscillator 1 with "OSC2" in
    the id and "Osc2" in the name; only its fine tune starts detuned (7
    cents) so that a fresh patch has a little beating between the two. The
    forge-mode ids are lower case, as stored patches have them.
*/
#include "processor/parameters/OscillatorParameters.h"

#include "processor/parameters/ParameterConstants.h"

namespace
{
// Appends 20 parameters for one oscillator. Their order fixes their positions in the layout, so a
// line inserted or moved here shifts the parameters that follow, including oscillator 2's whole
// copy.
void addOscillatorCore (ParameterSpecList& list, const SharedChoiceLists& lists, int oscillator)
{
    const juce::String id = "OSC" + juce::String (oscillator) + "_";
    const juce::String name = "Osc" + juce::String (oscillator) + " ";
    // Used for forge mode alone. Ids are compared with their case, so this prefix cannot be merged
    // with the upper-case one.
    const juce::String lowerId = "osc" + juce::String (oscillator) + "_";

    // The default is a zero-based index, here the second engine in the shared list. Reordering
    // that list would change which engine a fresh patch starts with.
    addChoiceParameter (list, id + "ENGINE_TYPE", name + "Engine", lists.engineChoices, 1);
    addBoolParameter (list, lowerId + "forge_mode", name + "Forge Mode", false);
    // Wavetable slots are numbered from 1, so 0 is not a valid value and the upper bound is the
    // slot count itself, 4096.
    addIntParameter (list, id + "WT_TABLE", name + "Wavetable", 1, kMaxWavetableSlots, 1);
    addFloatParameter (list, id + "WT_POSITION", name + "WT Position", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.5f);
    addChoiceParameter (list, id + "WAVE", name + "Wave", { "Saw", "Square", "Sine", "Triangle" }, 0);
    // A step of 1 keeps this to whole semitones, four octaves either way. The fine tune below
    // covers the gaps: its 100 cents reach exactly one semitone up or down.
    addFloatParameter (list, id + "SEMITONE", name + "Semitone", RangeSpec::stepped (-48.0f, 48.0f, 1.0f), 0.0f);
    addFloatParameter (list, id + "FINE", name + "Fine", RangeSpec::stepped (-100.0f, 100.0f, 0.01f),
                       oscillator == 2 ? 7.0f : 0.0f);
    addFloatParameter (list, id + "LEVEL", name + "Level", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 1.0f);
    // The range stops 0.05 short of both 0 and 1 and lies evenly around the default of 0.5.
    addFloatParameter (list, id + "PW", name + "PW", RangeSpec::stepped (0.05f, 0.95f, 0.01f), 0.5f);
    addIntParameter (list, id + "UNISON_VOICES", name + "Unison", 1, 16, 1);
    addFloatParameter (list, id + "UNISON_BLEND", name + "Unison Blend", RangeSpec::continuous (0.0f, 1.0f), 0.0f);
    addFloatParameter (list, id + "UNISON_PHASE_RAND", name + "Phase Rand", RangeSpec::continuous (0.0f, 1.0f), 0.0f);
    addFloatParameter (list, id + "UNISON_DRIFT", name + "Drift", RangeSpec::continuous (0.0f, 1.0f), 0.0f);
    // A plain integer with seven values, 0 to 6, and no list of names, unlike the warp and Mutate
    // modes, which are choices.
    addIntParameter (list, id + "UNISON_MODE", name + "Unison Mode", 0, 6, 0);
    addFloatParameter (list, id + "UNISON_DETUNE", name + "Detune", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.2f);
    addFloatParameter (list, id + "UNISON_SPREAD", name + "Spread", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.5f);
    addChoiceParameter (list, id + "WARP_MODE", name + "Warp Mode", lists.warpModes, 0);
    // Warp runs both ways from a neutral-looking centre of 0, whereas the Mutate amount below
    // starts at the bottom of a one-sided range.
    addFloatParameter (list, id + "WARP_AMOUNT", name + "Warp Amount", RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f);
    addChoiceParameter (list, id + "MUTATE_MODE", name + "Mutate Mode", lists.mutateModes, 2);
    addFloatParameter (list, id + "MUTATE_AMOUNT", name + "Mutate Amount", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.0f);
}

// Appends three parameters that share one range but start above 1, unlike their DNA Flux
// counterparts, which start at 1. The display name leaves out "Mutate": OSC1_MUTATE_SMF_DECAY
// appears as "Osc1 SMF Decay".
void addMutateSmf (ParameterSpecList& list, int oscillator)
{
    const juce::String id = "OSC" + juce::String (oscillator) + "_MUTATE_SMF_";
    const juce::String name = "Osc" + juce::String (oscillator) + " SMF ";
    constexpr auto range = RangeSpec::stepped (0.5f, 2.0f, 0.01f);

    addFloatParameter (list, id + "DENSITY", name + "Density", range, 1.4f);
    addFloatParameter (list, id + "DECAY", name + "Decay", range, 1.3f);
    addFloatParameter (list, id + "GAIN", name + "Gain", range, 1.5f);
}

// Appends seven parameters. The mode uses the same choice list and default index as the
// oscillator's Mutate mode, so an edit to that list affects both.
void addDnaFlux (ParameterSpecList& list, const SharedChoiceLists& lists, int oscillator)
{
    const juce::String id = "OSC" + juce::String (oscillator) + "_DNAFLUX_";
    const juce::String name = "Osc" + juce::String (oscillator) + " DNA Flux ";
    // Equal to the range in addMutateSmf but declared separately; changing one leaves the other as
    // it is.
    constexpr auto smfRange = RangeSpec::stepped (0.5f, 2.0f, 0.01f);

    addBoolParameter (list, id + "ENABLE", name + "Enable", false);
    addChoiceParameter (list, id + "MODE", name + "Mode", lists.mutateModes, 2);
    addFloatParameter (list, id + "AMOUNT", name + "Amount", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.0f);
    addBoolParameter (list, id + "SOURCE_FORGE", name + "Source Forge", false);
    addFloatParameter (list, id + "SMF_DENSITY", name + "SMF Density", smfRange, 1.0f);
    addFloatParameter (list, id + "SMF_DECAY", name + "SMF Decay", smfRange, 1.0f);
    addFloatParameter (list, id + "SMF_GAIN", name + "SMF Gain", smfRange, 1.0f);
}

// Appends ten parameters. Their ids are repeated as suffixes in appendOscillatorIds, so a renamed
// or added setting needs the same change there.
void addSamplePlayback (ParameterSpecList& list, const SharedChoiceLists& lists, int oscillator)
{
    const juce::String id = "OSC" + juce::String (oscillator) + "_SAMPLE_";
    const juce::String name = "Osc" + juce::String (oscillator) + " Sample ";
    constexpr auto unit = RangeSpec::continuous (0.0f, 1.0f);

    addChoiceParameter (list, id + "MODE", name + "Mode", lists.sampleModes, 1);
    // The start and end defaults of 0 and 1 span the full range, for the sample and for its loop.
    // The four ranges are independent, so a host can set a start above its end.
    addFloatParameter (list, id + "START", name + "Start", unit, 0.0f);
    addFloatParameter (list, id + "END", name + "End", unit, 1.0f);
    addFloatParameter (list, id + "LOOP_START", name + "Loop Start", unit, 0.0f);
    addFloatParameter (list, id + "LOOP_END", name + "Loop End", unit, 1.0f);
    addFloatParameter (list, id + "LOOP_XFADE_MS", name + "Loop XFade", RangeSpec::continuous (0.0f, 200.0f), 5.0f);
    // 0 to 127 is the MIDI note range, and 60 is middle C.
    addIntParameter (list, id + "ROOT_NOTE", name + "Root Note", 0, 127, 60);
    addBoolParameter (list, id + "REVERSE", name + "Reverse", false);
    addFloatParameter (list, id + "START_RANDOM", name + "Start Random", unit, 0.0f);
    addFloatParameter (list, id + "GAIN", name + "Gain", RangeSpec::continuous (0.0f, 2.0f), 1.0f);
}
} // namespace

// Appends 60 parameters, family by family: 40 core, 6 SMF, 14 DNA Flux. The three loops must stay
// separate. Counting from 0 within this block, oscillator 2's SMF density is at 40 + 3 = 43; a
// single loop over the oscillators would put it at 30 + 20 = 50 and move other parameters with it.
void addOscillatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addOscillatorCore (list, lists, oscillator);

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addMutateSmf (list, oscillator);

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addDnaFlux (list, lists, oscillator);
}

// Appends 20 parameters, oscillator 1's ten before oscillator 2's. As a separate function it lets
// the caller place this block away from the other oscillator parameters.
void addSamplePlaybackParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        addSamplePlayback (list, lists, oscillator);
}
