/*
 * Composes each slot's parameter ids and state keys from a prefix counted from 1, so index 0 gives
 * "MOD1_SRC".
 */
#include "processor/modulation/ModulationSlotIds.h"

using namespace OMBRIX;

namespace OMBRIX::Processor
{
void ModulationSlotIdTable::build()
{
    for (int index = 0; index < kNumModulationSlots; ++index)
    {
        const auto prefix = "MOD" + juce::String (index + 1);
        auto& ids = slots[(size_t) index];
        ids.source = prefix + "_SRC";
        ids.destination = prefix + "_DST";
        ids.grainDestination = prefix + "_GRAIN_DST";
        ids.oeqDestination = prefix + "_OEQ_DST";
        ids.depth = prefix + "_DEPTH";
        ids.flDestination = prefix + "_FL_DST";
        // These two name properties of the state tree, not parameters; renaming them would leave
        // stored bindings unread.
        laneKeys[(size_t) index] = prefix + "_LANE";
        oeqInstanceKeys[(size_t) index] = prefix + "_OEQ_INSTANCE_ID";
    }
}
} // namespace OMBRIX::Processor
