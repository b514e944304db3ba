/*
    GeneratedWavetables: the scan of the generated-wavetable cache, the
    registration of its tables in the catalogue, the oscillators'
    assignments and their state child, and the conversion of an
    oscillator's sample into a table, whose result is taken here on the
    message thread. Message thread throughout.
*/
#include "processor/wavetables/GeneratedWavetables.h"
#include "engine/OscillatorNumbering.h"

#include "engine/wavetable/GeneratedWavetableCache.h"
#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/BoundedFileRead.h"
#include "platform/UntrustedDocuments.h"
#include "processor/ParameterServices.h"
#include "processor/wavetables/GeneratedWavetableState.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/WavetableCatalogText.h"
#include "platform/MessageThreadDelivery.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

namespace
{

// Any number but 1 gives the second oscillator's prefix, so callers check isMainOscillator first.
juce::String prefixOf (int oscillator) { return oscillator == 1 ? "OSC1_" : "OSC2_"; }

const juce::Identifier kGeneratedWavetables ("GeneratedWavetables");

// A metadata file is a few hundred bytes; anything far larger is not one of ours.
constexpr juce::int64 kMaxMetadataBytes = 1 << 20;

// Builds the catalogue's view of a record without choosing a slot. hasTable alone sets loaded, but
// missing also depends on the cache path: with hasTable true and a path that does not resolve, the
// entry comes out loaded yet missing and unavailable. Callers for which that is wrong overwrite
// the flags afterwards. An id "abc" gets the stable id "generated:sample:abc".
WavetableCatalogEntry makeGeneratedCatalogEntry (const juce::File& dataRoot, const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata, bool hasTable)
{
    WavetableCatalogEntry entry;
    entry.kind = (int) WavetableSourceKind::Generated;
    entry.stableId = "generated:sample:" + metadata.generatedId;
    entry.displayName = metadata.displayName.isNotEmpty() ? metadata.displayName : metadata.generatedId;
    entry.categoryPath = { "Generated", "From Samples" };
    entry.filePath = GeneratedWavetables::resolveCacheFile (dataRoot, metadata);
    entry.loaded = hasTable;
    entry.missing = ! hasTable || entry.filePath.isEmpty();
    entry.available = ! entry.missing;
    return entry;
}

// The table decoded from a cache file; null when it does not load.
std::shared_ptr<WavetableSet> loadCacheTable (const juce::String& path, const juce::String& displayName)
{
    auto table = std::make_shared<WavetableSet>();

    if (! table->loadFromAudioFile (juce::File (path)))
        return nullptr;

    table->name = displayName.toStdString();
    table->sourcePath = path;
    return table;
}
} // namespace

//==============================================================================
GeneratedWavetables::GeneratedWavetables (juce::AudioProcessorValueTreeState& parametersToUse, OscillatorTables& tablesToUse,
                                          TableMutation& mutationToUse, Hooks hooksToUse)
    : parameters (parametersToUse), tables (tablesToUse), mutation (mutationToUse), hooks (std::move (hooksToUse))
{
}

// Defaulted here rather than in the header because the unique_ptr to the converter needs the
// complete SampleToWavetableConversionManager type to delete it, and the header only declares that
// class.
GeneratedWavetables::~GeneratedWavetables() = default;

