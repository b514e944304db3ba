/*
    The envelope editor's right-click menu, built fresh for every click from
    the editor's state at that moment: whole-shape commands, segment shapes,
    the tools and brushes of a looping shape, the shape edits, step views,
    the status badge and the snap grid. Each item runs its action on the
    editor directly, through a SafePointer, so a menu that outlives its
    editor does nothing.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Envelopes
{
class GraphicalEnvelopeDisplay;

/** The menu for a right click on a segment (onSegment) or on a point or empty space. */
juce::PopupMenu buildMsegEditorMenu (GraphicalEnvelopeDisplay& editor, bool onSegment);
} // namespace OMBRIX::Envelopes
