/*
    The geometry of the step grid: the grid area, the footer, its focus tabs
    and buttons, and each column's rows from the top (header 22, on/off pad
    62, velocity 94, gate 40, activity strip 26, lane meter the rest). At
    the grid's design size of 1024 x 498 the grid is 992 x 394 at (16, 14)
    in 62 px columns and the meter row is 150 px high.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct ArpStepCellLayout
{
    juce::Rectangle<float> column, inner, header, toggle, velocity, gate, activity, lane;
};

struct ArpGridGeometry
{
    /** The geometry of a grid component of this size with n columns. */
    ArpGridGeometry (float width, float height, int numColumns);

    float width, height;
    int numColumns;
    float gridWidth, gridHeight, footerTop;

    juce::Rectangle<float> gridArea() const noexcept { return { 16.0f, 14.0f, gridWidth, gridHeight }; }
    juce::Rectangle<float> footer() const noexcept { return { 12.0f, footerTop, juce::jmax (0.0f, width - 24.0f), 66.0f }; }
    float columnWidth() const noexcept { return numColumns > 0 ? gridWidth / (float) numColumns : 0.0f; }

    /** The step area grown by 2 px, which the timer repaints. */
    juce::Rectangle<int> stepRepaintArea() const noexcept;

    /** The column's rows. */
    ArpStepCellLayout cell (int column) const noexcept;

    /** The column under a point of the grid area, or -1 outside it. */
    int columnAt (juce::Point<float> p) const noexcept;

    /** The focus tab i (0..4) of the footer. */
    juce::Rectangle<float> focusTab (int i) const noexcept;

    /** The three buttons, left to right: RND, HUM, CLR. */
    juce::Rectangle<int> button (int i) const noexcept;
};

/** Whether a row contains the point: its top and left edges but not its bottom and right. */
inline bool rowContains (juce::Rectangle<float> row, juce::Point<float> p) noexcept
{
    return p.x >= row.getX() && p.x < row.getRight() && p.y >= row.getY() && p.y < row.getBottom();
}
} // namespace OMBRIX::UI
