/*
    TextRunOwners: which component of a painted tree drew a run of text the
    GraphicsRecorder recorded, and how to name it, for the tests that read
    the editor's text (its legibility, its overlaps and cuts).
*/
#pragma once

#include "support/GraphicsRecorder.h"

namespace OMBRIX::Testing
{
/** The component that drew a run (its places in the root's own pixels, as at scale 1): the deepest
    showing one whose origin is the run's origin and that holds its ink; else the deepest showing one
    under its centre. */
juce::Component* ownerOf (juce::Component& root, const GraphicsRecorder::TextRun& run);

/** The component's name (or class) with those of up to two parents, outermost first. */
juce::String pathOf (const juce::Component& root, const juce::Component* c);

/** Whether the component lies in a scrolled view, which cuts what it draws on purpose. */
bool insideViewport (const juce::Component* c);

/** Paints the root (or an area of it) at a display scale into a recorder and returns its visible runs,
    their places in the root's own pixels as at scale 1; the picture painted goes to `painted` when given. */
std::vector<GraphicsRecorder::TextRun> paintedRuns (juce::Component& root, float scale, juce::Image* painted = nullptr,
                                                    juce::Rectangle<int> area = {});
} // namespace OMBRIX::Testing
