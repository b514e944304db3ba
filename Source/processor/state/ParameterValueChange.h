/*
    Telling a state that differs from the live one only in parameter values
    (an undo of one knob, a preset of the same sound with other settings),
    and bringing the live tree to it in place.

    A whole-tree replacement reconnects every parameter to the new tree; for
    such a state it is enough to write the values that differ into the live
    tree, whose parameters follow each write. Message thread.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix
{
/** True when the two trees have the same type, properties and children in the same order, every child other
    than a "PARAM" the same, and every "PARAM" the same id and properties apart from its "value". Values are
    the same when a save writes them alike: a number and the text it is saved as are the same. Children of
    the type setAside (when given) are left out of the comparison on both sides, wherever they stand. */
bool differsOnlyInParameterValues (const juce::ValueTree& live, const juce::ValueTree& incoming, const juce::Identifier& setAside = {});

/** Copies each "PARAM" value of incoming that differs into the same child of live (no undo). Only for trees
    that differsOnlyInParameterValues accepts; returns the number of values written. */
int writeDifferingParameterValues (juce::ValueTree& live, const juce::ValueTree& incoming);
} // namespace ombrix
