/*
    Grain parameters. The ids grew with the engine and do not follow the
    names (OSC1_GRAIN_SIZE_MS is "Osc1 Grain Size", OSC1_ZEROZIZODA_ENABLE is
    "Osc1 Grain Enable"), so each oscillator's ids are given whole. Size is in
    milliseconds and density in grains per second, both on ranges centred on
    their musical middle (90 ms, 12 per second). The selector value d (1..18)
    names oscillator (d - 1) / 9 + 1 and its ((d - 1) mod 9)-th continuous
    setting.
*/
#include "engine/parameters/GrainParameters.h"

#include "engine/EngineSettings.h"
#include "engine/parameters/ModulationSlotParameters.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
/** The name words of the 14 settings, in creation order. */
constexpr const char* kGrainNameWords[kNumGrainParametersPerOscillator] = {
    "Enable", "Position", "Scan Rate", "Size", "Density", "Spray", "Pitch Spread",
    "Coherence", "Stereo Field", "Anchor", "Seed", "Direction", "Window", "Freeze"
};

/** The settings a modulation slot can drive, in selector order. */
constexpr int kNumGrainModulationTargets = 9;

/** Builds one oscillator's grain parameters from its ids, sharing the ranges and lists of both. */
class GrainParameterGroupBuilder
{
public:
    // Keeps a reference to the list, which must therefore outlive the builder.
    explicit GrainParameterGroupBuilder (ParameterSpecList& layoutToFill) : list (layoutToFill) {}

