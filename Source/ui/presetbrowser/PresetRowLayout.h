/*
    The geometry and identity of a preset list row: which columns fit a
    row's width, the key that finds the same preset again after the list is
    rebuilt, and the note shown in place of the author.
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix
{
/** The columns of one row body, all at y = 0 and body height tall; a column that does not
    fit is empty. */
struct PresetColumnLayout
{
    juce::Rectangle<int> index, tile, name, category, author, date, heart;
};

/** The right end of every row: the heart cell and an empty gap before it, in px. */
inline constexpr int kPresetRowActionZone = 58;
inline constexpr int kPresetRowHeartCell = 36;

/** The columns of a row width x body height in px; the compact metrics when asked. */
PresetColumnLayout computeColumnLayout (int rowWidth, int bodyHeight, bool compact = false);

/** The identity of a row across refreshes: the source number with the file's full path,
    or with the pack and the name when the record has no file. Case-sensitive. */
juce::String presetRowKey (const PresetInfo& preset);

/** The note a row shows for a broken preset or a Community one; empty for others. */
juce::String presetRowNote (const PresetInfo& preset);
} // namespace ombrix
