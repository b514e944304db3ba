/*
    WavetableSelection: the sources of the catalogue's file-backed tables and
    the oscillators' selection of a table by slot and by stable id.
*/
#include "processor/wavetables/WavetableSelection.h"
#include "engine/OscillatorNumbering.h"

#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/wavetables/OscillatorTables.h"

#include "processor/ParameterServices.h"
#include "processor/wavetables/SavedTableIds.h"
#include "processor/wavetables/WavetableCatalogSources.h"

#include <utility>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

using OMBRIX::indexOfOscillator;
using OMBRIX::oscillatorAt;

namespace
{
constexpr int kNumSelectingOscillators = 2;

const char* const kTableParameterIds[kNumSelectingOscillators] = { "OSC1_WT_TABLE", "OSC2_WT_TABLE" };
const juce::Identifier kStableIdProperties[kNumSelectingOscillators] = { "OSC1_WT_STABLE_ID", "OSC2_WT_STABLE_ID" };
const juce::Identifier kContentHashProperties[kNumSelectingOscillators] = { "OSC1_WT_CONTENT_HASH", "OSC2_WT_CONTENT_HASH" };

bool isSelectingOscillator (int oscillator) noexcept
{
    return oscillator >= 1 && oscillator <= kNumSelectingOscillators;
}
} // namespace

