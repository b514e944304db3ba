/*
 * Divides a layout cell between a knob and its caption by setting the bounds of both. Three of the
 * rules first run a shared check that collapses both components for an empty cell; the square-knob
 * rule does without it and clamps its sizes at zero instead.
 */
#include "ui/fx/FxPanelCells.h"

namespace Vavavovuz
{
namespace
{
// Returns true when it has dealt with the cell, and the caller must then place nothing.
bool emptyBoth (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell)
{
    if (cell.getWidth() > 0 && cell.getHeight() > 0)
        return false;
    knob.setBounds ({});
    caption.setBounds ({});
    return true;
}
} // namespace

void placeCaptionAboveKnob (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell, int captionHeight)
{
    if (emptyBoth (knob, caption, cell))
        return;
    // Clamped to 0..cell height so the knob's height cannot go negative: a caption of 40 in a 30
    // px cell takes all 30 and leaves the knob 0.
    const int t = juce::jmin (cell.getHeight(), juce::jmax (0, captionHeight));
    caption.setBounds (cell.getX(), cell.getY(), cell.getWidth(), t);
    knob.setBounds (cell.getX(), cell.getY() + t, cell.getWidth(), cell.getHeight() - t);
}

void placeCaptionAboveSquareKnob (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell)
{
    const int x = cell.getX(), y = cell.getY(), w = cell.getWidth(), h = cell.getHeight();
    const int t = juce::jmin (h, 18);
    caption.setBounds (x, y, w, t);
    // A 60 x 80 cell at 0, 0 gives t = 18, a = 58, b = 56 and s = 56, which puts the knob at x = 2
    // + 28 - 28 = 2 and y = 20 + 29 - 28 = 21.
    const int a = juce::jmax (0, h - t - 4);
    const int b = juce::jmax (0, w - 4);
    if (const int s = juce::jmin (a, b); s > 0)
        knob.setBounds (x + 2 + b / 2 - s / 2, y + t + 2 + a / 2 - s / 2, s, s);
    else
        knob.setBounds (x + 2, y + t + 2, b, a);
}

void placeKnobWithBottomCaption (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell, int captionHeight)
{
    if (emptyBoth (knob, caption, cell))
        return;
    const int t = juce::jmin (cell.getHeight(), juce::jmax (0, captionHeight));
    caption.setBounds (cell.getX(), cell.getBottom() - t, cell.getWidth(), t);
    knob.setBounds (cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight() - t);
}

void placeKnobWithCaptionBelow (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell)
{
    if (emptyBoth (knob, caption, cell))
        return;
    knob.setBounds (cell);
    // This strip lies outside the cell, so the layout must leave 14 px free beneath it.
    caption.setBounds (cell.getX(), cell.getBottom(), cell.getWidth(), 14);
}
} // namespace Vavavovuz
