/*
    GeneratedWavetables: the wavetables made from the oscillators' samples.
    It owns the sample-to-wavetable converter, the registry of generated
    tables with the oscillators' assignments, and each oscillator's
    conversion status; it registers the tables in the oscillators' catalogue
    and writes the "GeneratedWavetables" child of the saved state.

    A generated table is known in the catalogue by the stable id
    "generated:sample:" + its generated id, under "Generated" / "From
    Samples". Its cache file is read only where the cache writer puts it.
    A restored sound whose table is gone keeps naming it (as a missing
    record and its assignment), so a later save does not lose it, and the
    oscillator plays Basic Shapes meanwhile.

    Thread rules: message thread throughout. The conversion runs on the
    converter's thread; only the newest request of an oscillator delivers,
    and its result is taken here on the message thread. Oscillators are 1
    and 2; other numbers do nothing.
*/
#pragma once

#include "engine/OscillatorNumbering.h"
#include "engine/EngineConstants.h"
#include "engine/wavetable/GeneratedWavetableMetadata.h"
#include "engine/wavetable/SamplePublication.h"
#include "processor/wavetables/GeneratedWavetableRegistry.h"
#include "processor/wavetables/SampleToWavetableStatus.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Wavetable
{
class SampleToWavetableConversionManager;
struct SampleToWTJobResult;
} // namespace OMBRIX::Wavetable

namespace OMBRIX::Processor
{
class OscillatorTables;
class TableMutation;

class GeneratedWavetables : public OMBRIX::Processor::SoundStateParticipants::GeneratedTableSteps
{
public:
    using Metadata = OMBRIX::Wavetable::GeneratedWavetableMetadata;

    /** What the generated tables need from the rest of the processor; all called on the message thread. */
    struct Hooks
    {
        /** The user data root folder. */
        std::function<juce::File()> getDataRoot;
        /** Oscillator 1 or 2's sample publication, whose sample a conversion reads. */
        std::function<OMBRIX::Wavetable::SamplePublication&(int)> getSamplePublication;
        /** Shows a conversion message as the oscillator's sample status and counts a sample-state change. */
        std::function<void (int, const juce::String&)> setSampleStatusMessage;
        /** A converted table is selected: the voices and the host hear of it. */
        std::function<void()> onConvertedTableSelected;
        /** Announces a change to the editor. */
        std::function<void()> sendChangeMessage;
    };

    /** mutation is used only when a conversion's result arrives. */
    GeneratedWavetables (juce::AudioProcessorValueTreeState& parameters, OscillatorTables& tables, TableMutation& mutation, Hooks hooks);
    ~GeneratedWavetables();

    /** The generated-wavetable cache folder, <data root>/Generated/Wavetables; none without a data root. */
    static juce::File getCacheFolder (const juce::File& dataRoot);

    /** The full path of the cache file a generated table's record names, when it is an existing file in
        exactly the form the cache writes ("Generated/Wavetables/<id>/<name>.wav"); empty otherwise. */
    static juce::String resolveCacheFile (const juce::File& dataRoot, const Metadata& metadata);

    /** Creates the converter, which writes into the cache folder. */
    void createConverter();

    /** Stops and destroys the converter; a result still on its way is dropped. */
    void destroyConverter();

    /** Queues the conversion of the oscillator's sample region into a wavetable (mode 1 Texture 64, any
        other Single Cycle); the job id, or 0 when nothing was started (no sample, another oscillator). */
    std::uint64_t startSampleToWavetableConversion (int oscillator, int mode);

    /** Cancels the oscillator's queued or running conversion; its result, when it comes, is dropped. */
    void cancelSampleToWavetableConversion (int oscillator);

    /** Registers (or reuses) a converted table and selects it; called with each conversion result. */
    void onSampleToWavetableConversionFinished (const OMBRIX::Wavetable::SampleToWTJobResult& result);

    /** A copy of the oscillator's conversion status; the idle status for other numbers. */
    OMBRIX::Processor::SampleToWavetableStatus getOscillatorSampleSlotState (int oscillator) const;

    /** Scans the generated-wavetable cache and registers every table found there: one whose metadata gives its
        frame count as a placeholder decoded when first chosen, any other decoded now. An id already known keeps
        its slot and its table. */
    void loadGeneratedWavetables();

    /** Registers one generated table (table may be null when it could not be loaded); its slot, or 0 when
        it has none (no id, no table for a new id, no free slot). */
    int registerGeneratedWavetable (const Metadata& metadata, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Registers one generated table whose cache file is there as a placeholder, decoded when first chosen (as
        a user file); its slot, or 0 when no slot was free. */
    int registerGeneratedPlaceholder (const Metadata& metadata);

    /** Sets (assign) or clears the generated table oscillator 1 or 2 uses; the caller rewrites the state. */
    void setGeneratedWavetableAssignment (int oscillator, const juce::String& generatedId, bool assign);

    /** Clears a non-empty assignment, rewrites the state child and announces the change. */
    void clearGeneratedWavetableAssignment (int oscillator);

    /** The generated tables known and the oscillators' assignments. */
    const OMBRIX::Processor::GeneratedWavetableRegistry& getRegistry() const noexcept { return registry; }

    /** Save stage: rewrites the "GeneratedWavetables" child of the state (the last child, no undo). */
    void writeGeneratedWavetableState() override;

    /** Restore stage: re-binds the state's "GeneratedWavetables" records to slots and the oscillators'
        assignments to their table parameters, then hands the voices their tables. */
    void restoreGeneratedWavetableAssignments() override;

private:
    void setConversionStatusMessage (int oscillator, const juce::String& message);
    juce::String resolveCacheFile (const Metadata& metadata) const;

    juce::AudioProcessorValueTreeState& parameters;
    OscillatorTables& tables;
    TableMutation& mutation;
    Hooks hooks;

    std::unique_ptr<OMBRIX::Wavetable::SampleToWavetableConversionManager> converter;
    OMBRIX::Processor::GeneratedWavetableRegistry registry;
    OMBRIX::PerOscillator<OMBRIX::Processor::SampleToWavetableStatus> statuses;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneratedWavetables)
};
} // namespace OMBRIX::Processor
