/*
    Delta, FM routing and sync mode parameters. The Delta ratio is the
    modulator's frequency as a multiple of the note, on a skewed range so
    the low integer ratios get most of the travel. SYNC_MODE replaces the
    older on/off OSC_SYNC, which stays for stored patches.
*/
#include "engine/parameters/DeltaParameters.h"

#include "engine/EngineSettings.h"

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::Parameters
{
namespace
{
namespace D = OMBRIX::ModulationDestinations;
namespace T = OMBRIX::NoteDNA;
using Kind = NoteDnaValueKind;
using Lock = NoteDnaLockClass;
using Section = NoteDnaSection;
} // namespace

// Each add call returns the new parameter's spec, and the chained calls attach its links: landsIn
// the settings field, movedBy the modulation destination and lockable the Note DNA row. Nine of
// the twelve parameters have a modulation destination; the three choices have none.
void addDeltaParameters (ParameterSpecList& list)
{
    // One range for all four FM depths, 0 to 4 in steps of 0.01, so that the routes stay
    // comparable.
    constexpr auto fmDepth = RangeSpec::stepped (0.0f, 4.0f, 0.01f);
    const auto& f = settingsLayout();

    // The waveform is a list index rather than an amount, so it has no modulation destination, and
    // its lock is given the structural class explicitly.
    addChoiceParameter (list, "DELTA_WAVE", "Delta Wave",
                        { "Sine", "Triangle", "Saw", "Square", "Noise (White)", "Noise (Pink)" }, 0)
        .landsIn (f.deltaWave)
        .lockable (T::DELTA_WAVE, "Delta Wave", Kind::Choice, Section::Delta, Lock::Structural);
    // The default of 1 puts the modulator at the note's own frequency; the range reaches from a
    // quarter of it to 32 times it.
    addFloatParameter (list, "DELTA_RATIO", "Delta Ratio", RangeSpec::skewed (0.25f, 32.0f, 0.01f, 0.3f), 1.0f)
        .landsIn (f.deltaRatio)
        .movedBy (D::deltaRatio)
        .lockable (T::DELTA_RATIO, "Delta Ratio", Kind::Multiplier, Section::Delta);
    addFloatParameter (list, "DELTA_FEEDBACK", "Delta Feedback", kUnitRange, 0.0f)
        .landsIn (f.deltaFeedback)
        .movedBy (D::deltaFdbk)
        .lockable (T::DELTA_FEEDBACK, "Delta Feedback", Kind::Unit, Section::Delta);
    // The level starts at 0, as do the four FM depths below, whereas DELTA_AMOUNT starts at 1.
    addFloatParameter (list, "DELTA_LEVEL", "Delta Level", kUnitRange, 0.0f)
        .landsIn (f.deltaLevel)
        .movedBy (D::deltaLevel)
        .lockable (T::DELTA_LEVEL, "Delta Level", Kind::Unit, Section::Delta);
    addFloatParameter (list, "DELTA_AMOUNT", "Delta Mod Amount", kUnitRange, 1.0f)
        .landsIn (f.deltaAmount)
        .movedBy (D::deltaAmt)
        .lockable (T::DELTA_AMOUNT, "Delta Amount", Kind::Unit, Section::Delta);
    // This is the one parameter of the block with neither a modulation destination nor a note
    // lock; it only lands in the settings.
    addChoiceParameter (list, "FM_ALGO", "FM Algorithm",
                        { "None", "A->B", "A->B->C", "A->(B+C)", "(A+B)->C", "Double Carrier", "Feedback Loop", "Custom" }, 0)
        .landsIn (f.fmAlgo);
    // For each depth the id, settings field, destination and lock row must name the same route in
    // the same direction. In the ids D stands for Delta, so FM_DEPTH_D_A goes with fmDepthDA and
    // fmDeltaToA; a mismatch would still compile but would link the knob to another route.
    addFloatParameter (list, "FM_DEPTH_A_B", "FM Depth A->B", fmDepth, 0.0f)
        .landsIn (f.fmDepthAB)
        .movedBy (D::fmAToB)
        .lockable (T::FM_DEPTH_A_B, "FM Depth A to B", Kind::Numeric, Section::Delta);
    addFloatParameter (list, "FM_DEPTH_D_A", "FM Depth Delta->A", fmDepth, 0.0f)
        .landsIn (f.fmDepthDA)
        .movedBy (D::fmDeltaToA)
        .lockable (T::FM_DEPTH_D_A, "FM Depth D to A", Kind::Numeric, Section::Delta);
    addFloatParameter (list, "FM_DEPTH_D_B", "FM Depth Delta->B", fmDepth, 0.0f)
        .landsIn (f.fmDepthDB)
        .movedBy (D::fmDeltaToB)
        .lockable (T::FM_DEPTH_D_B, "FM Depth D to B", Kind::Numeric, Section::Delta);
    addFloatParameter (list, "FM_DEPTH_B_A", "FM Depth B->A", fmDepth, 0.0f)
        .landsIn (f.fmDepthBA)
        .movedBy (D::fmBToA)
        .lockable (T::FM_DEPTH_B_A, "FM Depth B to A", Kind::Numeric, Section::Delta);
    // The choice is kept as an index, with "Off" at 0 as the default, so a new mode belongs at the
    // end of the list.
    addChoiceParameter (list, "SYNC_MODE", "Sync Mode", { "Off", "Legacy", "Hard", "Soft", "Windowed" }, 0)
        .landsIn (f.syncMode)
        .lockable (T::SYNC_MODE, "Sync Mode", Kind::Choice, Section::Delta, Lock::Structural);
    addFloatParameter (list, "SYNC_AMOUNT", "Sync Amount", kUnitRange, 1.0f)
        .landsIn (f.syncAmount)
        .movedBy (D::syncAmt)
        .lockable (T::SYNC_AMOUNT, "Sync Amount", Kind::Unit, Section::Delta);
}
} // namespace OMBRIX::Parameters
