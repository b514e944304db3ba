/*
    The processor's generated wavetables (tables made from user samples):
    the scan of their cache, their registration in the catalogue, which one
    each oscillator uses, and the "GeneratedWavetables" child of the saved
    state that names them.

    A generated table is known in the catalogue by the stable id
    "generated:sample:" + its generated id, under "Generated" / "From
    Samples". Its cache file is read only where the cache writer puts it
    (resolveGeneratedWavetableCacheFile), whether its record comes from the
    cache folder or from a restored state. A restored sound whose table is
    gone keeps naming it (as a missing record and its assignment), so a
    later save does not lose it, and the oscillator plays Basic Shapes
    meanwhile.

    Message thread throughout: registrations happen at construction, in a
    library rescan, when a conversion finishes and in a restore; a host's
    save is answered on the message thread too, so the registry is never
    read while it changes.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/GeneratedWavetableCache.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/BoundedFileRead.h"
#include "platform/UntrustedDocuments.h"
#include "processor/ParameterServices.h"
#include "processor/wavetables/WavetableCatalogText.h"

namespace
{
bool isOscillatorNumber (int oscillator) noexcept { return oscillator == 1 || oscillator == 2; }

const juce::Identifier kGeneratedWavetables ("GeneratedWavetables");

// A metadata file is a few hundred bytes; anything far larger is not one of ours.
constexpr juce::int64 kMaxMetadataBytes = 1 << 20;

WavetableCatalogEntry makeGeneratedCatalogEntry (const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata,
                                                 bool hasTable)
{
    WavetableCatalogEntry entry;
    entry.kind = (int) WavetableSourceKind::Generated;
    entry.stableId = "generated:sample:" + metadata.generatedId;
    entry.displayName = metadata.displayName.isNotEmpty() ? metadata.displayName : metadata.generatedId;
    entry.categoryPath = { "Generated", "From Samples" };
    entry.filePath = TarnwickAudioProcessor::resolveGeneratedWavetableCacheFile (metadata);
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
juce::String TarnwickAudioProcessor::resolveGeneratedWavetableCacheFile (const GeneratedWavetableMetadata& metadata)
{
    const auto file = OMBRIX::Wavetable::resolveGeneratedCacheFile (getDataRootFolder(), metadata);
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

void TarnwickAudioProcessor::loadGeneratedWavetables()
{
    const auto root = getGeneratedWavetablesFolder();

    if (root == juce::File() || ! root.isDirectory())
        return;

    auto files = root.findChildFiles (juce::File::findFiles, true, "metadata.json");
    files.sort(); // the same cache always registers in the same order, so gets the same slots

    for (const auto& file : files)
    {
        juce::String text;
        juce::var parsed;

        if (OMBRIX::Platform::readTextFileWithinLimit (file, kMaxMetadataBytes, text).failed()
            || OMBRIX::Platform::parseUntrustedJson (text, parsed).failed() || parsed.getDynamicObject() == nullptr)
            continue;

        auto metadata = OMBRIX::Wavetable::readGeneratedWavetableMetadata (file, parsed);

        if (metadata.generatedId.isEmpty())
            metadata.generatedId = file.getParentDirectory().getFileName();

        if (metadata.displayName.isEmpty())
            metadata.displayName = metadata.generatedId;

        const auto cachePath = resolveGeneratedWavetableCacheFile (metadata);
        auto table = cachePath.isNotEmpty() ? loadCacheTable (cachePath, metadata.displayName) : nullptr;

        if (table == nullptr)
        {
            metadata.missing = true;
        }
        else
        {
            if (metadata.frameCount < 1)
                metadata.frameCount = (int) table->frames.size();

            if (metadata.frameSize < 1)
                metadata.frameSize = OMBRIX::kWavetableFrameSize;
        }

        registerGeneratedWavetable (metadata, std::move (table));
    }
}

int TarnwickAudioProcessor::registerGeneratedWavetable (const GeneratedWavetableMetadata& metadata,
                                                        std::shared_ptr<WavetableSet> table)
{
    const auto& id = metadata.generatedId;

    if (id.isEmpty())
        return 0;

    if (const auto slot = generatedWavetables.findSlot (id); slot > 0)
    {
        // Known: the id keeps its slot. Only an entry the catalogue lost is put back.
        if (oscillatorTables.getCatalogue().getCatalogEntryForSlot (slot).slot == slot)
            return slot;

        auto entry = makeGeneratedCatalogEntry (metadata, table != nullptr);
        entry.fingerprint = OMBRIX::Catalogue::getFileFingerprint (entry);
        entry.slot = slot;
        oscillatorTables.getCatalogue().reinstateEntry (std::move (entry), std::move (table));
        return slot;
    }

    if (table == nullptr)
    {
        generatedWavetables.addMissing (metadata);
        auto missingMetadata = metadata;
        missingMetadata.missing = true;
        oscillatorTables.getCatalogue().registerCatalogWavetable (makeGeneratedCatalogEntry (missingMetadata, false));
        return 0;
    }

    auto entry = makeGeneratedCatalogEntry (metadata, true);
    entry.slot = 0;
    entry.loaded = true;
    entry.missing = false;
    entry.available = true;
    const auto slot = oscillatorTables.getCatalogue().registerCatalogWavetableWithTable (std::move (entry), table);

    if (slot < 1)
        return 0;

    generatedWavetables.storeLoaded (metadata, std::move (table), slot);
    return slot;
}

void TarnwickAudioProcessor::setGeneratedWavetableAssignment (int oscillator, const juce::String& generatedId, bool assign)
{
    generatedWavetables.setAssignment (oscillator, assign ? generatedId : juce::String());
}

void TarnwickAudioProcessor::clearGeneratedWavetableAssignment (int oscillator)
{
    if (! isOscillatorNumber (oscillator) || generatedWavetables.getAssignment (oscillator).isEmpty())
        return;

    setGeneratedWavetableAssignment (oscillator, {}, false);
    writeGeneratedWavetableState();
    sendChangeMessage();
}

//==============================================================================
void TarnwickAudioProcessor::writeGeneratedWavetableState()
{
    auto& state = parameters.state;

    if (const auto existing = state.getChildWithName (kGeneratedWavetables); existing.isValid())
        state.removeChild (existing, nullptr);

    if (const auto tree = generatedWavetables.createStateTree(); tree.isValid())
        state.appendChild (tree, nullptr);
}

void TarnwickAudioProcessor::restoreGeneratedWavetableAssignments()
{
    generatedWavetables.setAssignment (1, {});
    generatedWavetables.setAssignment (2, {});

    const auto child = parameters.state.getChildWithName (kGeneratedWavetables);

    if (! child.isValid())
        return;

    std::array<juce::String, OMBRIX::kOscillatorSlots> pending;

    for (const auto& node : child)
    {
        if (node.hasType ("GeneratedWavetable"))
        {
            auto metadata = GeneratedWavetableMetadata::fromValueTree (node);

            // Ids registered with a table keep it; missing ones are tried again on every restore.
            if (metadata.generatedId.isEmpty() || generatedWavetables.findSlot (metadata.generatedId) > 0)
                continue;

            const auto cachePath = resolveGeneratedWavetableCacheFile (metadata);
            auto table = cachePath.isNotEmpty() ? loadCacheTable (cachePath, metadata.displayName) : nullptr;

            // A cache file that no longer holds the recorded frames is not the table the sound named.
            if (table != nullptr && (int) table->frames.size() != metadata.frameCount)
                table = nullptr;

            metadata.missing = table == nullptr;
            registerGeneratedWavetable (metadata, std::move (table));
        }
        else if (node.hasType ("OscGeneratedWT"))
        {
            const auto oscillator = (int) node.getProperty ("osc", 0);

            if (isOscillatorNumber (oscillator) && (bool) node.getProperty ("assigned", false))
                pending[(size_t) oscillator] = node.getProperty ("generatedId", juce::String()).toString();
        }
    }

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto& id = pending[(size_t) oscillator];

        // Kept even when the table is missing, so the next save still names it.
        generatedWavetables.setAssignment (oscillator, id);

        if (id.isEmpty())
            continue;

        auto slot = generatedWavetables.findSlot (id);
        const auto prefix = juce::String (oscillator == 1 ? "OSC1_" : "OSC2_");
        const auto* engine = parameters.getRawParameterValue (prefix + "ENGINE_TYPE");
        const auto* forgeMode = parameters.getRawParameterValue (oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode");
        const auto bayActive = (engine == nullptr || (int) engine->load() == 1) && (forgeMode == nullptr || forgeMode->load() <= 0.5f);

        if (slot < 1)
        {
            auto& status = sampleToWavetableStatus[(size_t) oscillator];
            status.state = SampleToWavetableStatus::generatedTableMissing;
            status.message = bayActive ? "Missing generated WT; using Basic Shapes."
                                       : "Missing generated WT preserved for inactive Wavetable bay.";
            status.generatedId = id;
            slot = 1;
        }

        if (bayActive)
            setParameterValueClamped (parameters, prefix + "WT_TABLE", (float) slot);
    }

    oscillatorTables.applyOscillatorTablesToVoices();
}