bool WavetableSelection::isWavetableBayActive (int oscillator) const
{
    const auto* engine = parameters.getRawParameterValue (oscillator == 1 ? "OSC1_ENGINE_TYPE" : "OSC2_ENGINE_TYPE");
    const auto* forgeMode = parameters.getRawParameterValue (oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode");
    return (engine == nullptr || (int) engine->load() == 1) && (forgeMode == nullptr || forgeMode->load() <= 0.5f);
}

//==============================================================================
WavetableSelection::WavetableSelection (juce::AudioProcessorValueTreeState& parametersToUse, OscillatorTables& tablesToUse,
                                        GeneratedWavetables& generatedToUse, Hooks hooksToUse)
    : parameters (parametersToUse), tables (tablesToUse), generated (generatedToUse), hooks (std::move (hooksToUse))
{
}

juce::File WavetableSelection::getNativeFactoryFolder()
{
    return OMBRIX::Catalogue::getNativeFactoryFolder();
}

void WavetableSelection::loadNativeFactoryManifest()
{
    // The user's own folder first; installed packs with the same id do not load twice.
    juce::Array<juce::File> folders;
    const auto ownFolder = getNativeFactoryFolder();

    if (ownFolder != juce::File())
    {
        ownFolder.createDirectory();
        folders.add (ownFolder);
    }

    folders.addArray (OMBRIX::Catalogue::getSystemNativeFactoryFolders());
    OMBRIX::Catalogue::loadNativeFactoryPacks (tables.getCatalogue(), folders);
}

void WavetableSelection::rescanUserLibrary()
{
    const auto library = OMBRIX::Catalogue::getUserLibraryFolder();

    loadNativeFactoryManifest();
    generated.loadGeneratedWavetables();
    tables.setUserForgeFiles (OMBRIX::Catalogue::scanUserLibrary (tables.getCatalogue(), library));
    tables.getCatalogue().refreshSlotTables();
    resolveMissingSelections();
    hooks.announceChange();
}

int WavetableSelection::addUserWavetable (const juce::File& file)
{
    return OMBRIX::Catalogue::addUserWavetable (tables.getCatalogue(), file);
}

//==============================================================================
void WavetableSelection::selectOscillatorWavetable (int oscillator, int slot)
{
    if (! isSelectingOscillator (oscillator))
        return;

    const auto numTables = tables.getNumTables();

    slot = juce::jlimit (1, numTables, slot);
    const auto previousSlot = tables.getSelectedSlot (indexOfOscillator (oscillator));

    // A file not decoded yet is decoded on a worker, and the voices keep their table until it is installed.
    // This choice supersedes any still waiting.
    auto& awaited = awaitedDecodes[indexOfOscillator (oscillator)];
    awaited = {};

    if (tables.requestTableDecode (slot))
        awaited = { slot, {}, juce::jmax (1, previousSlot) };
    else if (! tables.getCatalogue().ensureSlotLoaded (slot))
        return;

    const auto* id = kTableParameterIds[indexOfOscillator (oscillator)];

    if (auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (parameters.getParameter (id)))
    {
        intParameter->beginChangeGesture();

        if (intParameter->get() != slot)
            intParameter->setValueNotifyingHost (intParameter->convertTo0to1 ((float) slot));

        intParameter->endChangeGesture();
    }
    else
    {
        setParameterValueClamped (parameters, id, (float) slot);
    }

    rememberTable (oscillator, tables.getCatalogue().getCatalogEntryForSlot (slot));

    // Selecting a generated table assigns it to the oscillator; any other slot drops the assignment.
    const auto generatedId = generated.getRegistry().findIdForSlot (slot);
    generated.setGeneratedWavetableAssignment (oscillator, generatedId, generatedId.isNotEmpty());
    generated.writeGeneratedWavetableState();
    tables.applyOscillatorTablesToVoices();
    hooks.updateHostDisplay();
    hooks.announceChange();
}

juce::String WavetableSelection::getOscillatorWavetableStableId (int oscillator) const
{
    if (! isSelectingOscillator (oscillator))
        return {};

    return parameters.state.getProperty (kStableIdProperties[indexOfOscillator (oscillator)]).toString();
}

void WavetableSelection::setOscillatorWavetableStableId (int oscillator, const juce::String& stableId)
{
    if (! isSelectingOscillator (oscillator))
        return;

    // A content hash describes the table the id named before.
    if (stableId != getOscillatorWavetableStableId (oscillator))
        parameters.state.removeProperty (kContentHashProperties[indexOfOscillator (oscillator)], nullptr);

    // ValueTree tells its listeners only when the value really changes.
    if (stableId.isEmpty())
        parameters.state.removeProperty (kStableIdProperties[indexOfOscillator (oscillator)], nullptr);
    else
        parameters.state.setProperty (kStableIdProperties[indexOfOscillator (oscillator)], stableId, nullptr);
}

void WavetableSelection::rememberSelectedStableId (int oscillatorIndex)
{
    const auto oscillator = oscillatorAt ((size_t) oscillatorIndex);

    if (isSelectingOscillator (oscillator))
        rememberTable (oscillator, tables.getCatalogue().getCatalogEntryForSlot (tables.getSelectedSlot ((size_t) oscillatorIndex)));
}

void WavetableSelection::rememberTable (int oscillator, const WavetableCatalogEntry& entry)
{
    // The file is read again only when the id names another table or the hash is not there yet.
    const auto& hashProperty = kContentHashProperties[indexOfOscillator (oscillator)];
    const auto known = entry.stableId == getOscillatorWavetableStableId (oscillator) && parameters.state.hasProperty (hashProperty);
    setOscillatorWavetableStableId (oscillator, entry.stableId);

    if (known)
        return;

    // A user table not decoded yet gets its hash from the worker that decodes it (rememberDecodedHashes):
    // reading and hashing the whole file here would stall the choice. A save meanwhile names the table
    // by its id alone, as sounds saved before the hashes do.
    if (entry.kind == (int) WavetableSourceKind::User && ! entry.loaded)
    {
        parameters.state.removeProperty (hashProperty, nullptr);
        return;
    }

    if (const auto hash = OMBRIX::Catalogue::tableContentHash (entry); hash.isNotEmpty())
        parameters.state.setProperty (hashProperty, hash, nullptr);
    else
        parameters.state.removeProperty (hashProperty, nullptr);
}

void WavetableSelection::resolveWavetableSelectionsFromStableIds()
{
    for (int oscillator = 1; oscillator <= kNumSelectingOscillators; ++oscillator)
    {
        auto& missing = missingStableIds[indexOfOscillator (oscillator)];
        missing.clear();
        awaitedDecodes[indexOfOscillator (oscillator)] = {};
        const auto stableId = getOscillatorWavetableStableId (oscillator);

        if (stableId.isEmpty())
        {
            // A sound from before the ids: the state is made to name what plays.
            const auto hasParameter = parameters.getParameter (kTableParameterIds[indexOfOscillator (oscillator)]) != nullptr;
            const auto slot = hasParameter ? tables.getSelectedSlot (indexOfOscillator (oscillator)) : 1;

            if (const auto entry = tables.getCatalogue().getCatalogEntryForSlot (slot); entry.stableId.isNotEmpty())
                rememberTable (oscillator, entry);

            continue;
        }

        if (selectSlotOfSavedId (oscillator, stableId))
            continue;

        // The table is missing: the oscillator keeps the id, so the next save still names the table and it
        // plays again once it is back, and meanwhile plays the basic shapes, not whatever took the slot. A
        // bay that does not play its table keeps its selection.
        missing = stableId;

        if (isWavetableBayActive (oscillator))
            setParameterValueClamped (parameters, kTableParameterIds[indexOfOscillator (oscillator)], 1.0f);
    }
}

void WavetableSelection::resolveMissingSelections()
{
    auto changed = false;

    for (int oscillator = 1; oscillator <= kNumSelectingOscillators; ++oscillator)
    {
        auto& missing = missingStableIds[indexOfOscillator (oscillator)];

        if (missing.isNotEmpty() && missing == getOscillatorWavetableStableId (oscillator) && selectSlotOfSavedId (oscillator, missing))
        {
            missing.clear();
            changed = true;
        }
    }

    if (changed)
    {
        tables.applyOscillatorTablesToVoices();
        hooks.updateHostDisplay();
    }
}

bool WavetableSelection::selectSlotOfSavedId (int oscillator, const juce::String& stableId)
{
    const auto contentHash = parameters.state.getProperty (kContentHashProperties[indexOfOscillator (oscillator)]).toString();
    const auto slot = OMBRIX::Catalogue::findSlotForSavedTableId (tables.getCatalogue(), stableId, OMBRIX::Catalogue::getUserLibraryFolder(), contentHash);

    if (slot < 1)
        return false;

    // A restore or rescan does not wait for a file to be decoded: the voices keep their table until it is installed.
    if (tables.requestTableDecode (slot))
        awaitedDecodes[indexOfOscillator (oscillator)] = { slot, stableId };
    else if (! tables.getCatalogue().ensureSlotLoaded (slot))
        return false;

    // The parameter listener hands the voices the table.
    setParameterValueClamped (parameters, kTableParameterIds[indexOfOscillator (oscillator)], (float) slot);
    return true;
}

void WavetableSelection::rememberDecodedHashes (int slot)
{
    const auto entry = tables.getCatalogue().getCatalogEntryForSlot (slot);

    if (slot < 1 || ! entry.loaded || entry.contentHash.isEmpty())
        return;

    for (int oscillator = 1; oscillator <= kNumSelectingOscillators; ++oscillator)
        if (entry.stableId == getOscillatorWavetableStableId (oscillator)
            && ! parameters.state.hasProperty (kContentHashProperties[indexOfOscillator (oscillator)]))
            parameters.state.setProperty (kContentHashProperties[indexOfOscillator (oscillator)], entry.contentHash, nullptr);
}

void WavetableSelection::settleDecodedSelection (int slot)
{
    rememberDecodedHashes (slot);

    for (int oscillator = 1; oscillator <= kNumSelectingOscillators; ++oscillator)
    {
        auto& awaited = awaitedDecodes[indexOfOscillator (oscillator)];

        if (slot < 1 || awaited.slot != slot)
            continue;

        const auto settled = std::exchange (awaited, {});

        // The selection has moved on meanwhile, or the table arrived.
        if (tables.getSelectedSlot (indexOfOscillator (oscillator)) != slot || tables.getCatalogue().getCatalogEntryForSlot (slot).loaded)
            continue;

        // A choice of a file that gives no table changes nothing: the oscillator goes back to what it chose before.
        if (settled.previousSlot > 0)
        {
            selectOscillatorWavetable (oscillator, settled.previousSlot);
            continue;
        }

        const auto stableId = settled.stableId;

        if (stableId != getOscillatorWavetableStableId (oscillator))
            continue;

        // The file gave no table: it counts as missing, and the oscillator plays the basic shapes in its slot.
        missingStableIds[indexOfOscillator (oscillator)] = stableId;
        hooks.announceChange();
    }
}

juce::String WavetableSelection::getMissingTableName (int oscillator) const
{
    return isSelectingOscillator (oscillator) ? OMBRIX::Catalogue::missingTableName (missingStableIds[indexOfOscillator (oscillator)]) : juce::String();
}
} // namespace OMBRIX::Processor
