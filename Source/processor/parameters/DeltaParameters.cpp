/*
    Delta, FM routing and sync mode parameters. The Delta ratio is the
    modulator's frequency as a multiple of the note, on a skewed range so
    the low integer ratios get most of the travel. SYNC_MODE replaces the
    older on/off OSC_SYNC, which stays for stored patches.
*/
#include "processor/parameters/DeltaParameters.h"

void addDeltaParameters (ParameterSpecList& list)
{
    constexpr auto unit = RangeSpec::stepped (0.0f, 1.0f, 0.01f);
    constexpr auto fmDepth = RangeSpec::stepped (0.0f, 4.0f, 0.01f);

    addChoiceParameter (list, "DELTA_WAVE", "Delta Wave",
                        { "Sine", "Triangle", "Saw", "Square", "Noise (White)", "Noise (Pink)" }, 0);
    addFloatParameter (list, "DELTA_RATIO", "Delta Ratio", RangeSpec::skewed (0.25f, 32.0f, 0.01f, 0.3f), 1.0f);
    addFloatParameter (list, "DELTA_FEEDBACK", "Delta Feedback", unit, 0.0f);
    addFloatParameter (list, "DELTA_LEVEL", "Delta Level", unit, 0.0f);
    addFloatParameter (list, "DELTA_AMOUNT", "Delta Mod Amount", unit, 1.0f);
    addChoiceParameter (list, "FM_ALGO", "FM Algorithm",
                        { "None", "A->B", "A->B->C", "A->(B+C)", "(A+B)->C", "Double Carrier", "Feedback Loop", "Custom" }, 0);
    addFloatParameter (list, "FM_DEPTH_A_B", "FM Depth A->B", fmDepth, 0.0f);
    addFloatParameter (list, "FM_DEPTH_D_A", "FM Depth Delta->A", fmDepth, 0.0f);
    addFloatParameter (list, "FM_DEPTH_D_B", "FM Depth Delta->B", fmDepth, 0.0f);
    addFloatParameter (list, "FM_DEPTH_B_A", "FM Depth B->A", fmDepth, 0.0f);
    addChoiceParameter (list, "SYNC_MODE", "Sync Mode", { "Off", "Legacy", "Hard", "Soft", "Windowed" }, 0);
    addFloatParameter (list, "SYNC_AMOUNT", "Sync Amount", unit, 1.0f);
}
