/*
 * Turns a drag's untyped description into a source id or slot index, or into nothing. Both readers
 * end in one range check, which refuses text, doubles and booleans instead of converting them.
 */
#include "ui/modulation/ModulationDragDescription.h"

#include "engine/EngineConstants.h"
#include "engine/modulation/ModulationSourceTable.h"

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
std::optional<int> integerIn (const juce::var& value, int lowest, int highest)
{
    if (! value.isInt() && ! value.isInt64())
        return std::nullopt;

    // Read as 64 bits and checked before narrowing, so 4294967297 is refused instead of wrapping
    // to 1.
    const auto number = static_cast<juce::int64> (value);
    if (number < lowest || number > highest)
        return std::nullopt;

    return static_cast<int> (number);
}
} // namespace

std::optional<int> draggedModulationSource (const juce::var& description)
{
    return integerIn (description, 1, kNumModulationSources - 1);
}

std::optional<int> draggedModulationSlot (const juce::var& description)
{
    if (! description.isObject() || description.getProperty ("type", {}).toString() != "synapse_slot")
        return std::nullopt;

    return integerIn (description.getProperty ("slotIndex", {}), 0, kNumModulationSlots - 1);
}
} // namespace OMBRIX::UI
