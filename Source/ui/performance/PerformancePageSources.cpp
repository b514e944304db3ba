#include "ui/performance/PerformancePageSources.h"

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "ui/performance/genome/GenomeValueTexts.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::UI
{
juce::String wavetableSlotValueText (const std::function<WavetableCatalogEntry (int)>& entryForSlot,
                                     const juce::String& parameterId, float value)
{
    if ((parameterId != "OSC1_WT_TABLE" && parameterId != "OSC2_WT_TABLE") || entryForSlot == nullptr || ! std::isfinite (value))
        return {};
    const auto slot = (int) std::lround (value);
    if (slot < 1)
        return {};
    const auto entry = entryForSlot (slot);
    // The catalogue answers an unknown slot with an empty entry; only the slot's own entry names it.
    if (entry.slot != slot)
        return {};
    const auto label = Genome::wavetableSlotLabel (entry);
    if (label.isEmpty())
        return {};
    return entry.missing ? "Missing: " + label : label;
}
} // namespace OMBRIX::UI