    // Pairs ids[n] with name (n) by index, so the ids must come in the order of kGrainNameWords.
    // The rows are the same for both oscillators; only the settings fields, lock targets, section
    // and availability are switched. An oscillator number other than 1 takes the second set, while
    // the number itself still appears in the names.
    void addOscillator (int oscillator, const std::array<juce::String, kNumGrainParametersPerOscillator>& ids)
    {
        namespace T = OMBRIX::NoteDNA;
        using Kind = NoteDnaValueKind;
        using Lock = NoteDnaLockClass;
        // Index 3 of oscillator 1 gives "Osc1 Grain Size".
        const auto name = [oscillator] (int index)
        {
            return "Osc" + juce::String (oscillator) + " Grain " + kGrainNameWords[index];
        };
        // Lock names put a space before the number, as in "Osc 1 Grain Size", so the two helpers
        // are not interchangeable.
        const auto lockName = [oscillator] (const char* words)
        {
            return "Osc " + juce::String (oscillator) + " " + words;
        };
        const auto one = oscillator == 1;
        // Both lock targets are spelled out at each call, so the two oscillators' target ids need
        // no fixed distance between them.
        const auto target = [one] (T::TargetId first, T::TargetId second)
        { return one ? first : second; };
        const auto& settings = settingsLayout();
        const auto& grain = one ? settings.osc1Grain : settings.osc2Grain;
        const auto s = one ? NoteDnaSection::Osc1 : NoteDnaSection::Osc2;
        const auto granular = one ? NoteDnaAvailability::Osc1Granular : NoteDnaAvailability::Osc2Granular;
        // Used by the enable row alone; the other thirteen rows depend on the granular condition.
        const auto engine = one ? NoteDnaAvailability::Osc1SampleEngine : NoteDnaAvailability::Osc2SampleEngine;
        constexpr auto unit = RangeSpec::continuous (0.0f, 1.0f);

        // The switch lands in a field of the settings themselves, not in the oscillator's grain
        // block like the rows below. Both switches, this one and freeze, are locked as choices.
        addBoolParameter (list, ids[0], name (0), false)
            .landsIn (one ? settings.osc1ZerozizodaEnable : settings.osc2ZerozizodaEnable)
            .lockable (target (T::OSC1_ZEROZIZODA_ENABLE, T::OSC2_ZEROZIZODA_ENABLE), lockName ("Zerozizoda Enable"),
                       Kind::Choice, s, Lock::Structural, engine);
        addFloatParameter (list, ids[1], name (1), unit, 0.5f)
            .landsIn (grain.position)
            .lockable (target (T::OSC1_GRAIN_POSITION, T::OSC2_GRAIN_POSITION), lockName ("Grain Position"), Kind::Unit, s,
                       Lock::Live, granular);
        // This row and the pitch spread are also locked on their steps; size and density have a
        // step too but do not ask for this.
        addFloatParameter (list, ids[2], name (2), RangeSpec::stepped (-4.0f, 4.0f, 0.001f), 0.0f)
            .landsIn (grain.scanRate)
            .lockable (target (T::OSC1_GRAIN_SCAN_RATE, T::OSC2_GRAIN_SCAN_RATE), lockName ("Grain Scan Rate"),
                       Kind::Bipolar, s, Lock::Live, granular)
            .lockedOnItsSteps();
        addFloatParameter (list, ids[3], name (3), sizeRange, 90.0f)
            .landsIn (grain.sizeMs)
            .lockable (target (T::OSC1_GRAIN_SIZE_MS, T::OSC2_GRAIN_SIZE_MS), lockName ("Grain Size"), Kind::Numeric, s,
                       Lock::Live, granular);
        addFloatParameter (list, ids[4], name (4), densityRange, 12.0f)
            .landsIn (grain.density)
            .lockable (target (T::OSC1_GRAIN_DENSITY, T::OSC2_GRAIN_DENSITY), lockName ("Grain Density"), Kind::Numeric, s,
                       Lock::Live, granular);
        addFloatParameter (list, ids[5], name (5), unit, 0.08f)
            .landsIn (grain.spray)
            .lockable (target (T::OSC1_GRAIN_SPRAY, T::OSC2_GRAIN_SPRAY), lockName ("Grain Spray"), Kind::Unit, s,
                       Lock::Live, granular);
        addFloatParameter (list, ids[6], name (6), RangeSpec::stepped (0.0f, 24.0f, 0.01f), 0.0f)
            .landsIn (grain.pitchSpread)
            .lockable (target (T::OSC1_GRAIN_PITCH_SPREAD, T::OSC2_GRAIN_PITCH_SPREAD), lockName ("Grain Pitch Spread"),
                       Kind::Numeric, s, Lock::Live, granular)
            .lockedOnItsSteps();
        addFloatParameter (list, ids[7], name (7), unit, 0.72f)
            .landsIn (grain.coherence)
            .lockable (target (T::OSC1_GRAIN_COHERENCE, T::OSC2_GRAIN_COHERENCE), lockName ("Grain Coherence"), Kind::Unit,
                       s, Lock::Live, granular);
        addFloatParameter (list, ids[8], name (8), unit, 0.55f)
            .landsIn (grain.stereoField)
            .lockable (target (T::OSC1_GRAIN_STEREO_FIELD, T::OSC2_GRAIN_STEREO_FIELD), lockName ("Grain Stereo Field"),
                       Kind::Unit, s, Lock::Live, granular);
        addFloatParameter (list, ids[9], name (9), unit, 0.0f)
            .landsIn (grain.anchor)
            .lockable (target (T::OSC1_GRAIN_ANCHOR, T::OSC2_GRAIN_ANCHOR), lockName ("Grain Anchor"), Kind::Unit, s,
                       Lock::Live, granular);
        // The seed's lock takes effect class NextNote, whereas the other continuous rows use Live.
        addFloatParameter (list, ids[10], name (10), unit, 0.5f)
            .landsIn (grain.seed)
            .lockable (target (T::OSC1_GRAIN_SEED, T::OSC2_GRAIN_SEED), lockName ("Grain Seed"), Kind::Unit, s,
                       Lock::NextNote, granular);
        // The value that lands is the list index, 0 to 3 here, and it goes through the clamped
        // binding, as the window's index does.
        addChoiceParameter (list, ids[11], name (11), directions, 0)
            .landsInClamped (grain.direction)
            .lockable (target (T::OSC1_GRAIN_DIRECTION, T::OSC2_GRAIN_DIRECTION), lockName ("Grain Direction"),
                       Kind::Choice, s, Lock::Structural, granular);
        addChoiceParameter (list, ids[12], name (12), windows, 0)
            .landsInClamped (grain.window)
            .lockable (target (T::OSC1_GRAIN_WINDOW, T::OSC2_GRAIN_WINDOW), lockName ("Grain Window"), Kind::Choice, s,
                       Lock::Structural, granular);
        addBoolParameter (list, ids[13], name (13), false)
            .landsIn (grain.freeze)
            .lockable (target (T::OSC1_GRAIN_FREEZE, T::OSC2_GRAIN_FREEZE), lockName ("Grain Freeze"), Kind::Choice, s,
                       Lock::Structural, granular);
    }

private:
    ParameterSpecList& list;
    // The arguments run minimum, maximum, centre, step. The plain midpoint of 5 and 500 would be
    // 252.5 ms; centring on 90 gives the short grains more of the travel. The size row repeats 90
    // as its default, so a change of centre should be checked against that row.
    static constexpr RangeSpec sizeRange = RangeSpec::centred (5.0f, 500.0f, 90.0f, 0.01f);
    static constexpr RangeSpec densityRange = RangeSpec::centred (0.25f, 120.0f, 12.0f, 0.01f);
    // A choice is identified by its position, so reordering the names in this list or the next
    // changes what an existing index selects.
    const juce::StringArray directions { "Forward", "Reverse", "Alternating", "Random" };
    const juce::StringArray windows { "Hann", "Blackman-Harris", "Tukey" };
};
} // namespace

