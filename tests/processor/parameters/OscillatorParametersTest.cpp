// The oscillator block (positions 0 to 59) and the sample playback block
// (1579 to 1598): sample rows as the catalogue states them, and the
// oscillator-specific edge cases.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

// Each oscillator takes 20 positions in the same order, so oscillator 2 starts at 20 and fine tune
// moves from 6 to 26.
TEST (OscillatorParameters, CoreRowsOfBothOscillators)
{
    // The twins are not equal in all values: fine tune starts at 0 for oscillator 1 and at 7 for
    // oscillator 2. Semitone is a float row with an interval of 1, while wavetable, unison voices
    // and unison mode are integer rows.
    const Row rows[] = {
        choiceRow (0, "OSC1_ENGINE_TYPE", "Osc1 Engine", 3, 1),
        boolRow (1, "osc1_forge_mode", "Osc1 Forge Mode", false),
        intRow (2, "OSC1_WT_TABLE", "Osc1 Wavetable", 1, 4096, 1),
        floatRow (3, "OSC1_WT_POSITION", "Osc1 WT Position", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        choiceRow (4, "OSC1_WAVE", "Osc1 Wave", 4, 0),
        floatRow (5, "OSC1_SEMITONE", "Osc1 Semitone", -48.0f, 48.0f, 1.0f, 1.0f, 0.0f),
        floatRow (6, "OSC1_FINE", "Osc1 Fine", -100.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatRow (8, "OSC1_PW", "Osc1 PW", 0.05f, 0.95f, 0.01f, 1.0f, 0.5f),
        intRow (9, "OSC1_UNISON_VOICES", "Osc1 Unison", 1, 16, 1),
        floatRow (11, "OSC1_UNISON_PHASE_RAND", "Osc1 Phase Rand", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        intRow (13, "OSC1_UNISON_MODE", "Osc1 Unison Mode", 0, 6, 0),
        floatRow (14, "OSC1_UNISON_DETUNE", "Osc1 Detune", 0.0f, 1.0f, 0.01f, 1.0f, 0.2f),
        choiceRow (16, "OSC1_WARP_MODE", "Osc1 Warp Mode", 8, 0),
        choiceRow (18, "OSC1_MUTATE_MODE", "Osc1 Mutate Mode", 8, 2),
        floatRow (19, "OSC1_MUTATE_AMOUNT", "Osc1 Mutate Amount", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        choiceRow (20, "OSC2_ENGINE_TYPE", "Osc2 Engine", 3, 1),
        boolRow (21, "osc2_forge_mode", "Osc2 Forge Mode", false),
        floatRow (26, "OSC2_FINE", "Osc2 Fine", -100.0f, 100.0f, 0.01f, 1.0f, 7.0f),
        floatRow (27, "OSC2_LEVEL", "Osc2 Level", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        floatRow (35, "OSC2_UNISON_SPREAD", "Osc2 Spread", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (37, "OSC2_WARP_AMOUNT", "Osc2 Warp Amount", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (39, "OSC2_MUTATE_AMOUNT", "Osc2 Mutate Amount", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// After the two core blocks come three mutate SMF settings per oscillator (40 to 45), then seven
// DNA flux settings per oscillator (46 to 59). Oscillator 2 is thus offset by 3 in the first group
// and by 7 in the second: SMF gain goes from 42 to 45, the enable switch from 46 to 53.
TEST (OscillatorParameters, MutateSmfAndDnaFluxRows)
{
    // Both groups share the range 0.5 to 2 for their SMF settings but not the defaults: mutate
    // starts at 1.4, 1.3 and 1.5, whereas the DNA flux rows here start at 1. Copying one group's
    // defaults to the other would fail.
    const Row rows[] = {
        floatRow (40, "OSC1_MUTATE_SMF_DENSITY", "Osc1 SMF Density", 0.5f, 2.0f, 0.01f, 1.0f, 1.4f),
        floatRow (41, "OSC1_MUTATE_SMF_DECAY", "Osc1 SMF Decay", 0.5f, 2.0f, 0.01f, 1.0f, 1.3f),
        floatRow (42, "OSC1_MUTATE_SMF_GAIN", "Osc1 SMF Gain", 0.5f, 2.0f, 0.01f, 1.0f, 1.5f),
        floatRow (45, "OSC2_MUTATE_SMF_GAIN", "Osc2 SMF Gain", 0.5f, 2.0f, 0.01f, 1.0f, 1.5f),
        boolRow (46, "OSC1_DNAFLUX_ENABLE", "Osc1 DNA Flux Enable", false),
        choiceRow (47, "OSC1_DNAFLUX_MODE", "Osc1 DNA Flux Mode", 8, 2),
        floatRow (48, "OSC1_DNAFLUX_AMOUNT", "Osc1 DNA Flux Amount", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        boolRow (49, "OSC1_DNAFLUX_SOURCE_FORGE", "Osc1 DNA Flux Source Forge", false),
        floatRow (50, "OSC1_DNAFLUX_SMF_DENSITY", "Osc1 DNA Flux SMF Density", 0.5f, 2.0f, 0.01f, 1.0f, 1.0f),
        boolRow (53, "OSC2_DNAFLUX_ENABLE", "Osc2 DNA Flux Enable", false),
        floatRow (59, "OSC2_DNAFLUX_SMF_GAIN", "Osc2 DNA Flux SMF Gain", 0.5f, 2.0f, 0.01f, 1.0f, 1.0f),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// This block sits far from the other oscillator settings and has ten positions for each
// oscillator, so the gain moves from 1588 to 1598.
TEST (OscillatorParameters, SamplePlaybackRows)
{
    // Start and end default to 0 and 1, the full width of their range. Their interval of 0 means
    // positions are not rounded to steps. The root note is an integer row from 0 to 127 with 60 as
    // its default.
    const Row rows[] = {
        choiceRow (1579, "OSC1_SAMPLE_MODE", "Osc1 Sample Mode", 3, 1),
        floatRow (1580, "OSC1_SAMPLE_START", "Osc1 Sample Start", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (1581, "OSC1_SAMPLE_END", "Osc1 Sample End", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f),
        floatRow (1584, "OSC1_SAMPLE_LOOP_XFADE_MS", "Osc1 Sample Loop XFade", 0.0f, 200.0f, 0.0f, 1.0f, 5.0f),
        intRow (1585, "OSC1_SAMPLE_ROOT_NOTE", "Osc1 Sample Root Note", 0, 127, 60),
        boolRow (1586, "OSC1_SAMPLE_REVERSE", "Osc1 Sample Reverse", false),
        floatRow (1587, "OSC1_SAMPLE_START_RANDOM", "Osc1 Sample Start Random", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (1588, "OSC1_SAMPLE_GAIN", "Osc1 Sample Gain", 0.0f, 2.0f, 0.0f, 1.0f, 1.0f),
        choiceRow (1589, "OSC2_SAMPLE_MODE", "Osc2 Sample Mode", 3, 1),
        floatRow (1593, "OSC2_SAMPLE_LOOP_END", "Osc2 Sample Loop End", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f),
        floatRow (1598, "OSC2_SAMPLE_GAIN", "Osc2 Sample Gain", 0.0f, 2.0f, 0.0f, 1.0f, 1.0f),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// Collects behaviour the rows cannot show: list order, snapping, clamping and the spelling of ids.
TEST (OscillatorParameters, EdgeCases)
{
    // the wave list of the main oscillators starts with "Saw"
    EXPECT_EQ (choicesOf ("OSC2_WAVE"), juce::StringArray ({ "Saw", "Square", "Sine", "Triangle" }));
    // Index 1 is the default engine type in the rows above.
    EXPECT_EQ (choicesOf ("OSC1_ENGINE_TYPE")[1], "Wavetable");

    // fine tune snaps to hundredths; the semitone is a float with whole steps
    auto* fine = find ("OSC1_FINE");
    // Stops the test on a missing id, because the next line dereferences the pointer.
    ASSERT_NE (fine, nullptr);
    // 12.3456 is 11234.56 steps of 0.01 above -100, which rounds to 11235 and gives 12.35. The
    // tolerance is there because hundredths have no exact float form.
    EXPECT_NEAR (fine->getNormalisableRange().snapToLegalValue (12.3456f), 12.35f, 1.0e-4f);
    // The cast gives null for an integer parameter, so this holds the type to float although the
    // steps are whole.
    EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (find ("OSC1_SEMITONE")), nullptr);
    // 3.4 lies 51.4 steps above -48; rounding to 51 gives 3.
    EXPECT_FLOAT_EQ (find ("OSC1_SEMITONE")->getNormalisableRange().snapToLegalValue (3.4f), 3.0f);

    // a wavetable slot of 0 is outside the range and clamps to slot 1
    auto* table = find ("OSC1_WT_TABLE");
    ASSERT_NE (table, nullptr);
    // Going to the 0 to 1 scale holds 0 at the bottom of the range, and the way back turns that
    // bottom into 1, the lowest of the 4096 slots.
    EXPECT_FLOAT_EQ (table->convertFrom0to1 (table->convertTo0to1 (0.0f)), 1.0f);

    // the forge-mode ids exist only in lower case
    EXPECT_EQ (find ("OSC2_FORGE_MODE"), nullptr);
    // Position 21 is the second place in oscillator 2's block, the same place osc1_forge_mode has
    // at 1.
    EXPECT_EQ (positionOf ("osc2_forge_mode"), 21);
}
