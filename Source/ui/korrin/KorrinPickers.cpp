/*
 * Builds popup menus with the current choice ticked, shows them without blocking, and turns the
 * picked item id back into a value for the caller's callback. Each id encodes its value by a fixed
 * offset, so the code that adds an item and the code that reads the result must change together.
 * JUCE reports 0 when a menu is dismissed, so no item uses 0 and a dismissal calls nothing back.
 */
#include "ui/korrin/KorrinPickers.h"

#include "services/korrin/KorrinProtocol.h"
#include "services/korrin/KorrinSampleClasses.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include <cmath>

namespace ombrix::korrin
{
namespace
{
// Returns before the user picks. The result handler therefore runs after the calling function has
// ended, and must own what it uses: the callers move their callbacks into the lambda rather than
// capture locals by reference.
void showAttached (juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> onResult)
{
    menu.setLookAndFeel (&OMBRIX::UI::CanonicalMenuLookAndFeel::instance());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), std::move (onResult));
}
} // namespace

void showKorrinSampleClassMenu (juce::Component& target, const juce::String& currentClass, int make,
                                std::function<void (const juce::String&)> onPick)
{
    juce::PopupMenu menu;
    menu.addItem (1, "Auto", true, currentClass.isEmpty());
    const auto& rows = korrinSampleClasses();
    juce::String group;
    // Ids come from the row's place in the whole table, not in the filtered menu, so skipped rows
    // shift nothing: row 0 has id 2 and row 5 id 7, even if rows 1 to 4 are left out.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (! isSampleClassAllowedForMake (make, rows[i].id))
            continue;
        // Compared after the filter, so a group with no allowed rows gets no header. Rows of one
        // group must be adjacent in the table, or its header repeats.
        if (rows[i].group != group)
            menu.addSectionHeader (rows[i].group);
        group = rows[i].group;
        menu.addItem ((int) i + 2, rows[i].label, true, currentClass == rows[i].id);
    }
    showAttached (menu, target, [onPick = std::move (onPick)] (int result)
                  {
                      const auto& table = korrinSampleClasses();
                      if (onPick == nullptr)
                          return;
                      if (result == 1)
                          onPick ({});
                      else if (result >= 2 && (size_t) (result - 2) < table.size())
                          onPick (table[(size_t) (result - 2)].id); });
}

void showKorrinLengthMenu (juce::Component& target, bool loop, double currentSeconds, int currentBars, double tempo,
                           std::function<void (double)> onSeconds, std::function<void (int)> onBars)
{
    juce::PopupMenu menu;
    const auto& presets = korrinLengthPresets();
    // Bar counts and presets share one result handler, so bars are offset by 1000: 4 bars is id
    // 1004, while the first preset is id 1. A length that matches no preset to within 1e-9 leaves
    // all of them unticked.
    if (loop)
        for (const auto bars : allowedLoopBars (tempo))
            menu.addItem (bars + 1000, juce::String (bars) + (bars == 1 ? " bar" : " bars"), true, bars == currentBars);
    else
        for (size_t i = 0; i < presets.size(); ++i)
            menu.addItem ((int) i + 1, formatKorrinSeconds (presets[i]), true, std::abs (presets[i] - currentSeconds) < 1e-9);
    showAttached (menu, target, [onSeconds = std::move (onSeconds), onBars = std::move (onBars)] (int result)
                  {
                      const auto& table = korrinLengthPresets();
                      if (result > 999 && onBars)
                          onBars (result - 1000);
                      else if (result >= 1 && result <= (int) table.size() && onSeconds)
                          onSeconds (table[(size_t) result - 1]); });
}

juce::String korrinMusicItemText (bool musicBlocked, const juce::String& musicMessage)
{
    if (! musicBlocked)
        return "Music";
    // A message such as "Model absent. Fetch it." gives "Music (Model absent)"; one without a full
    // stop is used whole.
    const auto reason = musicMessage.contains (".") ? musicMessage.upToFirstOccurrenceOf (".", false, false) : musicMessage;
    return "Music (" + reason + ")";
}

void showKorrinMakeMenu (juce::Component& target, int currentMake, bool musicBlocked, const juce::String& musicMessage,
                         std::function<void (int)> onPick)
{
    juce::PopupMenu menu;
    menu.addItem (1, "Sound effect", true, currentMake == 1);
    menu.addItem (2, "Instrument", true, currentMake == 2);
    menu.addItem (3, korrinMusicItemText (musicBlocked, musicMessage), ! musicBlocked, currentMake == 3);
    showAttached (menu, target, [onPick = std::move (onPick)] (int result)
                  {
                      if (result >= 1 && result <= 3 && onPick)
                          onPick (result); });
}

juce::PopupMenu makeKorrinRootNoteMenu (int currentNote)
{
    juce::PopupMenu menu;
    menu.addItem (1, "No note", true, currentNote == -1);
    for (int octave = 0; octave < 6; ++octave)
    {
        // Octave 0 covers 24 to 35 and octave 5 covers 84 to 95, giving ids 26 to 97, clear of id
        // 1 for "No note".
        const auto first = 24 + 12 * octave, last = first + 11;
        juce::PopupMenu notes;
        for (int note = first; note <= last; ++note)
            notes.addItem (note + 2, korrinNoteName (note), true, note == currentNote);
        menu.addSubMenu (korrinNoteName (first) + juce::String::fromUTF8 (" \xe2\x80\x93 ") + korrinNoteName (last), notes, true, nullptr,
                         currentNote >= first && currentNote <= last);
    }
    return menu;
}

// Undoes the note + 2 offset: 62 gives note 60. On false, note is left untouched.
bool korrinRootNoteForMenuResult (int result, int& note)
{
    if (result == 1)
        note = -1;
    else if (result >= 26)
        note = result - 2;
    else
        return false;
    return true;
}

void showKorrinRootNoteMenu (juce::Component& target, int currentNote, std::function<void (int)> onPick)
{
    auto menu = makeKorrinRootNoteMenu (currentNote);
    showAttached (menu, target, [onPick = std::move (onPick)] (int result)
                  {
                      int note = -1;
                      if (korrinRootNoteForMenuResult (result, note) && onPick)
                          onPick (note); });
}

void showKorrinVariantsMenu (juce::Component& target, int currentCount, std::function<void (int)> onPick)
{
    juce::PopupMenu menu;
    // The id is the count itself.
    for (int count = 1; count <= 4; ++count)
        menu.addItem (count, juce::String (count), true, count == currentCount);
    showAttached (menu, target, [onPick = std::move (onPick)] (int result)
                  {
                      if (result >= 1 && onPick)
                          onPick (result); });
}
} // namespace ombrix::korrin
