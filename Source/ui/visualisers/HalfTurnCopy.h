/*
    HalfTurnCopy: fills the lower half of an image from its upper half
    turned half a turn about the image's centre. A drawing with a half
    turn's symmetry (six petals round the centre have one) need only be
    rendered over its upper rows: the lower rows are the same pixels read
    backwards, so the copy is exact on the pixel grid and costs a row copy,
    where rendering them again would resample every pixel.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** The pixels of `area` (in an ARGB image) past the image's middle take the pixels half a turn
    away, pixel (x, y) taking (width - 1 - x, height - 1 - y): the rows below the middle, and the
    right half of the middle row of an odd height, which the turn keeps in its row. The rows above
    and the left half of the middle row stay as they are. */
void copyUpperHalfTurned (juce::Image& image, juce::Rectangle<int> area);

/** The first row the copy fills whole: the rows above it are the ones to render. */
int firstHalfTurnedRow (int height) noexcept;
} // namespace OMBRIX::UI
