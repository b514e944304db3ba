/*
    Mixer parameters. The sub-oscillator's wave list has its own order
    ("Sine" first), unlike the main oscillators' and the LFOs' lists.
*/
#include "engine/parameters/MixerParameters.h"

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

// Appends the mixer rows in a fixed order, tying each to its settings field, modulation
// destination and lock target where it has them. A row without one of these links simply omits the
// call, so the chains differ on purpose-built lines and should not be evened out by copying a
// neighbour.
void addMixerParameters (ParameterSpecList& list)
{
    const auto& f = settingsLayout();

    // The landed value is the list index, with 0 for "Sine". This row asks for a structural lock;
    // the other lockable rows leave the lock class to its default.
    addChoiceParameter (list, "SUB_WAVE", "Sub Wave", { "Sine", "Square", "Triangle" }, 0)
        .landsIn (f.subWave)
        .lockable (T::SUB_WAVE, "Sub Wave", Kind::Choice, Section::VoiceMix, Lock::Structural);
    addFloatParameter (list, "SUB_LEVEL", "Sub Level", kUnitRange, 0.0f)
        .landsIn (f.subLevel)
        .movedBy (D::subLevel)
        .lockable (T::SUB_LEVEL, "Sub Level", Kind::Unit, Section::VoiceMix);
    addFloatParameter (list, "NOISE_LEVEL", "Noise Level", kUnitRange, 0.0f)
        .landsIn (f.noiseLevel)
        .movedBy (D::noiseLevel)
        .lockable (T::NOISE_LEVEL, "Noise Level", Kind::Unit, Section::VoiceMix);
    // Colour can be locked but has no modulation destination, unlike the noise level.
    addFloatParameter (list, "NOISE_COLOR", "Noise Color", kUnitRange, 0.0f)
        .landsIn (f.noiseColor)
        .lockable (T::NOISE_COLOR, "Noise Color", Kind::Unit, Section::VoiceMix);
    // The lock is labelled "Oscillator Mix" while the parameter itself shows as "Mix".
    addFloatParameter (list, "MIX", "Mix", kUnitRange, 0.5f)
        .landsIn (f.mix)
        .movedBy (D::mix)
        .lockable (T::MIX, "Oscillator Mix", Kind::Unit, Section::VoiceMix);
    addFloatParameter (list, "PAN", "Pan", RangeSpec::stepped (-1.0f, 1.0f, 0.01f), 0.0f)
        .landsIn (f.pan)
        .movedBy (D::pan)
        .lockable (T::PAN, "Pan", Kind::Bipolar, Section::VoiceMix);
    // The sync mode decides; this switch stays for stored patches and lands nowhere.
    addBoolParameter (list, "OSC_SYNC", "Osc Sync", false);
    // Modulation can move this amount, but it has no lock target.
    addFloatParameter (list, "FM_AMOUNT", "FM Amount", RangeSpec::stepped (-1.0f, 1.0f, 0.001f), 0.0f)
        .landsIn (f.fmAmount)
        .movedBy (D::fmAmount);
}
} // namespace OMBRIX::Parameters
