/*
    Filter parameters. The cutoff is in Hz on a skewed range (skew 0.45)
    that gives the low and middle frequencies most of a knob's travel, and it
    starts fully open; the envelope amount is in Hz as well, either way.
*/
#include "engine/parameters/FilterParameters.h"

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
// Each lock in this block names this one section, so the per-filter locks and the shared ones are
// filed together.
constexpr auto kFilterSection = NoteDnaSection::Filter;

// Appends six parameters for one filter. Each add call returns the new entry, and the chained
// calls then attach its settings field, its modulation destination if it has one, and its lock.
// The type is the one parameter of the block that gets no lock.
void addFilter (ParameterSpecList& list, const SharedChoiceLists& lists, int filter)
{
    // For filter 2 the cutoff gets the id FILTER2_CUTOFF, the host name "Filt2 Cutoff" and,
    // through lockName, the lock name "Filter 2 Cutoff".
    const juce::String id = "FILTER" + juce::String (filter) + "_";
    const juce::String name = "Filt" + juce::String (filter) + " ";
    const auto& f = settingsLayout();
    // Every choice below is between filter 1 and "anything else", so a number other than 1 lands
    // in filter 2's fields and destinations. Pass only 1 or 2.
    const auto one = filter == 1;
    const auto lockName = [filter] (const char* words)
    { return "Filter " + juce::String (filter) + " " + words; };

    addChoiceParameter (list, id + "TYPE", name + "Type", lists.filterChoices, 0)
        .landsIn (one ? f.filter1Type : f.filter2Type);
    addFloatParameter (list, id + "CUTOFF", name + "Cutoff", kCutoffRange, 20000.0f)
        .landsIn (one ? f.filter1Cutoff : f.filter2Cutoff)
        .movedBy (one ? D::cutoff1 : D::cutoff2)
        .lockable (one ? T::FILTER1_CUTOFF : T::FILTER2_CUTOFF, lockName ("Cutoff"), Kind::Frequency, kFilterSection);
    addFloatParameter (list, id + "RESONANCE", name + "Reso", kUnitRange, 0.0f)
        .landsIn (one ? f.filter1Resonance : f.filter2Resonance)
        .movedBy (one ? D::reso1 : D::reso2)
        .lockable (one ? T::FILTER1_RESONANCE : T::FILTER2_RESONANCE, lockName ("Resonance"), Kind::Unit, kFilterSection);
    addFloatParameter (list, id + "ENV_AMOUNT", name + "Env", RangeSpec::stepped (-10000.0f, 10000.0f, 0.01f), 0.0f)
        .landsIn (one ? f.filter1EnvAmount : f.filter2EnvAmount)
        .lockable (one ? T::FILTER1_ENV_AMOUNT : T::FILTER2_ENV_AMOUNT, lockName ("Env Amount"), Kind::Numeric, kFilterSection);
    addFloatParameter (list, id + "DRIVE", name + "Drive", kUnitRange, 0.0f)
        .landsIn (one ? f.filter1Drive : f.filter2Drive)
        .movedBy (one ? D::drive1 : D::drive2)
        .lockable (one ? T::FILTER1_DRIVE : T::FILTER2_DRIVE, lockName ("Drive"), Kind::Unit, kFilterSection);
    // A choice from a list rather than an amount, so it has no modulation destination and its lock
    // is marked structural, as are those of the link and the routing.
    addChoiceParameter (list, id + "CHARACTER", name + "Character", lists.filterCharacterChoices, 0)
        .landsIn (one ? f.filter1Character : f.filter2Character)
        .lockable (one ? T::FILTER1_CHARACTER : T::FILTER2_CHARACTER, lockName ("Character"), Kind::Choice, kFilterSection,
                   Lock::Structural);
}
} // namespace

void addFilterParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    // The call order is the parameter order: six for filter 1, six for filter 2, then the four
    // shared ones, which makes 16.
    addFilter (list, lists, 1);
    addFilter (list, lists, 2);

    const auto& f = settingsLayout();

    addBoolParameter (list, "FILTER_LINK", "Filter Link", false)
        .landsIn (f.filterLink)
        .lockable (T::FILTER_LINK, "Filter Link", Kind::Choice, kFilterSection, Lock::Structural);
    addChoiceParameter (list, "FILTER_ROUTING", "Filt Routing", { "Serial", "Parallel" }, 0)
        .landsIn (f.filterRouting)
        .lockable (T::FILTER_ROUTING, "Filter Routing", Kind::Choice, kFilterSection, Lock::Structural);
    addFloatParameter (list, "FILTER_BALANCE", "Filt Balance", kUnitRange, 0.5f)
        .landsIn (f.filterBalance)
        .movedBy (D::filterBalance)
        .lockable (T::FILTER_BALANCE, "Filter Balance", Kind::Unit, kFilterSection);
    // Unlike its neighbours, the id has no FILTER prefix; only the lock name mentions the filter.
    addFloatParameter (list, "KEYTRACK", "Keytrack", RangeSpec::stepped (0.0f, 2.0f, 0.01f), 1.0f)
        .landsIn (f.keytrack)
        .lockable (T::KEYTRACK, "Filter Keytrack", Kind::Numeric, kFilterSection);
}
} // namespace OMBRIX::Parameters
