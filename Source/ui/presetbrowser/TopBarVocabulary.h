/*
    The words of the browser's top bar in each of its two modes: the mode
    label, the search placeholder, the sort menu and the filter chips, and
    how the switched-on chips turn into the tokens of a tag filter. Presets
    mode sorts its chips into the type, genre, character and engine lists;
    Community mode turns each into a freeform catalog token ("class:hybrid").
*/
#pragma once

#include "ui/presetbrowser/BrowserQuery.h"

namespace ombrix
{
/** What the browser lists: the local preset library or the online catalog. */
enum class TopBarMode
{
    Presets,
    Community
};

/** The texts of one mode. */
struct TopBarVocabulary
{
    juce::String modeLabel;      ///< painted beside the title
    juce::String placeholder;    ///< shown in the empty search field
    juce::StringArray sortItems; ///< the sort menu, item ids from 1
    juce::StringArray chips;     ///< the chip labels in display order
};

const TopBarVocabulary& topBarVocabulary (TopBarMode mode);

/** The tag filter of the switched-on chips' labels, in chip order; each list trimmed, without
    empties and duplicates. A label the mode does not know goes to the freeform list as it is. */
TagSet tagSetForChips (TopBarMode mode, const juce::StringArray& switchedOnLabels);
} // namespace ombrix
