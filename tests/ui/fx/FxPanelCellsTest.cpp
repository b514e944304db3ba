// How the FX module panels split a layout cell between a knob and its caption.
#include "ui/fx/FxPanelCells.h"

#include <gtest/gtest.h>

namespace
{
using namespace Vavavovuz;
using Rect = juce::Rectangle<int>;

// Each value selects one placement function in the switch below; a new rule needs a value, a
// branch there and rows in the table.
enum class Rule
{
    captionAbove,
    captionAboveSquare,
    bottomCaption,
    captionBelow
};

// One row: the cell to split and the exact bounds expected for both parts. captionHeight is read
// by captionAbove and bottomCaption only; the other rules' rows leave it at 0.
struct CellCase
{
    const char* name;
    Rule rule;
    Rect cell;
    int captionHeight;
    Rect caption;
    Rect knob;
};

class FxPanelCellsTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P (FxPanelCellsTest, SplitsTheCell)
{
    const auto& c = GetParam();
    juce::Component knob, caption;
    // With stale bounds in place, the empty-cell rows prove that a rule clears both components and
    // does not simply return early.
    knob.setBounds (1, 2, 3, 4); // stale bounds every rule must replace
    caption.setBounds (5, 6, 7, 8);
    switch (c.rule)
    {
        case Rule::captionAbove:
            placeCaptionAboveKnob (knob, caption, c.cell, c.captionHeight);
            break;
        case Rule::captionAboveSquare:
            placeCaptionAboveSquareKnob (knob, caption, c.cell);
            break;
        case Rule::bottomCaption:
            placeKnobWithBottomCaption (knob, caption, c.cell, c.captionHeight);
            break;
        case Rule::captionBelow:
            placeKnobWithCaptionBelow (knob, caption, c.cell);
            break;
    }
    EXPECT_EQ (caption.getBounds(), c.caption) << c.name;
    EXPECT_EQ (knob.getBounds(), c.knob) << c.name;
}

// Worked example for the 60 x 50 square row: the caption takes 18, leaving 32; a 2 px margin all
// round leaves 56 x 28, so the knob is 28 square, centred at x = (60 - 28) / 2 = 16 and y = 18 + 2
// = 20. Captions taller than the cell are cut to it and the knob gets height 0. The "below" rule
// puts its 14 px caption under the cell, from y = 140, so the caller must keep that strip free.
INSTANTIATE_TEST_SUITE_P (
    Rules, FxPanelCellsTest,
    ::testing::Values (
        CellCase { "above", Rule::captionAbove, { 10, 20, 60, 80 }, 18, { 10, 20, 60, 18 }, { 10, 38, 60, 62 } },
        CellCase { "above, caption taller than the cell", Rule::captionAbove, { 10, 20, 60, 12 }, 18, { 10, 20, 60, 12 }, { 10, 32, 60, 0 } },
        CellCase { "above, negative caption height", Rule::captionAbove, { 10, 20, 60, 40 }, -5, { 10, 20, 60, 0 }, { 10, 20, 60, 40 } },
        CellCase { "above, empty cell", Rule::captionAbove, { 10, 20, 0, 40 }, 18, {}, {} },
        CellCase { "square, 60 x 50", Rule::captionAboveSquare, { 0, 0, 60, 50 }, 0, { 0, 0, 60, 18 }, { 16, 20, 28, 28 } },
        CellCase { "square, offset cell", Rule::captionAboveSquare, { 100, 40, 60, 50 }, 0, { 100, 40, 60, 18 }, { 116, 60, 28, 28 } },
        CellCase { "square, no room under the caption", Rule::captionAboveSquare, { 0, 0, 60, 20 }, 0, { 0, 0, 60, 18 }, { 2, 20, 56, 0 } },
        CellCase { "bottom", Rule::bottomCaption, { 10, 20, 60, 80 }, 14, { 10, 86, 60, 14 }, { 10, 20, 60, 66 } },
        CellCase { "bottom, caption taller than the cell", Rule::bottomCaption, { 10, 20, 60, 10 }, 14, { 10, 20, 60, 10 }, { 10, 20, 60, 0 } },
        CellCase { "bottom, empty cell", Rule::bottomCaption, { 10, 20, 60, -3 }, 14, {}, {} },
        CellCase { "below", Rule::captionBelow, { 24, 100, 50, 40 }, 0, { 24, 140, 50, 14 }, { 24, 100, 50, 40 } },
        CellCase { "below, empty cell", Rule::captionBelow, { 24, 100, 0, 0 }, 0, {}, {} }));
} // namespace
