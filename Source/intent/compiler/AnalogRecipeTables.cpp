/*
 * Holds the numbers behind the analog recipes as constant tables, read through the accessors at
 * the end. A row is one parameter with nine cells, one for each recipe in the order of
 * AnalogRecipeKind from monoAnalogBass to detunedDualSaw, and a cell holds four values, one for
 * each variation. New patches take the voice, unison and effects rows, with cue rows replacing
 * single values when the prompt asks; transform candidates take the shorter lists of
 * analogTargetedWrites. The order of rows and cells is part of the contract with the pass that
 * reads them.
 */
#include "intent/compiler/AnalogRecipeTables.h"

namespace ombrix::intent
{
namespace
{
using Cell = AnalogCell;
// Marks a parameter that a recipe leaves as the patch has it, in all four variations. writeFull
// tests voice and cue values with isWritten, but not unison or effects values, so the mark cannot
// be used freely in each table. OSC2_SEMITONE uses it for six recipes, and NOISE_LEVEL has real
// values for the Juno pad alone.
constexpr Cell kSkip { kNotWritten, kNotWritten, kNotWritten, kNotWritten };

// clang-format off
const std::array<AnalogRow, 19> kVoiceRows { {
    { "VOICES", { Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 4.0f, 3.0f, 6.0f, 4.0f }, Cell { 4.0f, 3.0f, 6.0f, 5.0f }, Cell { 7.0f, 6.0f, 9.0f, 8.0f }, Cell { 8.0f, 6.0f, 10.0f, 9.0f }, Cell { 7.0f, 6.0f, 9.0f, 8.0f }, Cell { 4.0f, 3.0f, 6.0f, 4.0f } } },
    { "GLIDE_TIME", { Cell { 0.0f, 12.0f, 24.0f, 38.0f }, Cell { 34.0f, 52.0f, 72.0f, 90.0f }, Cell { 34.0f, 52.0f, 72.0f, 90.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "OSC1_WAVE", { Cell { 0.0f, 1.0f, 0.0f, 1.0f }, Cell { 0.0f, 1.0f, 0.0f, 1.0f }, Cell { 0.0f, 1.0f, 0.0f, 1.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 3.0f, 0.0f, 3.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "OSC2_WAVE", { Cell { 3.0f, 2.0f, 3.0f, 1.0f }, Cell { 0.0f, 1.0f, 1.0f, 0.0f }, Cell { 0.0f, 1.0f, 1.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 1.0f }, Cell { 1.0f, 1.0f, 0.0f, 1.0f }, Cell { 1.0f, 1.0f, 0.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 0.0f, 3.0f, 0.0f, 1.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "OSC1_PW", { Cell { 0.5f, 0.44f, 0.5f, 0.62f }, Cell { 0.5f, 0.38f, 0.5f, 0.64f }, Cell { 0.5f, 0.38f, 0.5f, 0.64f }, Cell { 0.5f, 0.5f, 0.5f, 0.5f }, Cell { 0.34f, 0.44f, 0.58f, 0.68f }, Cell { 0.34f, 0.44f, 0.58f, 0.68f }, Cell { 0.5f, 0.5f, 0.5f, 0.5f }, Cell { 0.5f, 0.5f, 0.5f, 0.5f }, Cell { 0.5f, 0.5f, 0.5f, 0.5f } } },
    { "OSC2_PW", { Cell { 0.5f, 0.5f, 0.48f, 0.58f }, Cell { 0.5f, 0.42f, 0.58f, 0.5f }, Cell { 0.5f, 0.42f, 0.58f, 0.5f }, Cell { 0.5f, 0.47f, 0.55f, 0.42f }, Cell { 0.62f, 0.54f, 0.42f, 0.3f }, Cell { 0.62f, 0.54f, 0.42f, 0.3f }, Cell { 0.44f, 0.36f, 0.58f, 0.66f }, Cell { 0.5f, 0.5f, 0.5f, 0.58f }, Cell { 0.5f, 0.47f, 0.55f, 0.42f } } },
    { "OSC1_LEVEL", { Cell { 0.9f, 0.92f, 0.86f, 0.84f }, Cell { 0.94f, 0.94f, 0.94f, 0.94f }, Cell { 0.94f, 0.94f, 0.94f, 0.94f }, Cell { 0.82f, 0.88f, 0.76f, 0.8f }, Cell { 0.82f, 0.88f, 0.76f, 0.8f }, Cell { 0.82f, 0.88f, 0.76f, 0.8f }, Cell { 0.78f, 0.84f, 0.72f, 0.76f }, Cell { 0.82f, 0.88f, 0.76f, 0.8f }, Cell { 0.82f, 0.88f, 0.76f, 0.8f } } },
    { "OSC2_LEVEL", { Cell { 0.0f, 0.0f, 0.16f, 0.22f }, Cell { 0.0f, 0.0f, 0.08f, 0.12f }, Cell { 0.0f, 0.0f, 0.08f, 0.12f }, Cell { 0.42f, 0.32f, 0.58f, 0.48f }, Cell { 0.34f, 0.25f, 0.48f, 0.4f }, Cell { 0.34f, 0.25f, 0.48f, 0.4f }, Cell { 0.44f, 0.34f, 0.58f, 0.5f }, Cell { 0.32f, 0.24f, 0.44f, 0.38f }, Cell { 0.42f, 0.32f, 0.58f, 0.48f } } },
    { "OSC2_SEMITONE", { Cell { 0.0f, 0.0f, -12.0f, -12.0f }, kSkip, kSkip, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, kSkip, kSkip, kSkip, kSkip, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "OSC2_FINE", { Cell { 0.0f, 0.0f, -3.0f, 4.0f }, Cell { 0.0f, 0.0f, -5.0f, 6.0f }, Cell { 0.0f, 0.0f, -5.0f, 6.0f }, Cell { -4.0f, 4.0f, 8.0f, -7.0f }, Cell { -5.0f, 4.0f, 8.0f, -7.0f }, Cell { -5.0f, 4.0f, 8.0f, -7.0f }, Cell { -4.0f, 4.0f, 7.0f, -6.0f }, Cell { -3.0f, 3.0f, 6.0f, -5.0f }, Cell { -7.0f, 7.0f, 12.0f, -11.0f } } },
    { "SUB_LEVEL", { Cell { 0.18f, 0.24f, 0.12f, 0.2f }, Cell { 0.08f, 0.12f, 0.05f, 0.1f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.05f, 0.0f, 0.03f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.05f, 0.08f, 0.03f, 0.06f }, Cell { 0.05f, 0.08f, 0.03f, 0.06f }, Cell { 0.0f, 0.05f, 0.0f, 0.03f } } },
    { "NOISE_LEVEL", { kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, Cell { 0.018f, 0.01f, 0.028f, 0.022f }, kSkip, kSkip } },
    { "ATTACK", { Cell { 0.002f, 0.001f, 0.004f, 0.003f }, Cell { 0.001f, 0.001f, 0.002f, 0.001f }, Cell { 0.001f, 0.001f, 0.002f, 0.001f }, Cell { 0.008f, 0.004f, 0.014f, 0.006f }, Cell { 0.01f, 0.005f, 0.018f, 0.008f }, Cell { 0.24f, 0.12f, 0.42f, 0.3f }, Cell { 0.38f, 0.22f, 0.62f, 0.46f }, Cell { 0.018f, 0.008f, 0.032f, 0.014f }, Cell { 0.008f, 0.004f, 0.014f, 0.006f } } },
    { "DECAY", { Cell { 0.22f, 0.17f, 0.3f, 0.25f }, Cell { 0.18f, 0.13f, 0.23f, 0.155f }, Cell { 0.18f, 0.13f, 0.23f, 0.155f }, Cell { 0.28f, 0.21f, 0.36f, 0.25f }, Cell { 0.3f, 0.22f, 0.39f, 0.26f }, Cell { 0.72f, 0.54f, 0.95f, 0.78f }, Cell { 0.88f, 0.66f, 1.15f, 0.94f }, Cell { 0.46f, 0.34f, 0.62f, 0.42f }, Cell { 0.28f, 0.21f, 0.36f, 0.25f } } },
    { "SUSTAIN", { Cell { 0.68f, 0.58f, 0.74f, 0.62f }, Cell { 0.2f, 0.12f, 0.28f, 0.16f }, Cell { 0.42f, 0.34f, 0.52f, 0.38f }, Cell { 0.68f, 0.6f, 0.76f, 0.64f }, Cell { 0.62f, 0.54f, 0.72f, 0.58f }, Cell { 0.76f, 0.68f, 0.84f, 0.72f }, Cell { 0.8f, 0.72f, 0.88f, 0.77f }, Cell { 0.58f, 0.48f, 0.68f, 0.54f }, Cell { 0.68f, 0.6f, 0.76f, 0.64f } } },
    { "RELEASE", { Cell { 0.06f, 0.045f, 0.095f, 0.075f }, Cell { 0.06f, 0.045f, 0.09f, 0.055f }, Cell { 0.11f, 0.075f, 0.16f, 0.095f }, Cell { 0.24f, 0.15f, 0.38f, 0.21f }, Cell { 0.26f, 0.17f, 0.42f, 0.23f }, Cell { 1.2f, 0.82f, 1.75f, 1.35f }, Cell { 1.45f, 1.0f, 2.1f, 1.65f }, Cell { 0.42f, 0.3f, 0.62f, 0.48f }, Cell { 0.24f, 0.15f, 0.38f, 0.21f } } },
    { "FILTER1_CUTOFF", { Cell { 980.0f, 720.0f, 1450.0f, 1120.0f }, Cell { 820.0f, 520.0f, 1350.0f, 680.0f }, Cell { 1850.0f, 1250.0f, 2750.0f, 1550.0f }, Cell { 4300.0f, 3200.0f, 6100.0f, 3750.0f }, Cell { 3900.0f, 2900.0f, 5400.0f, 3400.0f }, Cell { 2800.0f, 2100.0f, 3900.0f, 2450.0f }, Cell { 2650.0f, 1950.0f, 3650.0f, 2300.0f }, Cell { 2850.0f, 2150.0f, 4100.0f, 2500.0f }, Cell { 4300.0f, 3200.0f, 6100.0f, 3750.0f } } },
    { "FILTER1_RESONANCE", { Cell { 0.18f, 0.26f, 0.14f, 0.31f }, Cell { 0.62f, 0.74f, 0.55f, 0.81f }, Cell { 0.62f, 0.74f, 0.55f, 0.81f }, Cell { 0.16f, 0.24f, 0.12f, 0.28f }, Cell { 0.14f, 0.22f, 0.11f, 0.26f }, Cell { 0.14f, 0.22f, 0.11f, 0.26f }, Cell { 0.12f, 0.18f, 0.09f, 0.21f }, Cell { 0.1f, 0.16f, 0.08f, 0.19f }, Cell { 0.16f, 0.24f, 0.12f, 0.28f } } },
    { "FILTER1_ENV_AMOUNT", { Cell { 1450.0f, 1900.0f, 1050.0f, 2250.0f }, Cell { 4200.0f, 5200.0f, 3350.0f, 6100.0f }, Cell { 4200.0f, 5200.0f, 3350.0f, 6100.0f }, Cell { 1200.0f, 1650.0f, 850.0f, 1900.0f }, Cell { 900.0f, 1350.0f, 650.0f, 1550.0f }, Cell { 900.0f, 1350.0f, 650.0f, 1550.0f }, Cell { 720.0f, 1050.0f, 480.0f, 1250.0f }, Cell { 650.0f, 920.0f, 450.0f, 1100.0f }, Cell { 1200.0f, 1650.0f, 850.0f, 1900.0f } } },
} };

// The row order is the parameter order of AnalogWriter::writeUnison, and the pass does not read
// the ids: moving a row changes the sound, renaming one does not. Apart from the voice count,
// oscillator 2 has no row, because writeUnison scales oscillator 1's values for it: the Juno pad's
// drift of 0.065 in variation 0 becomes 0.065 * 0.86 = 0.0559. Each cell needs real values, as
// nothing filters out kSkip on this path.
const std::array<AnalogRow, 7> kUnisonRows { {
    { "OSC1_UNISON_VOICES", { Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 2.0f, 1.0f, 3.0f, 2.0f }, Cell { 2.0f, 1.0f, 3.0f, 2.0f }, Cell { 3.0f, 2.0f, 5.0f, 4.0f }, Cell { 3.0f, 2.0f, 5.0f, 4.0f }, Cell { 2.0f, 1.0f, 3.0f, 2.0f }, Cell { 2.0f, 1.0f, 3.0f, 2.0f } } },
    { "OSC2_UNISON_VOICES", { Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 2.0f, 2.0f, 2.0f, 2.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f }, Cell { 1.0f, 1.0f, 1.0f, 1.0f } } },
    { "OSC1_UNISON_DETUNE", { Cell { 0.01f, 0.01f, 0.01f, 0.01f }, Cell { 0.01f, 0.01f, 0.01f, 0.01f }, Cell { 0.01f, 0.01f, 0.01f, 0.01f }, Cell { 0.05f, 0.035f, 0.09f, 0.07f }, Cell { 0.06f, 0.04f, 0.1f, 0.08f }, Cell { 0.06f, 0.04f, 0.1f, 0.08f }, Cell { 0.055f, 0.04f, 0.09f, 0.07f }, Cell { 0.035f, 0.025f, 0.06f, 0.045f }, Cell { 0.1f, 0.14f, 0.18f, 0.16f } } },
    { "OSC1_UNISON_SPREAD", { Cell { 0.04f, 0.04f, 0.04f, 0.04f }, Cell { 0.03f, 0.03f, 0.03f, 0.03f }, Cell { 0.03f, 0.03f, 0.03f, 0.03f }, Cell { 0.28f, 0.18f, 0.54f, 0.36f }, Cell { 0.34f, 0.24f, 0.58f, 0.42f }, Cell { 0.34f, 0.24f, 0.58f, 0.42f }, Cell { 0.42f, 0.3f, 0.68f, 0.52f }, Cell { 0.28f, 0.18f, 0.46f, 0.34f }, Cell { 0.28f, 0.18f, 0.54f, 0.36f } } },
    { "OSC1_UNISON_DRIFT", { Cell { 0.025f, 0.04f, 0.055f, 0.07f }, Cell { 0.018f, 0.03f, 0.04f, 0.052f }, Cell { 0.018f, 0.03f, 0.04f, 0.052f }, Cell { 0.045f, 0.03f, 0.075f, 0.06f }, Cell { 0.055f, 0.04f, 0.085f, 0.07f }, Cell { 0.055f, 0.04f, 0.085f, 0.07f }, Cell { 0.065f, 0.045f, 0.095f, 0.08f }, Cell { 0.045f, 0.03f, 0.07f, 0.055f }, Cell { 0.045f, 0.03f, 0.075f, 0.06f } } },
    { "OSC1_UNISON_BLEND", { Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.18f, 0.1f, 0.28f, 0.22f }, Cell { 0.2f, 0.14f, 0.32f, 0.26f }, Cell { 0.2f, 0.14f, 0.32f, 0.26f }, Cell { 0.24f, 0.16f, 0.36f, 0.3f }, Cell { 0.16f, 0.1f, 0.24f, 0.2f }, Cell { 0.18f, 0.1f, 0.28f, 0.22f } } },
    { "OSC1_UNISON_PHASE_RAND", { Cell { 0.02f, 0.02f, 0.02f, 0.02f }, Cell { 0.015f, 0.015f, 0.015f, 0.015f }, Cell { 0.015f, 0.015f, 0.015f, 0.015f }, Cell { 0.07f, 0.04f, 0.13f, 0.1f }, Cell { 0.1f, 0.07f, 0.16f, 0.13f }, Cell { 0.1f, 0.07f, 0.16f, 0.13f }, Cell { 0.12f, 0.08f, 0.18f, 0.15f }, Cell { 0.075f, 0.05f, 0.12f, 0.09f }, Cell { 0.07f, 0.04f, 0.13f, 0.1f } } },
} };

// Unpacked by position in writeFxBundle, so the order is fixed. kSkip is allowed in the rate and
// depth rows only where the chorus mix is 0 in all four variations, since that zero stops them
// from being written. The classic and detuned saw leads have a mix of 0 in variation 1, so their
// rate of 0.34 goes unused there. The delay row is 0 throughout: a new patch gets delay only
// through the cue row.
const std::array<AnalogRow, 8> kFxRows { {
    { "CHORUS_MIX", { Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.05f, 0.0f, 0.12f, 0.08f }, Cell { 0.1f, 0.05f, 0.16f, 0.12f }, Cell { 0.28f, 0.2f, 0.4f, 0.34f }, Cell { 0.34f, 0.26f, 0.46f, 0.4f }, Cell { 0.12f, 0.07f, 0.2f, 0.15f }, Cell { 0.05f, 0.0f, 0.12f, 0.08f } } },
    { "CHORUS_RATE", { kSkip, kSkip, kSkip, Cell { 0.34f, 0.34f, 0.34f, 0.34f }, Cell { 0.32f, 0.24f, 0.45f, 0.38f }, Cell { 0.32f, 0.24f, 0.45f, 0.38f }, Cell { 0.3f, 0.22f, 0.42f, 0.35f }, Cell { 0.34f, 0.26f, 0.45f, 0.38f }, Cell { 0.34f, 0.34f, 0.34f, 0.34f } } },
    { "CHORUS_DEPTH", { kSkip, kSkip, kSkip, Cell { 0.3f, 0.3f, 0.3f, 0.3f }, Cell { 0.48f, 0.38f, 0.62f, 0.54f }, Cell { 0.48f, 0.38f, 0.62f, 0.54f }, Cell { 0.52f, 0.42f, 0.68f, 0.58f }, Cell { 0.36f, 0.28f, 0.48f, 0.4f }, Cell { 0.3f, 0.3f, 0.3f, 0.3f } } },
    { "REVERB_MIX", { Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.1f, 0.06f, 0.16f, 0.12f }, Cell { 0.12f, 0.08f, 0.18f, 0.14f }, Cell { 0.055f, 0.035f, 0.09f, 0.065f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "DELAY_MIX", { Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f }, Cell { 0.0f, 0.0f, 0.0f, 0.0f } } },
    { "DIST_DRIVE", { Cell { 2.0f, 3.5f, 1.5f, 4.5f }, Cell { 5.0f, 7.0f, 4.0f, 9.0f }, Cell { 5.0f, 7.0f, 4.0f, 9.0f }, Cell { 2.5f, 3.5f, 2.0f, 4.5f }, Cell { 1.5f, 2.5f, 1.0f, 3.0f }, Cell { 1.5f, 2.5f, 1.0f, 3.0f }, Cell { 1.2f, 2.0f, 0.8f, 2.5f }, Cell { 1.0f, 1.8f, 0.8f, 2.2f }, Cell { 2.5f, 3.5f, 2.0f, 4.5f } } },
    { "DIST_MIX", { Cell { 0.04f, 0.07f, 0.03f, 0.1f }, Cell { 0.14f, 0.19f, 0.11f, 0.23f }, Cell { 0.14f, 0.19f, 0.11f, 0.23f }, Cell { 0.06f, 0.08f, 0.05f, 0.1f }, Cell { 0.035f, 0.055f, 0.025f, 0.07f }, Cell { 0.035f, 0.055f, 0.025f, 0.07f }, Cell { 0.025f, 0.04f, 0.02f, 0.055f }, Cell { 0.02f, 0.035f, 0.015f, 0.045f }, Cell { 0.06f, 0.08f, 0.05f, 0.1f } } },
    { "FILTER1_DRIVE", { Cell { 0.08f, 0.12f, 0.06f, 0.16f }, Cell { 0.18f, 0.24f, 0.14f, 0.3f }, Cell { 0.18f, 0.24f, 0.14f, 0.3f }, Cell { 0.07f, 0.1f, 0.05f, 0.13f }, Cell { 0.05f, 0.08f, 0.04f, 0.1f }, Cell { 0.05f, 0.08f, 0.04f, 0.1f }, Cell { 0.05f, 0.07f, 0.04f, 0.09f }, Cell { 0.04f, 0.06f, 0.03f, 0.075f }, Cell { 0.07f, 0.1f, 0.05f, 0.13f } } },
} };

// Replacements that writeFull uses on demand; the accessors pick them by index, so the order
// matters. For delay and reverb, kSkip keeps the ordinary value: an acid bass asked for reverb
// stays at 0. In the glide row it would suppress the write instead, because the value is replaced
// before the isWritten test; the three leads that can turn mono therefore have real cells.
const std::array<AnalogRow, 3> kCueRows { {
    { "GLIDE_TIME", { kSkip, kSkip, kSkip, Cell { 18.0f, 8.0f, 28.0f, 42.0f }, Cell { 18.0f, 8.0f, 30.0f, 42.0f }, kSkip, kSkip, kSkip, Cell { 18.0f, 8.0f, 28.0f, 42.0f } } },
    { "DELAY_MIX", { kSkip, kSkip, Cell { 0.06f, 0.04f, 0.1f, 0.075f }, Cell { 0.07f, 0.04f, 0.11f, 0.08f }, Cell { 0.06f, 0.04f, 0.1f, 0.075f }, Cell { 0.06f, 0.04f, 0.1f, 0.075f }, Cell { 0.05f, 0.03f, 0.08f, 0.06f }, Cell { 0.04f, 0.025f, 0.07f, 0.05f }, Cell { 0.07f, 0.04f, 0.11f, 0.08f } } },
    { "REVERB_MIX", { kSkip, kSkip, Cell { 0.035f, 0.035f, 0.035f, 0.035f }, Cell { 0.05f, 0.03f, 0.08f, 0.04f }, Cell { 0.04f, 0.04f, 0.04f, 0.04f }, kSkip, kSkip, kSkip, Cell { 0.05f, 0.03f, 0.08f, 0.04f } } },
} };
// clang-format on
} // namespace

// These rows are written one by one under their own ids. writeFull recognises VOICES and
// GLIDE_TIME by name for mono leads, so renaming either disables that override. Related recipes
// share most cells: acid bass and acid lead differ only in sub level, sustain, release and cutoff
// (820 against 1850 in variation 0), the detuned dual saw and classic saw lead only in OSC2_FINE
// and variation 3 of OSC2_WAVE.
const std::array<AnalogRow, 19>& analogVoiceRows() noexcept
{
    return kVoiceRows;
}

// writeFull fills an array of seven from these rows with std::transform, which does not check the
// destination's size, so both lengths must change together.
const std::array<AnalogRow, 7>& analogUnisonRows() noexcept
{
    return kUnisonRows;
}

// After copying these values, writeFull overwrites elements 3 and 4 with the reverb and delay
// cues. A row inserted ahead of them would shift those indices.
const std::array<AnalogRow, 8>& analogFxRows() noexcept
{
    return kFxRows;
}

// Without this row a mono lead would keep the voice table's glide of 0; in variation 0 it gets 18.
const AnalogRow& analogMonoGlideRow() noexcept
{
    return kCueRows[0];
}

// The mono bass and acid bass have no value here, so a delay cue leaves them at 0; a classic saw
// lead in variation 2 gets 0.11.
const AnalogRow& analogDelayCueRow() noexcept
{
    return kCueRows[1];
}

// Has values for the acid lead, the PWM lead and the two saw leads, whose ordinary reverb mix is
// 0. Pads and keys already carry reverb, and the two basses stay at 0 even when cued.
const AnalogRow& analogReverbCueRow() noexcept
{
    return kCueRows[2];
}

// The lists are function-local statics, built on the first call that reaches them and returned by
// reference, so a caller may keep the reference. A trailing true makes the value a floor, which
// writeTargeted sends through writeAtLeast; an entry without it replaces the patch's value, up or
// down. Amplitude envelope, cutoff, voice count and oscillator levels appear in no list and so
// stay as the patch has them.
const std::vector<AnalogTargetedWrite>& analogTargetedWrites (AnalogRecipeKind kind)
{
    // clang-format off
    static const std::vector<AnalogTargetedWrite> none;
    // Sets oscillator 1 and a floor for the filter drive; oscillator 2's wave, tuning and level
    // stay those of the patch.
    static const std::vector<AnalogTargetedWrite> monoBass {
        { "OSC1_WAVE", Cell { 0.0f, 1.0f, 0.0f, 1.0f } },
        { "OSC1_PW", Cell { 0.5f, 0.44f, 0.5f, 0.62f } },
        { "FILTER1_DRIVE", Cell { 0.08f, 0.11f, 0.06f, 0.14f }, true },
        { "OSC1_UNISON_DRIFT", Cell { 0.025f, 0.04f, 0.055f, 0.07f } },
    };
    // The floors lie below the full recipe's values: resonance 0.58 against 0.62 in variation 0. A
    // patch with resonance 0.7 keeps it, and one with a glide of 10 is raised to 24.
    static const std::vector<AnalogTargetedWrite> acid {
        { "OSC1_WAVE", Cell { 0.0f, 1.0f, 0.0f, 1.0f } },
        { "OSC1_PW", Cell { 0.5f, 0.38f, 0.5f, 0.64f } },
        { "FILTER1_RESONANCE", Cell { 0.58f, 0.68f, 0.52f, 0.76f }, true },
        { "FILTER1_ENV_AMOUNT", Cell { 3200.0f, 4300.0f, 2700.0f, 5200.0f }, true },
        { "FILTER1_DRIVE", Cell { 0.14f, 0.2f, 0.12f, 0.25f }, true },
        { "GLIDE_TIME", Cell { 24.0f, 40.0f, 58.0f, 72.0f }, true },
    };
    // Unison voices and detune are not listed, so the drift and blend set here work with whatever
    // unison the patch has.
    static const std::vector<AnalogTargetedWrite> sawLead {
        { "OSC1_WAVE", Cell { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "OSC2_WAVE", Cell { 0.0f, 0.0f, 0.0f, 1.0f } },
        { "OSC2_FINE", Cell { -4.0f, 4.0f, 8.0f, -7.0f } },
        { "OSC1_UNISON_DRIFT", Cell { 0.04f, 0.028f, 0.065f, 0.052f } },
        { "OSC1_UNISON_BLEND", Cell { 0.16f, 0.1f, 0.24f, 0.2f } },
        { "FILTER1_DRIVE", Cell { 0.055f, 0.075f, 0.045f, 0.095f }, true },
    };
    // Shared by lead and pad, and without floors: a patch with a chorus mix of 0.4 drops to 0.14
    // in variation 0. Chorus rate and depth are not listed, so the patch's own stay in use.
    static const std::vector<AnalogTargetedWrite> pulse {
        { "OSC1_WAVE", Cell { 1.0f, 1.0f, 1.0f, 1.0f } },
        { "OSC2_WAVE", Cell { 1.0f, 1.0f, 0.0f, 1.0f } },
        { "OSC1_PW", Cell { 0.34f, 0.44f, 0.58f, 0.68f } },
        { "OSC2_PW", Cell { 0.62f, 0.54f, 0.42f, 0.3f } },
        { "OSC2_FINE", Cell { -4.0f, 4.0f, 7.0f, -6.0f } },
        { "OSC1_UNISON_DRIFT", Cell { 0.045f, 0.032f, 0.07f, 0.058f } },
        { "CHORUS_MIX", Cell { 0.14f, 0.08f, 0.22f, 0.18f } },
    };
    // The one list that sets drift on both oscillators. writeUnison is not used on this path, so
    // oscillator 2 has its own number, 0.05 in variation 0, instead of a scaled 0.06 * 0.86.
    static const std::vector<AnalogTargetedWrite> junoPad {
        { "OSC1_WAVE", Cell { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "OSC2_WAVE", Cell { 1.0f, 1.0f, 1.0f, 1.0f } },
        { "OSC2_PW", Cell { 0.44f, 0.36f, 0.58f, 0.66f } },
        { "OSC2_FINE", Cell { -4.0f, 4.0f, 7.0f, -6.0f } },
        { "OSC1_UNISON_DRIFT", Cell { 0.06f, 0.045f, 0.085f, 0.072f } },
        { "OSC2_UNISON_DRIFT", Cell { 0.05f, 0.038f, 0.074f, 0.062f } },
        { "CHORUS_MIX", Cell { 0.3f, 0.24f, 0.4f, 0.35f } },
        { "FILTER1_DRIVE", Cell { 0.045f, 0.06f, 0.035f, 0.075f }, true },
    };
    // The two waves differ in each variation (3 and 0, 0 and 3, 3 and 0, 0 and 1), so edit both
    // rows together to keep that.
    static const std::vector<AnalogTargetedWrite> warmKeys {
        { "OSC1_WAVE", Cell { 3.0f, 0.0f, 3.0f, 0.0f } },
        { "OSC2_WAVE", Cell { 0.0f, 3.0f, 0.0f, 1.0f } },
        { "OSC2_FINE", Cell { -3.0f, 3.0f, 6.0f, -5.0f } },
        { "OSC1_UNISON_DRIFT", Cell { 0.04f, 0.03f, 0.06f, 0.05f } },
        { "CHORUS_MIX", Cell { 0.1f, 0.06f, 0.16f, 0.13f } },
        { "FILTER1_DRIVE", Cell { 0.035f, 0.05f, 0.03f, 0.065f }, true },
    };
    // Drift, blend and drive floor equal those of sawLead. What sets this list apart is the wider
    // OSC2_FINE, up to 12 instead of 8, and equal waves on both oscillators in variation 3 too.
    static const std::vector<AnalogTargetedWrite> dualSaw {
        { "OSC1_WAVE", Cell { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "OSC2_WAVE", Cell { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "OSC2_FINE", Cell { -7.0f, 7.0f, 12.0f, -11.0f } },
        { "OSC1_UNISON_DRIFT", Cell { 0.04f, 0.028f, 0.065f, 0.052f } },
        { "OSC1_UNISON_BLEND", Cell { 0.16f, 0.1f, 0.24f, 0.2f } },
        { "FILTER1_DRIVE", Cell { 0.055f, 0.075f, 0.045f, 0.095f }, true },
    };
    // clang-format on

    switch (kind)
    {
        // There is no default label, so a compiler that warns about unhandled enumerators can
        // point out a new recipe without a list.
        case AnalogRecipeKind::monoAnalogBass: return monoBass;
        case AnalogRecipeKind::acidBass:
        case AnalogRecipeKind::acidLead: return acid;
        case AnalogRecipeKind::classicSawLead: return sawLead;
        case AnalogRecipeKind::pwmLead:
        case AnalogRecipeKind::pwmPad: return pulse;
        case AnalogRecipeKind::junoPad: return junoPad;
        case AnalogRecipeKind::warmAnalogKeys: return warmKeys;
        case AnalogRecipeKind::detunedDualSaw: return dualSaw;
        case AnalogRecipeKind::none: break;
    }

    // The empty list makes writeTargeted write nothing. applyAnalogClassics has already returned
    // for kind none, so for that caller this is only a fallback.
    return none;
}
} // namespace ombrix::intent
