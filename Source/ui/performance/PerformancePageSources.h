/*
    What the performance page uses of the processor: the parameters its
    macro lanes and genome edit, the preset manager its strip steps, what
    its telemetry reads, the FX chain its genome appends, the wavetable
    catalogue that names the slot parameters' values, the atlas source its
    preview feed polls, the editor's Note DNA service its genome edits
    write through and the editor's activity clock its tick runs on. The
    editor's child factory fills it, so the page never sees the processor.
*/
#pragma once

#include "ui/performance/genome/GenomeModel.h"
#include "ui/performance/genome/PerformanceTelemetry.h"

#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class PresetManager;
class WavetableAtlasSource;
} // namespace OMBRIX::Processor
namespace OMBRIX::Wavetable
{
struct WavetableCatalogEntry;
}

namespace OMBRIX::UI
{
class ActivityClock;
class NoteDnaInteractionService;

struct PerformancePageSources
{
    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::PresetManager& presets;
    ActivityClock& activity;
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service; null for none
    Genome::PerformanceTelemetrySources telemetry;
    Genome::GenomeChainReader readChain;
    /** The catalogue's entry of a wavetable slot (1..), as the oscillators' menus name it. */
    std::function<OMBRIX::Wavetable::WavetableCatalogEntry (int slot)> catalogueEntryForSlot;
    /** A new source of the oscillators' wavetable previews. */
    std::function<std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource>()> makeAtlasSource;
};

/** The text of a wavetable-slot parameter's value: the catalogue's label of the slot at the nearest whole
    number, "Missing: " first for a table that is gone; empty for other ids, a slot below 1 or a slot the
    catalogue does not hold, so the genome formats the value itself. */
juce::String wavetableSlotValueText (const std::function<OMBRIX::Wavetable::WavetableCatalogEntry (int)>& entryForSlot,
                                     const juce::String& parameterId, float value);
} // namespace OMBRIX::UI