// Entry n must belong to word n of kGrainNameWords, since addOscillator joins the two by index:
// entry 3, the GRAIN_SIZE_MS id, is paired with "Size".
std::array<juce::String, kNumGrainParametersPerOscillator> grainParameterIds (int oscillator)
{
    const juce::String osc = "OSC" + juce::String (oscillator) + "_";

    // The array has a fixed size of 14; leaving an id out would still compile and leave an empty
    // string at the end.
    return { osc + "ZEROZIZODA_ENABLE", osc + "GRAIN_POSITION", osc + "GRAIN_SCAN_RATE", osc + "GRAIN_SIZE_MS",
             osc + "GRAIN_DENSITY", osc + "GRAIN_SPRAY", osc + "GRAIN_PITCH_SPREAD", osc + "GRAIN_COHERENCE",
             osc + "GRAIN_STEREO_FIELD", osc + "GRAIN_ANCHOR", osc + "GRAIN_SEED", osc + "GRAIN_DIRECTION",
             osc + "GRAIN_WINDOW", osc + "GRAIN_FREEZE" };
}

// The position in this list is the selector value. Value 12 gives oscillator (12 - 1) / 9 + 1 = 2
// and setting 11 mod 9 = 2, which is word 3, so the entry reads "OSC2 Grain Size".
juce::StringArray makeGrainDestinationNames()
{
    juce::StringArray names { "Off" };

    // The + 1 skips "Enable", so targets 0 to 8 cover "Position" to "Anchor"; seed, direction,
    // window and freeze get no entry. Oscillators must stay the outer loop, or the selector
    // arithmetic no longer holds.
    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        for (int target = 0; target < kNumGrainModulationTargets; ++target)
            names.add ("OSC" + juce::String (oscillator) + " Grain " + kGrainNameWords[target + 1]);

    return names;
}

void addGrainParameters (ParameterSpecList& list)
{
    // One builder serves both oscillators, so its choice lists are built once.
    GrainParameterGroupBuilder group (list);

    for (int oscillator = 1; oscillator <= kNumMainOscillators; ++oscillator)
        group.addOscillator (oscillator, grainParameterIds (oscillator));

    // Built once ahead of the loop because every slot offers the same destinations.
    const auto destinations = makeGrainDestinationNames();

    // The selectors follow all the oscillator rows. Slot 32 uses lock target MOD1_GRAIN_DST + 31,
    // so those targets must be consecutive. Default 0 is "Off": a fresh slot drives no grain
    // setting. No settings field is bound here.
    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        addChoiceParameter (list, modulationSlotParameterId (slot, "GRAIN_DST"),
                            "Mod " + juce::String (slot) + " Grain Destination", destinations, 0)
            .lockable ((OMBRIX::NoteDNA::TargetId) (OMBRIX::NoteDNA::MOD1_GRAIN_DST + slot - 1),
                       "Mod " + juce::String (slot) + " Grain Destination", NoteDnaValueKind::Choice,
                       NoteDnaSection::ModRouting, NoteDnaLockClass::Structural);
}
} // namespace OMBRIX::Parameters
