/*
 * Cuts the page's rectangle into nested blocks and writes each piece into a ForgePageLayout.
 * layOutForgePage fixes the three column widths first, then hands each column's inner area to the
 * helper for that column. The helpers slice strips off the area they hold, so the order of the
 * cuts decides who wins when space runs short: a strip cut earlier keeps its size, and later ones
 * shrink until they are empty. Nothing is kept between calls, so equal arguments give equal
 * rectangles.
 */
#include "ui/forge/ForgePageLayout.h"

namespace OMBRIX::UI
{
namespace
{
using Rect = ForgePageLayout::Rect;

/** A column's inner area below its 25 px title band. */
Rect innerOf (Rect column)
{
    // Both steps stop at a size of zero. A 295 x 640 column becomes 265 x 620, then 265 x 595
    // below the band.
    auto inner = column.reduced (15, 10);
    inner.removeFromTop (25);
    return inner;
}

/** A block of up to maxWidth centred in the row. */
Rect centredBlock (Rect row, int maxWidth)
{
    // A 300 px row with maxWidth 170 gives a block that starts 65 px in; a row narrower than
    // maxWidth keeps its full width.
    const auto width = juce::jmin (row.getWidth(), maxWidth);
    return row.withX (row.getX() + (row.getWidth() - width) / 2).withWidth (width);
}

void layOutBank (ForgePageLayout& layout, Rect inner)
{
    // The button, the gap and the amount row take 40 + 15 + 30 = 85 px before the four parents
    // share what is left.
    layout.mutateAll = inner.removeFromBottom (40);
    inner.removeFromBottom (15);
    auto amountRow = inner.removeFromBottom (30);
    layout.mutationLabel = amountRow.removeFromLeft (120);
    layout.mutationSlider = amountRow;

    // Integer thirds and halves of what is left, so the lower rows take the remainder.
    layout.parentRows[0] = inner.removeFromTop (inner.getHeight() / 4);
    // With 402 px to share, the rows get 402 / 4 = 100, 302 / 3 = 100, 202 / 2 = 101 and the last
    // 101.
    layout.parentRows[1] = inner.removeFromTop (inner.getHeight() / 3);
    layout.parentRows[2] = inner.removeFromTop (inner.getHeight() / 2);
    layout.parentRows[3] = inner;

    for (size_t i = 0; i < 4; ++i)
    {
        auto row = layout.parentRows[i];
        // The view is a square as tall as its row. In a row narrower than it is tall, the square
        // takes the whole width and the recipe box ends up empty.
        const auto side = juce::jmin (row.getWidth(), row.getHeight());
        layout.parentViews[i] = row.removeFromLeft (side);
        layout.recipeBoxes[i] = row.reduced (5);
    }
}

void layOutIncubator (ForgePageLayout& layout, Rect inner)
{
    layout.zRail = inner.removeFromBottom (34).reduced (4, 1);
    inner.removeFromBottom (10);
    layout.xyPad = inner;
}

void layOutControlBlock (ForgePageLayout& layout, Rect block)
{
    // The rows are cut from the bottom upward, the reverse of their order on screen, so a block
    // that is short of height loses the name row first.
    auto bottomRow = block.removeFromBottom (40);
    layout.statusLabel = bottomRow.removeFromLeft (76).reduced (2);
    bottomRow.removeFromLeft (4);
    layout.resetButton = bottomRow.removeFromLeft (42).reduced (0, 8);
    bottomRow.removeFromLeft (6);
    layout.sendButton = bottomRow;

    block.removeFromBottom (15);
    auto autoSendRow = block.removeFromBottom (24);
    layout.autoSendLabel = autoSendRow.removeFromLeft (90);
    // A 160 px strip reduces to 156 px, which gives two toggles of 76 px with 4 px between them;
    // an odd pixel goes to the second toggle.
    auto toggles = autoSendRow.reduced (2);
    // Below 4 px the half would be negative, which removeFromLeft would keep.
    layout.lastPuckToggle = toggles.removeFromLeft (juce::jmax (0, (toggles.getWidth() - 4) / 2));
    toggles.removeFromLeft (4);
    layout.lastEditToggle = toggles;

    block.removeFromBottom (15);
    auto finishRow = block.removeFromBottom (24);
    layout.finishLabel = finishRow.removeFromLeft (68);
    const auto finishSlot = centredBlock (finishRow, 170);
    // The box takes the left 118 px of the centred slot, so the box itself sits left of the
    // middle.
    layout.finishBox = finishSlot.withWidth (juce::jmin (finishSlot.getWidth(), 118)).reduced (0, 1);

    block.removeFromBottom (15);
    // 162 is the two toggles and their gap: 78 + 6 + 78.
    auto targets = centredBlock (block.removeFromBottom (25), 162);
    layout.osc1Toggle = targets.removeFromLeft (78).reduced (2);
    targets.removeFromLeft (6);
    layout.osc2Toggle = targets.removeFromLeft (78).reduced (2);

    block.removeFromBottom (15);
    auto exportRow = centredBlock (block.removeFromBottom (35), 270).reduced (0, 2);
    layout.exportButton = exportRow.removeFromRight (84);
    exportRow.removeFromRight (6);
    layout.saveToLibraryButton = exportRow;

    block.removeFromBottom (15);
    auto nameRow = block.removeFromBottom (30).reduced (0, 1);
    layout.loadButton = nameRow.removeFromRight (58);
    nameRow.removeFromRight (4);
    layout.saveButton = nameRow.removeFromRight (58);
    nameRow.removeFromRight (4);
    layout.nameEditor = nameRow.reduced (1, 0);
}

void layOutInspector (ForgePageLayout& layout, Rect inner, bool subPresetBoxVisible)
{
    layout.visualizerSlot = inner.removeFromTop (inner.getWidth() / 2);
    inner.removeFromTop (15);
    if (subPresetBoxVisible)
    {
        layout.subPresetBox = inner.removeFromTop (26);
        inner.removeFromTop (15);
    }
    // The control block's rows sum to this with room for all of them.
    constexpr int kControlBlockHeight = 253;
    // The viewport comes last and absorbs the slack. In a 265 x 595 area, 595 - 132 - 15 - 253
    // leaves it 195 px, or 154 px when the sub-preset box and its gap take 41.
    layOutControlBlock (layout, inner.removeFromBottom (kControlBlockHeight));
    layout.inspectorViewport = inner;
}
} // namespace

ForgePageLayout layOutForgePage (int width, int height, bool subPresetBoxVisible)
{
    ForgePageLayout layout;
    const auto below = juce::jmax (0, height - kForgeHeaderHeight);
    layout.livePanel = { 0, kForgeHeaderHeight, juce::jmax (0, width), below };
    layout.viewSwitch = { width / 2 - 145, 7, 290, 26 };

    // The content starts 10 px below the 40 px header and keeps a 10 px margin on the other sides.
    const Rect content { 10, 50, juce::jmax (0, width - 20), juce::jmax (0, below - 20) };
    const auto bankWidth = content.getWidth() / 4;
    const auto rest = content.getWidth() - bankWidth;
    const auto inspectorWidth = rest / 3;
    // Subtracting, rather than multiplying by two thirds, gives the rounding remainder to the
    // incubator, so the columns fill the content exactly. A 1200 px page has 1180 px of content:
    // 295 for the bank, 590 for the incubator and 295 for the inspector.
    const auto incubatorWidth = rest - inspectorWidth;

    auto columns = content;
    layout.bankGroup = columns.removeFromLeft (bankWidth);
    layout.incubatorGroup = columns.removeFromLeft (incubatorWidth);
    layout.inspectorGroup = columns.removeFromLeft (inspectorWidth);
    layout.helpHotspot = { layout.inspectorGroup.getRight() - 30, 50, 24, 24 };

    layOutBank (layout, innerOf (layout.bankGroup));
    layOutIncubator (layout, innerOf (layout.incubatorGroup));
    layOutInspector (layout, innerOf (layout.inspectorGroup), subPresetBoxVisible);
    return layout;
}
} // namespace OMBRIX::UI
