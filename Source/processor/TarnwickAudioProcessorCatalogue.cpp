/*
    The processor's wavetable catalogue: its sources (the built-in tables,
    the Native Factory packs, the generated tables, the user library) and
    the oscillators' selection of a table by slot and by stable id.

    Each oscillator selects a slot through its int parameter OSCn_WT_TABLE
    and remembers the selected table's stable id in the state property
    OSCn_WT_STABLE_ID, so a saved sound finds its table again even when the
    slots are numbered differently in a later run (packs and user files take
    slots in the order they register). After a restore the stable ids are
    resolved to slots again; an id that names no usable table leaves the
    selection as it is and is replaced by the id of the slot that plays.

    Message thread throughout; decoding a file happens here too, outside the
    oscillator-table lock, when a slot is first selected.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "processor/ParameterServices.h"
#include "processor/wavetables/WavetableCatalogSources.h"

namespace
{
constexpr int kNumSelectingOscillators = 2;

const char* const kTableParameterIds[kNumSelectingOscillators] = { "OSC1_WT_TABLE", "OSC2_WT_TABLE" };
const juce::Identifier kStableIdProperties[kNumSelectingOscillators] = { "OSC1_WT_STABLE_ID", "OSC2_WT_STABLE_ID" };

bool isSelectingOscillator (int oscillator) noexcept
{
    return oscillator >= 1 && oscillator <= kNumSelectingOscillators;
}
} // namespace

//==============================================================================
juce::File TarnwickAudioProcessor::getNativeFactoryFolder()
{
    return OMBRIX::Catalogue::getNativeFactoryFolder();
}

void TarnwickAudioProcessor::loadNativeFactoryManifest()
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
    OMBRIX::Catalogue::loadNativeFactoryPacks (oscillatorTables.getCatalogue(), folders);
}

void TarnwickAudioProcessor::rescanUserLibrary()
{
    const auto library = OMBRIX::Catalogue::getUserLibraryFolder();

    loadNativeFactoryManifest();
    generatedWavetables.loadGeneratedWavetables();
    oscillatorTables.setUserForgeFiles (OMBRIX::Catalogue::scanUserLibrary (oscillatorTables.getCatalogue(), library));
    oscillatorTables.getCatalogue().refreshSlotTables();
    sendChangeMessage();
}

int TarnwickAudioProcessor::addUserWavetable (const juce::File& file)
{
    return OMBRIX::Catalogue::addUserWavetable (oscillatorTables.getCatalogue(), file);
}

//==============================================================================
void TarnwickAudioProcessor::selectOscillatorWavetable (int oscillator, int slot)
{
    if (! isSelectingOscillator (oscillator))
        return;

    const auto numTables = oscillatorTables.getNumTables();

    slot = juce::jlimit (1, numTables, slot);

    if (! oscillatorTables.getCatalogue().ensureSlotLoaded (slot))
        return;

    const auto* id = kTableParameterIds[oscillator - 1];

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

    setOscillatorWavetableStableId (oscillator, oscillatorTables.getCatalogue().getCatalogEntryForSlot (slot).stableId);

    // Selecting a generated table assigns it to the oscillator; any other slot drops the assignment.
    const auto generatedId = generatedWavetables.getRegistry().findIdForSlot (slot);
    generatedWavetables.setGeneratedWavetableAssignment (oscillator, generatedId, generatedId.isNotEmpty());
    generatedWavetables.writeGeneratedWavetableState();
    oscillatorTables.applyOscillatorTablesToVoices();
    updateHostDisplay();
    sendChangeMessage();
}

juce::String TarnwickAudioProcessor::getOscillatorWavetableStableId (int oscillator) const
{
    if (! isSelectingOscillator (oscillator))
        return {};

    return parameters.state.getProperty (kStableIdProperties[oscillator - 1]).toString();
}

void TarnwickAudioProcessor::setOscillatorWavetableStableId (int oscillator, const juce::String& stableId)
{
    if (! isSelectingOscillator (oscillator))
        return;

    // ValueTree tells its listeners only when the value really changes.
    if (stableId.isEmpty())
        parameters.state.removeProperty (kStableIdProperties[oscillator - 1], nullptr);
    else
        parameters.state.setProperty (kStableIdProperties[oscillator - 1], stableId, nullptr);
}

void TarnwickAudioProcessor::rememberSelectedStableId (int oscillatorIndex)
{
    const auto oscillator = oscillatorIndex + 1;

    if (isSelectingOscillator (oscillator))
        setOscillatorWavetableStableId (oscillator, oscillatorTables.getCatalogue().getCatalogEntryForSlot (oscillatorTables.getSelectedSlot ((size_t) oscillatorIndex)).stableId);
}

void TarnwickAudioProcessor::resolveWavetableSelectionsFromStableIds()
{
    for (int oscillator = 1; oscillator <= kNumSelectingOscillators; ++oscillator)
    {
        const auto stableId = getOscillatorWavetableStableId (oscillator);

        if (stableId.isNotEmpty())
        {
            if (const auto slot = oscillatorTables.getCatalogue().findSlotForStableId (stableId); slot >= 1 && oscillatorTables.getCatalogue().ensureSlotLoaded (slot))
            {
                // The parameter listener hands the voices the table.
                setParameterValueClamped (parameters, kTableParameterIds[oscillator - 1], (float) slot);
                continue;
            }
        }

        // The stored id names nothing usable: the state is made to name what plays.
        const auto hasParameter = parameters.getParameter (kTableParameterIds[oscillator - 1]) != nullptr;
        const auto slot = hasParameter ? oscillatorTables.getSelectedSlot ((size_t) oscillator - 1) : 1;

        if (const auto entry = oscillatorTables.getCatalogue().getCatalogEntryForSlot (slot); entry.stableId.isNotEmpty())
            setOscillatorWavetableStableId (oscillator, entry.stableId);
    }
}
