// Where a kept image is laid: the pieces hold every drawn rectangle, overlap
// nothing and stay within bands of sixteen rows; runs of a band apart by more
// than sixteen clear pixels are laid apart, closer ones as one, a piece spans
// only the rows its runs hold, and a run that would hold much clear room is
// cut across between rows.
#include "ui/rendering/LayPieces.h"

#include "ui/rendering/DrawnArea.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using Rect = juce::Rectangle<int>;

void expectHoldsAllApart (const juce::RectangleList<int>& drawn, const std::vector<Rect>& pieces)
{
    juce::RectangleList<int> laid;
    for (const auto& p : pieces)
    {
        EXPECT_FALSE (laid.intersects (p)) << p.toString();
        laid.add (p);
        EXPECT_EQ (p.getY() / 16, (p.getBottom() - 1) / 16) << p.toString() << " crosses a band";
    }
    for (const auto& r : drawn)
        EXPECT_TRUE (laid.containsRectangle (r)) << r.toString();
}

TEST (LayPieces, RunsApartAreLaidApartAndEachPieceSpansOnlyTheRowsItsRunsHold)
{
    struct Case
    {
        const char* what;
        std::vector<Rect> drawn;
        std::vector<Rect> pieces;
    };
    const std::vector<Case> cases {
        { "two runs seventeen clear pixels apart", { { 0, 0, 10, 4 }, { 27, 0, 10, 4 } }, { { 0, 0, 10, 4 }, { 27, 0, 10, 4 } } },
        { "two runs sixteen clear pixels apart", { { 0, 0, 10, 4 }, { 26, 2, 10, 4 } }, { { 0, 0, 36, 6 } } },
        { "a line of three rows in its band", { { 5, 19, 200, 3 } }, { { 5, 19, 200, 3 } } },
        { "a tall side cut into bands", { { 3, 0, 2, 40 } }, { { 3, 0, 2, 16 }, { 3, 16, 2, 16 }, { 3, 32, 2, 8 } } },
        { "an overlapping pair", { { 0, 0, 30, 4 }, { 10, 2, 5, 4 } }, { { 0, 0, 30, 6 } } },
        { "a box's top edge cut from its sides", { { 0, 0, 200, 2 }, { 0, 2, 2, 14 }, { 198, 2, 2, 14 } }, { { 0, 0, 200, 2 }, { 0, 2, 2, 14 }, { 198, 2, 2, 14 } } },
        { "a line of text over a stroke cut from it", { { 10, 0, 40, 9 }, { 54, 1, 30, 8 }, { 0, 14, 300, 1 } }, { { 10, 0, 74, 9 }, { 0, 14, 300, 1 } } },
        { "a small box's outline too little to cut", { { 0, 0, 12, 1 }, { 0, 1, 1, 6 }, { 11, 1, 1, 6 }, { 0, 7, 12, 1 } }, { { 0, 0, 12, 8 } } },
        { "nothing drawn", {}, {} },
    };
    for (const auto& c : cases)
    {
        juce::RectangleList<int> drawn;
        for (const auto& r : c.drawn)
            drawn.addWithoutMerging (r);
        const auto pieces = layPieces (drawn);
        EXPECT_EQ (pieces, c.pieces) << c.what;
        expectHoldsAllApart (drawn, pieces);
    }
}

TEST (LayPieces, APanelsStrokesAndTextAreHeldWhole)
{
    juce::Image layer (juce::Image::ARGB, 300, 140, true);
    {
        juce::Graphics g (layer);
        g.setColour (juce::Colour (0xc0a0c0ff));
        g.drawRoundedRectangle (0.75f, 0.75f, 298.5f, 138.5f, 12.0f, 1.0f);
        g.drawRoundedRectangle (20.5f, 40.5f, 120.0f, 60.0f, 7.0f, 0.8f);
        g.setFont (juce::Font (13.0f, juce::Font::bold));
        g.drawText ("AVAWAY ffi Generating...", 30, 8, 240, 20, juce::Justification::centredLeft);
    }
    const auto drawn = drawnArea (layer, layer.getBounds());
    const auto pieces = layPieces (drawn);
    expectHoldsAllApart (drawn, pieces);
    // A stroke's sides and its top and bottom are laid over little more than the rows and columns they hold.
    long laid = 0;
    for (const auto& p : pieces)
        laid += (long) p.getWidth() * p.getHeight();
    // Cut only into bands and runs they would take some 28 % of the layer; cut across between rows too, some 10 %.
    EXPECT_LT (laid, layer.getWidth() * layer.getHeight() / 6);
}
} // namespace
