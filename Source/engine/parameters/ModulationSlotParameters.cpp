/*
    Modulation slot parameters. A source or destination choice index is the
    id in the modulation tables. The depth starts at -1, the bottom of its
    range, which is where stored patches expect a fresh slot.
*/
#include "engine/parameters/ModulationSlotParameters.h"

#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
juce::String modulationSlotParameterId (int slot, const char* suffix)
{
    return "MOD" + juce::String (slot) + "_" + suffix;
}

void addModulationSlotParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
    {
        const juce::String name = "Mod " + juce::String (slot) + " ";

        const auto offset = slot - 1;
        using OMBRIX::NoteDNA::TargetId;

        // The routes reach the engine through the FX lane registry, not a settings field.
        addChoiceParameter (list, modulationSlotParameterId (slot, "SRC"), name + "Source", lists.modSrcChoices, 0)
            .lockable ((TargetId) (OMBRIX::NoteDNA::MOD1_SRC + offset), name + "Source", NoteDnaValueKind::Choice,
                       NoteDnaSection::ModRouting, NoteDnaLockClass::Structural);
        addChoiceParameter (list, modulationSlotParameterId (slot, "DST"), name + "Dest", lists.modDstChoices, 0)
            .lockable ((TargetId) (OMBRIX::NoteDNA::MOD1_DST + offset), name + "Destination", NoteDnaValueKind::Choice,
                       NoteDnaSection::ModRouting, NoteDnaLockClass::Structural);
        addFloatParameter (list, modulationSlotParameterId (slot, "DEPTH"), name + "Depth",
                           RangeSpec::stepped (-1.0f, 1.0f, 0.01f), -1.0f)
            .movedBy (OMBRIX::ModulationDestinations::routeDepth (slot))
            .lockable ((TargetId) (OMBRIX::NoteDNA::MOD1_DEPTH + offset), name + "Depth", NoteDnaValueKind::Numeric,
                       NoteDnaSection::ModRouting, NoteDnaLockClass::Live, NoteDnaAvailability::ModRouteActive);
    }
}
} // namespace OMBRIX::Parameters