juce::String GeneratedWavetables::resolveCacheFile (const juce::File& dataRoot, const Metadata& metadata)
{
    const auto file = OMBRIX::Wavetable::resolveGeneratedCacheFile (dataRoot, metadata);
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

juce::String GeneratedWavetables::resolveCacheFile (const Metadata& metadata) const
{
    return resolveCacheFile (hooks.getDataRoot(), metadata);
}

juce::File GeneratedWavetables::getCacheFolder (const juce::File& dataRoot)
{
    // Without a data root there is no cache, rather than one relative to the file system's root.
    return dataRoot == juce::File() ? juce::File() : dataRoot.getChildFile ("Generated").getChildFile ("Wavetables");
}

// Each metadata.json ends in one of three ways: skipped when unreadable, registered as a
// placeholder when its frame count and cache file are there, or passed to
// registerGeneratedWavetable with a decoded or null table. One bad file does not stop the scan.
void GeneratedWavetables::loadGeneratedWavetables()
{
    const auto root = getCacheFolder (hooks.getDataRoot());

    if (root == juce::File() || ! root.isDirectory())
        return;

    auto files = root.findChildFiles (juce::File::findFiles, true, "metadata.json");
    files.sort(); // the same cache always registers in the same order, so gets the same slots

    for (const auto& file : files)
    {
        juce::String text;
        juce::var parsed;

        // The null object test also drops valid JSON that is not an object, such as an array or a
        // bare number, which has no named fields to read.
        if (OMBRIX::Platform::readTextFileWithinLimit (file, kMaxMetadataBytes, text).failed()
            || OMBRIX::Platform::parseUntrustedJson (text, parsed).failed() || parsed.getDynamicObject() == nullptr)
            continue;

        auto metadata = OMBRIX::Wavetable::readGeneratedWavetableMetadata (file, parsed);

        // The folder name stands in for an absent id, as the cache keeps each table in a folder
        // named by its id: ".../Wavetables/abc/metadata.json" gives "abc".
        // registerGeneratedPlaceholder does not test for an empty id, so it has to be filled in
        // before that call.
        if (metadata.generatedId.isEmpty())
            metadata.generatedId = file.getParentDirectory().getFileName();

        if (metadata.displayName.isEmpty())
            metadata.displayName = metadata.generatedId;

        const auto cachePath = resolveCacheFile (metadata);

        // A table whose metadata gives its frames registers as a placeholder that is decoded when first
        // chosen, so a large cache costs an instance almost nothing; one without a frame count is read now.
        if (cachePath.isNotEmpty() && metadata.frameCount >= 1 && juce::File (cachePath).existsAsFile())
        {
            if (metadata.frameSize < 1)
                metadata.frameSize = OMBRIX::kWavetableFrameSize;

            registerGeneratedPlaceholder (metadata);
            continue;
        }

        auto table = cachePath.isNotEmpty() ? loadCacheTable (cachePath, metadata.displayName) : nullptr;

        // A table that did not load is still registered below, with a null pointer, so that the id
        // gets a missing record instead of vanishing from the list.
        if (table == nullptr)
        {
            metadata.missing = true;
        }
        else
        {
            // Only absent or invalid counts are filled in from the decoded table; here a positive
            // count that differs from the table is left alone, unlike on a restore.
            if (metadata.frameCount < 1)
                metadata.frameCount = (int) table->frames.size();

            if (metadata.frameSize < 1)
                metadata.frameSize = OMBRIX::kWavetableFrameSize;
        }

        registerGeneratedWavetable (metadata, std::move (table));
    }
}

// Takes one of three paths. A known id returns its old slot and puts back a lost catalogue entry;
// a new id without a table becomes a missing record and returns 0; a new id with a table gets a
// slot from the catalogue and is then recorded. A null table means "could not be loaded" here,
// whereas registerGeneratedPlaceholder stores null for "not decoded yet".
int GeneratedWavetables::registerGeneratedWavetable (const Metadata& metadata,
                                                     std::shared_ptr<WavetableSet> table)
{
    const auto& id = metadata.generatedId;

    if (id.isEmpty())
        return 0;

    if (const auto slot = registry.findSlot (id); slot > 0)
    {
        // Known: the id keeps its slot. Only an entry the catalogue lost is put back.
        if (tables.getCatalogue().getCatalogEntryForSlot (slot).slot == slot)
            return slot;

        // The entry is rebuilt from the metadata passed in, while the registry's own record is
        // left as it was. The fingerprint is taken once the entry has its file path, and the old
        // slot number is set so that table parameters already holding that number still reach this
        // table.
        auto entry = makeGeneratedCatalogEntry (hooks.getDataRoot(), metadata, table != nullptr);
        entry.fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
        entry.slot = slot;
        tables.getCatalogue().reinstateEntry (std::move (entry), std::move (table));
        return slot;
    }

    if (table == nullptr)
    {
        // No slot is stored for the id, so findSlot keeps answering 0 and a later call with a
        // table takes the new-id path. The catalogue still lists the entry as missing, but its
        // slot is not returned, which lets callers treat 0 as "nothing to select".
        registry.addMissing (metadata);
        auto missingMetadata = metadata;
        missingMetadata.missing = true;
        tables.getCatalogue().registerCatalogWavetable (makeGeneratedCatalogEntry (hooks.getDataRoot(), missingMetadata, false));
        return 0;
    }

    auto entry = makeGeneratedCatalogEntry (hooks.getDataRoot(), metadata, true);
    // The decoded table is in memory, so the entry counts as available even if its cache path does
    // not resolve, a case makeGeneratedCatalogEntry marks as missing.
    entry.slot = 0;
    entry.loaded = true;
    entry.missing = false;
    entry.available = true;
    // The table is not moved here because storeLoaded needs it below; the pointer is shared, not
    // the frames copied.
    const auto slot = tables.getCatalogue().registerCatalogWavetableWithTable (std::move (entry), table);

    // Nothing is recorded when the catalogue gives no slot, so the id stays unknown and can be
    // tried again.
    if (slot < 1)
        return 0;

    registry.storeLoaded (metadata, std::move (table), slot);
    return slot;
}

// Precondition: the metadata has a non-empty id, and its cache file exists. The record is stored
// with a slot but a null table, so findSlot reports the id as known although nothing has been
// decoded.
int GeneratedWavetables::registerGeneratedPlaceholder (const Metadata& metadata)
{
    const auto& id = metadata.generatedId;

    if (const auto slot = registry.findSlot (id); slot > 0)
    {
        // Known: the id keeps its slot, and its table (decoded or not) stays. Only a lost entry is put back.
        if (tables.getCatalogue().getCatalogEntryForSlot (slot).slot != slot)
        {
            // Passing true keeps the entry from being marked missing merely because it has no
            // table yet; loaded is then set back to false, since a null table is reinstated with
            // it.
            auto entry = makeGeneratedCatalogEntry (hooks.getDataRoot(), metadata, true);
            entry.loaded = false;
            entry.fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
            entry.slot = slot;
            tables.getCatalogue().reinstateEntry (std::move (entry), nullptr);
        }

        return slot;
    }

    // Registered like a user file: the slot plays Basic Shapes until the cache file is decoded.
    const auto slot = tables.getCatalogue().registerCatalogWavetable (makeGeneratedCatalogEntry (hooks.getDataRoot(), metadata, true));

    if (slot < 1)
        return 0;

    registry.storeLoaded (metadata, nullptr, slot);
    return slot;
}

// Changes the registry only, so a caller can follow several changes with one state write and one
// change message. With assign false the given id is ignored.
void GeneratedWavetables::setGeneratedWavetableAssignment (int oscillator, const juce::String& generatedId, bool assign)
{
    registry.setAssignment (oscillator, assign ? generatedId : juce::String());
}

void GeneratedWavetables::clearGeneratedWavetableAssignment (int oscillator)
{
    // With nothing to clear, the state child is not rewritten and the editor gets no message.
    if (! isMainOscillator (oscillator) || registry.getAssignment (oscillator).isEmpty())
        return;

    // The registry has to change before the write, because the state child is built from it.
    setGeneratedWavetableAssignment (oscillator, {}, false);
    writeGeneratedWavetableState();
    hooks.sendChangeMessage();
}

//==============================================================================
void GeneratedWavetables::writeGeneratedWavetableState()
{
    auto& state = parameters.state;

    // The old child is removed first so that the state holds a single one. If the registry then
    // yields an invalid tree, the state is left without the child, not with a stale one.
    if (const auto existing = state.getChildWithName (kGeneratedWavetables); existing.isValid())
        state.removeChild (existing, nullptr);

    if (const auto tree = registry.createStateTree(); tree.isValid())
        state.appendChild (tree, nullptr);
}

// Works in two passes: the first registers the saved records and collects the assignments, the
// second binds the assignments to slots. An assignment can therefore name a record that comes
// later in the tree.
void GeneratedWavetables::restoreGeneratedWavetableAssignments()
{
    // Cleared before the child is looked up, so a state without one does not inherit the
    // assignments of the sound loaded before it.
    registry.setAssignment (1, {});
    registry.setAssignment (2, {});

    const auto child = parameters.state.getChildWithName (kGeneratedWavetables);

    if (! child.isValid())
        return;

    OMBRIX::PerOscillator<juce::String> pending;

    for (const auto& node : child)
    {
        if (node.hasType ("GeneratedWavetable"))
        {
            auto metadata = OMBRIX::Wavetable::readGeneratedWavetableTree (node);

            // Ids registered with a table keep it; missing ones are tried again on every restore.
            if (metadata.generatedId.isEmpty() || registry.findSlot (metadata.generatedId) > 0)
                continue;

            const auto cachePath = resolveCacheFile (metadata);
            auto table = cachePath.isNotEmpty() ? loadCacheTable (cachePath, metadata.displayName) : nullptr;

            // A cache file that no longer holds the recorded frames is not the table the sound named.
            if (table != nullptr && (int) table->frames.size() != metadata.frameCount)
                table = nullptr;

            // The saved flag is replaced by what was found now: a table missing at the last save
            // may be back, and one present then may be gone.
            metadata.missing = table == nullptr;
            registerGeneratedWavetable (metadata, std::move (table));
        }
        else if (node.hasType ("OscGeneratedWT"))
        {
            // An absent number reads as 0, which isMainOscillator rejects, so a malformed node is
            // ignored.
            const auto oscillator = (int) node.getProperty ("osc", 0);

            if (isMainOscillator (oscillator) && (bool) node.getProperty ("assigned", false))
                pending[oscillator] = node.getProperty ("generatedId", juce::String()).toString();
        }
    }

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto& id = pending[oscillator];

        // Kept even when the table is missing, so the next save still names it.
        registry.setAssignment (oscillator, id);

        if (id.isEmpty())
            continue;

        auto slot = registry.findSlot (id);
        const auto prefix = juce::String (oscillator == 1 ? "OSC1_" : "OSC2_");
        const auto* engine = parameters.getRawParameterValue (prefix + "ENGINE_TYPE");
        const auto* forgeMode = parameters.getRawParameterValue (oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode");
        // The bay counts as active when the engine type is 1 and the forge mode is at most 0.5; a
        // parameter that does not exist does not rule it out. Engine 1 with forge 0 is active,
        // engine 1 with forge 1 is not.
        const auto bayActive = (engine == nullptr || (int) engine->load() == 1) && (forgeMode == nullptr || forgeMode->load() <= 0.5f);

        if (slot < 1)
        {
            // Only the conversion status is set, not the sample status hook. The id stays in the
            // status and in the assignment while slot 1, Basic Shapes, stands in for playing.
            auto& status = statuses[oscillator];
            status.state = SampleToWavetableStatus::generatedTableMissing;
            status.message = bayActive ? "Missing generated WT; using Basic Shapes."
                                       : "Missing generated WT preserved for inactive Wavetable bay.";
            status.generatedId = id;
            slot = 1;
        }

        // An inactive bay keeps the table parameter it was restored with. For an active one a
        // table found in slot 12 sets WT_TABLE to 12, and a missing one sets it to 1.
        if (bayActive)
            setParameterValueClamped (parameters, prefix + "WT_TABLE", (float) slot);
    }

    // Runs after the loop so that the voices get their tables when the parameters of both
    // oscillators are settled.
    tables.applyOscillatorTablesToVoices();
}

//==============================================================================
void GeneratedWavetables::createConverter()
{
    // The cache folder is worked out once, at this point, so a data root that changes later
    // reaches only a converter created afterwards. The callback holds this object by plain
    // pointer, so the converter must not outlive it; owning it through the unique_ptr ensures
    // that.
    converter = std::make_unique<OMBRIX::Wavetable::SampleToWavetableConversionManager> (
        getCacheFolder (hooks.getDataRoot()), OMBRIX::Platform::messageThreadDelivery(),
        [this] (const OMBRIX::Wavetable::SampleToWTJobResult& result)
        { onSampleToWavetableConversionFinished (result); });
}

void GeneratedWavetables::destroyConverter()
{
    converter.reset();
}

void GeneratedWavetables::setConversionStatusMessage (int oscillator, const juce::String& message)
{
    if (! isMainOscillator (oscillator))
        return;

    statuses[oscillator].message = message;
    hooks.setSampleStatusMessage (oscillator, message);
}

// Reads the sample and its region now, on the message thread, and submits them as one job, so
// moving the markers later does not alter a conversion already queued. The returned id is also
// kept in the status.
std::uint64_t GeneratedWavetables::startSampleToWavetableConversion (int oscillator, int mode)
{
    if (! isMainOscillator (oscillator))
        return 0;

    auto& status = statuses[oscillator];
    auto sample = hooks.getSamplePublication (oscillator).acquire();

    if (sample == nullptr)
    {
        status.state = SampleToWavetableStatus::failed;
        status.message = "Load a sample first.";
        hooks.sendChangeMessage();
        return 0;
    }

    const auto* start = parameters.getRawParameterValue (prefixOf (oscillator) + "SAMPLE_START");
    const auto* end = parameters.getRawParameterValue (prefixOf (oscillator) + "SAMPLE_END");
    // Absent parameters give 0 and 1, the whole sample.
    auto regionStart = start != nullptr ? start->load() : 0.0f;
    auto regionEnd = end != nullptr ? end->load() : 1.0f;

    // Markers that cross convert the whole sample.
    if (! (regionStart < regionEnd))
    {
        // The negated comparison also catches equal markers and NaN. Markers at 0.8 and 0.3 end up
        // as 0 and 1.
        regionStart = 0.0f;
        regionEnd = 1.0f;
    }

    const auto texture = mode == OMBRIX::Conversion::Texture64;
    OMBRIX::Conversion::ConversionOptions options;
    options.mode = mode;
    options.monoMix = OMBRIX::Conversion::Mid;
    options.modeFlag = texture ? 1 : 0;
    options.regionStart = regionStart;
    options.regionEnd = regionEnd;

    // Covers a start made before createConverter or after destroyConverter.
    if (converter == nullptr)
        createConverter();

    const auto id = converter->submit (oscillator, std::move (sample), options);

    status.state = SampleToWavetableStatus::converting;
    status.progress = 0.05f;
    status.jobId = id;
    // Emptied so that the status does not name the previous conversion's table while this one
    // runs.
    status.generatedId = {};
    status.displayName = {};
    setConversionStatusMessage (oscillator, texture ? "Converting sample to Texture 64..." : "Converting sample to Single Cycle...");
    hooks.sendChangeMessage();
    return id;
}

void GeneratedWavetables::cancelSampleToWavetableConversion (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    if (converter != nullptr)
        converter->cancel (oscillator);

    // The status becomes cancelled even when no job was queued or no converter exists.
    auto& status = statuses[oscillator];
    status.state = SampleToWavetableStatus::cancelled;
    status.progress = 0.0f;
    setConversionStatusMessage (oscillator, "Conversion cancelled.");
    hooks.sendChangeMessage();
}

// Drops stale results, reports failures, and otherwise registers the table, switches the
// oscillator over to it, and saves the assignment. Each way out after the stale check leaves a
// final status and sends a change message, so the editor does not stay on "converting".
void GeneratedWavetables::onSampleToWavetableConversionFinished (const OMBRIX::Wavetable::SampleToWTJobResult& result)
{
    const auto oscillator = result.oscillator;

    if (! isMainOscillator (oscillator))
        return;

    // Superseded by a newer start or a cancel: the status already tells of that.
    if (converter != nullptr && result.jobId != converter->getLatestJobId (oscillator))
        return;

    auto& status = statuses[oscillator];
    status.jobId = result.jobId;

    // A success without a table is handled as a failure, since there would be nothing to register.
    if (result.status != OMBRIX::Conversion::Success || result.table == nullptr)
    {
        status.state = result.status == OMBRIX::Conversion::Cancelled ? SampleToWavetableStatus::cancelled
                                                                      : SampleToWavetableStatus::failed;
        status.progress = 0.0f;
        setConversionStatusMessage (oscillator, result.message.isNotEmpty() ? result.message
                                                                            : juce::String ("Sample-to-wavetable conversion failed."));
        hooks.sendChangeMessage();
        return;
    }

    const auto& generatedId = result.generated.generatedId;
    // Asked before registering, because registration itself makes the id known and the closing
    // message could no longer tell a reused table from a new one.
    const auto known = registry.findSlot (generatedId) > 0;
    const auto slot = registerGeneratedWavetable (result.generated, result.table);

    // Reached when the catalogue gave no slot or the result has no id. The parameters and the
    // assignment have not been touched yet, so the oscillator keeps its sound.
    if (slot <= 0)
    {
        status.state = SampleToWavetableStatus::failed;
        setConversionStatusMessage (oscillator, "Could not register generated WT. Wavetable index range may be full.");
        hooks.sendChangeMessage();
        return;
    }

    const auto prefix = prefixOf (oscillator);
    // Forge mode 0 here and engine type 1 below are the values under which
    // restoreGeneratedWavetableAssignments sees the Wavetable bay as active, so a saved sound
    // comes back with this table selected.
    setParameterValueClamped (parameters, oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode", 0.0f);
    // The mutation is turned off both in TableMutation, which takes an index instead of an
    // oscillator number, and in the saved IS_MUTATED property, so that the two agree.
    mutation.deactivateMutatedTable (indexOfOscillator (oscillator));
    parameters.state.setProperty (prefix + "IS_MUTATED", false, nullptr);
    setParameterValueClamped (parameters, prefix + "ENGINE_TYPE", 1.0f);
    setParameterValueClamped (parameters, prefix + "WT_TABLE", (float) slot);
    setParameterValueClamped (parameters, prefix + "WT_POSITION", 0.0f);

    // The assignment comes before the state write, which reads it from the registry.
    setGeneratedWavetableAssignment (oscillator, generatedId, true);
    writeGeneratedWavetableState();

    status.state = SampleToWavetableStatus::succeeded;
    status.generatedId = generatedId;
    status.displayName = result.generated.displayName;
    status.progress = 1.0f;
    setConversionStatusMessage (oscillator, (known ? "Selected existing generated WT: " : "Created generated WT: ")
                                                + result.generated.displayName);

    // The hooks run last, so whoever they reach finds the parameters, the state child and the
    // status already final.
    hooks.onConvertedTableSelected();
    hooks.sendChangeMessage();
}

SampleToWavetableStatus GeneratedWavetables::getOscillatorSampleSlotState (int oscillator) const
{
    // The check comes before the lookup, so statuses is not indexed with a number it has no
    // element for.
    return isMainOscillator (oscillator) ? statuses[oscillator] : SampleToWavetableStatus();
}
