/*
    The two lists an oscillator panel chooses its wavetable source from:
    the wavetable box (the processor's catalogue, in sub-menus by category,
    in catalogue order) and the Forge Library box (the user's recipe files).
    Both are rebuilt whole, and every programmatic selection is silent, so a
    rebuild never loads anything.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::UI
{
/** Item ids of the Forge Library box that are never acted on. */
constexpr int kForgeMissingItemId = 998, kForgeEmptyItemId = 999;
/** Wavetable box ids from here on are missing tables. */
constexpr int kFirstMissingWavetableId = 500000;

struct WavetableMenuResult
{
    bool currentFound = false; ///< the current slot is an available item
    int missingId = 0;         ///< the missing item that stands for the oscillator's table; 0 when none
};

/** Clears the box and fills it with the entries, one sub-menu per category level. The generated key is the
    generated table id the oscillator plays, empty when none. */
WavetableMenuResult buildWavetableMenu (juce::ComboBox& box, const std::vector<OMBRIX::Wavetable::WavetableCatalogEntry>& entries, int currentSlot,
                                        const juce::String& currentStableId, const juce::String& generatedKey);

/** The short name the box shows: the name after its last "/", "Wavetable" when that is blank. */
juce::String catalogEntryDisplayText (const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

/** What the box shows for the oscillator's table ("Missing: …" for a missing one); empty when no entry is it. */
juce::String currentWavetableText (const std::vector<OMBRIX::Wavetable::WavetableCatalogEntry>& entries, int currentSlot, const juce::String& currentStableId,
                                   const juce::String& generatedKey);

/** Shows a non-empty text that differs from the box's, without notification. */
void showWavetableBoxText (juce::ComboBox& box, const juce::String& text);

/** The box's tooltip: its own tip, followed by the whole text the box shows when the box has to shorten
    that text to fit (a long table or recipe name), so hovering names what it holds. */
juce::String tooltipNamingShortenedText (juce::ComboBox& box, const juce::String& tip);

/** A recipe file's item text: its name up to the last dot, the whole name when the only dot leads. */
juce::String recipeItemText (const juce::File& file);

/** Clears the box and lists the recipe files as ids 1..n, selecting the remembered file name silently; a
    remembered file that is not listed becomes the disabled "Missing: …" item 998, an empty list the disabled
    item 999. */
void buildForgeLibraryMenu (juce::ComboBox& box, const juce::Array<juce::File>& recipes, const juce::String& rememberedFileName);
} // namespace OMBRIX::UI
