/*
    The oscillator panel's two source lists: rebuilding them from the
    processor and acting on a choice.
*/
#include "processor/forge/ForgeHandover.h"
#include "processor/wavetables/GeneratedWavetableRegistry.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/WavetableSelection.h"
#include "ui/editor/EditorServices.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/SourceMenus.h"

namespace OMBRIX::UI
{
namespace
{
/** The wavetable box's word while its table is on the way ("Loading ", "Mutating "), empty when none is. */
const juce::Identifier kPendingProperty ("pending");
} // namespace

// Every oscillator number other than 2 uses the first property.
juce::Identifier OscillatorPanel::rememberedRecipeProperty() const
{
    return oscillator == 2 ? juce::Identifier ("lastForgePresetFile_Osc2") : juce::Identifier ("lastForgePresetFile_Osc1");
}

// Fills both boxes and settles the wavetable box on one of three outcomes: a missing table, the
// current slot, or slot 1 when neither is found. Each also sets lastAcceptedWavetableId, the id a
// refused choice goes back to. The selections send no notification, so rebuilding doesn't choose a
// table.
void OscillatorPanel::rebuildSourceMenus()
{
    buildForgeLibraryMenu (forgeLibraryBox, sources.tables.getUserForgeFiles(),
                           parameterState.state.getProperty (rememberedRecipeProperty()).toString());

    const auto* table = parameterState.getRawParameterValue (ids[2]);
    // The slot is stored as a float and is rounded, not truncated; without the parameter it is
    // taken as 1.
    const auto slot = table != nullptr ? juce::roundToInt (table->load()) : 1;
    const auto stableId = sources.wavetableSelection.getOscillatorWavetableStableId (oscillator);
    const auto generatedKey = sources.generatedWavetables.getRegistry().getAssignment (oscillator);
    const auto entries = sources.tables.getCatalogue().getCatalogEntries();
    const auto result = buildWavetableMenu (wavetableBox, entries, slot, stableId, generatedKey);

    if (result.missingId != 0)
    {
        wavetableBox.setSelectedId (result.missingId, juce::dontSendNotification);
        lastAcceptedWavetableId = slot < 2 ? 1 : slot;
        showWavetableBoxText (wavetableBox, currentWavetableText (entries, slot, stableId, generatedKey));
    }
    else if (result.currentFound)
    {
        wavetableBox.setSelectedId (slot, juce::dontSendNotification);
        lastAcceptedWavetableId = slot;
        showWavetableBoxText (wavetableBox, currentWavetableText (entries, slot, stableId, generatedKey));
    }
    else
    {
        // Only the box falls back to 1; the slot parameter isn't written.
        wavetableBox.setSelectedId (1, juce::dontSendNotification);
        showWavetableBoxText (wavetableBox, currentWavetableText (entries, 1, {}, {}));
        lastAcceptedWavetableId = 1;
    }
    // The tooltips read the boxes' texts, so they come after those have been set.
    refreshSourceTooltips();
}

// Checks the choice, makes it, and then confirms that it took hold. Until the confirmation, a
// failure puts the box back to the last accepted table.
void OscillatorPanel::handleWavetableChosen (int itemId)
{
    if (destroying.load())
        return;

    auto& catalogue = sources.tables.getCatalogue();
    // The box already shows the new choice when this handler runs, so refusing has to set it back.
    // No notification is sent, which would bring the handler round again.
    const auto refuse = [this]
    { wavetableBox.setSelectedId (lastAcceptedWavetableId, juce::dontSendNotification); };
    // This also turns away 0, the id a combo box has when nothing is selected.
    if (itemId < 1 || itemId >= kFirstMissingWavetableId)
        return refuse();

    // A table not decoded yet is taken too: the selection decodes its file on a worker while the
    // oscillator plays on, and the box shows the wait (showPendingTable).
    const auto entry = catalogue.getCatalogEntryForSlot (itemId);
    // The slot is compared as well, so an entry that belongs to another slot isn't taken for the
    // chosen one.
    if (entry.slot != itemId || entry.missing || ! entry.available)
        return refuse();

    sources.wavetableSelection.selectOscillatorWavetable (oscillator, itemId);
    // The parameter is read back, since the call above returns nothing that is used here. If it
    // doesn't hold the chosen slot, the box returns to the old table.
    const auto* table = parameterState.getRawParameterValue (ids[2]);
    if (table == nullptr || juce::roundToInt (table->load()) != itemId)
        return refuse();

    lastAcceptedWavetableId = itemId;
    showWavetableBoxText (wavetableBox, catalogEntryDisplayText (entry));
    showPendingTable();
    refreshSourceTooltips();
}

void OscillatorPanel::showPendingTable()
{
    // While the chosen table's file is decoded, or a Mutate table built, the box is dimmed and says
    // so; the old table plays on.
    const auto loading = sources.tables.isTableDecodePending (oscillator);
    // Loading takes precedence when a decode and a mutation are both pending.
    const auto pending = loading ? juce::String ("Loading ") : sources.mutation.isMutatePending (oscillator) ? juce::String ("Mutating ")
                                                                                                             : juce::String();
    // The word is kept as a property on the box, so a call that finds no change returns before
    // touching the box or its tooltip.
    if (pending == wavetableBox.getProperties()[kPendingProperty].toString())
        return;

    // Stored before the tooltips are refreshed, because they read this property. An empty word
    // restores full opacity.
    wavetableBox.getProperties().set (kPendingProperty, pending);
    wavetableBox.setAlpha (pending.isNotEmpty() ? 0.55f : 1.0f);
    refreshSourceTooltips();
}

void OscillatorPanel::refreshSourceTooltips()
{
    const auto pending = wavetableBox.getProperties()[kPendingProperty].toString();
    // While a table is pending, the word goes before the box's text: a table named Glass reads as
    // Loading Glass with an ellipsis. Otherwise the tooltip comes from the shared helper.
    wavetableBox.setTooltip (pending.isNotEmpty() ? pending + wavetableBox.getText() + juce::String::fromUTF8 ("\u2026")
                                                  : tooltipNamingShortenedText (wavetableBox, "Select Wavetable"));
    forgeLibraryBox.setTooltip (tooltipNamingShortenedText (forgeLibraryBox, "Load User Forge Recipe"));
}

void OscillatorPanel::handleRecipeChosen (int itemId)
{
    const auto& recipes = sources.tables.getUserForgeFiles();
    // Ids count from 1 and the list from 0, so with three recipes the ids 1 to 3 are taken and 4
    // is refused. The missing and empty items are notices, not recipes.
    if (destroying.load() || itemId <= 0 || itemId == kForgeMissingItemId || itemId == kForgeEmptyItemId || itemId > recipes.size())
        return;

    // Only a recipe that loaded is remembered: a saved sound must not name a file it never played.
    const auto file = recipes[itemId - 1];
    if (sources.forge.setOscillatorEngine (file, oscillator))
    {
        // The null undo manager keeps this out of the undo history. Just the file name is stored,
        // and rebuildSourceMenus passes it on when it next fills the list.
        parameterState.state.setProperty (rememberedRecipeProperty(), file.getFileName(), nullptr);
        refreshSourceTooltips();
    }
    else
    {
        // The failed recipe is still selected in the box, so the lists are rebuilt around the one
        // remembered before.
        rebuildSourceMenus();
    }
}

// Defers the rebuild to the message loop, so it runs after the broadcaster's call has returned.
// The panel may be deleted in between, hence the safe pointer.
void OscillatorPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    juce::Component::SafePointer<OscillatorPanel> safe (this);
    juce::MessageManager::callAsync (
        [safe]
        {
            if (safe == nullptr || safe->destroying.load())
                return;
            safe->rebuildSourceMenus();
            // The sample controls are refreshed only while the sample engine is in effect, whereas
            // the source lists are rebuilt for every engine.
            if (safe->getEffectiveEngine() == OscillatorEngine::sample)
                safe->refreshSampleState();
            safe->repaint();
        });
}
} // namespace OMBRIX::UI
