/*
    The choice lists that several parameter families share. The layout
    builder makes them once, before the first parameter, and every choice
    parameter takes its own copy. The two modulation lists are built from the
    modulation source and destination tables so that a route parameter's
    choice index always equals the source or destination id.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Parameters
{
/** The shared choice lists, entries by index from 0. */
struct SharedChoiceLists
{
    juce::StringArray syncChoices;            ///< 16 tempo divisions, "4 Bars" to "1/32"
    juce::StringArray filterChoices;          ///< 13 filter types
    juce::StringArray qualityChoices;         ///< 3 oversampling factors
    juce::StringArray filterCharacterChoices; ///< "Mode 1" to "Mode 4"
    juce::StringArray lfoShapeChoices;        ///< 6 LFO shapes
    juce::StringArray arpModeChoices;         ///< 4 arpeggiator modes
    juce::StringArray distAlgos;              ///< 7 distortion algorithms
    juce::StringArray modSrcChoices;          ///< 26 modulation sources, index = source id
    juce::StringArray modDstChoices;          ///< 247 modulation destinations, index = destination id
    juce::StringArray engineChoices;          ///< 3 oscillator engines
    juce::StringArray sampleModes;            ///< 3 sample playback modes
    juce::StringArray warpModes;              ///< 8 oscillator warp modes
    juce::StringArray mutateModes;            ///< 8 Mutate modes
    juce::StringArray wtQualityModes;         ///< 2 wavetable interpolation qualities
};

/** Builds every shared list. */
SharedChoiceLists makeSharedChoiceLists();

/** Builds a choice list of the given size whose index i holds the name of the table row with id i.
    Indices without a row stay empty; a later row with the same id wins; an empty entry 0 becomes "Off". */
template <typename Table>
juce::StringArray buildModulationChoiceList (const Table& table, int size)
{
    juce::StringArray list;
    list.ensureStorageAllocated (size);

    for (int i = 0; i < size; ++i)
        list.add ({});

    for (const auto& row : table)
        if (row.id >= 0 && row.id < size)
            list.set ((int) row.id, row.name);

    if (! list.isEmpty() && list[0].isEmpty())
        list.set (0, "Off");

    return list;
}
} // namespace OMBRIX::Parameters
