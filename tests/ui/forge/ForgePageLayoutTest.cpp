// Where the Forge page puts its children: the 1000 x 700 page read off as a
// table, the sub-preset box pushing the viewport down, and pages too small
// for their columns giving no negative size.
#include "ui/forge/ForgePageLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using Rect = juce::Rectangle<int>;

TEST (ForgePageLayout, TheFullSizePageMatchesItsTable)
{
    const auto l = layOutForgePage (1000, 700, false);
    struct Row
    {
        const char* what;
        Rect actual, expected;
    };
    // The numbers hang together. The groups split the 980 px inside the margins into 245, 490 and
    // 245. The four parent rows share 510 px, each taking an equal part of what is left: 510 / 4 =
    // 127, 383 / 3 = 127, then 128 and 128, so they end exactly at 595, where the mutation row
    // begins. A parent view is as wide as its row is high, which is why recipe box 3 starts one
    // pixel further right than box 0 and is one narrower.
    const Row rows[] = {
        { "Diver Uror panel", l.livePanel, { 0, 40, 1000, 660 } },
        { "view switch", l.viewSwitch, { 355, 7, 290, 26 } },
        { "bank group", l.bankGroup, { 10, 50, 245, 640 } },
        { "incubator group", l.incubatorGroup, { 255, 50, 490, 640 } },
        { "inspector group", l.inspectorGroup, { 745, 50, 245, 640 } },
        { "help hotspot", l.helpHotspot, { 960, 50, 24, 24 } },
        { "MUTATE ALL", l.mutateAll, { 25, 640, 215, 40 } },
        { "mutation label", l.mutationLabel, { 25, 595, 120, 30 } },
        { "mutation slider", l.mutationSlider, { 145, 595, 95, 30 } },
        { "row 0", l.parentRows[0], { 25, 85, 215, 127 } },
        { "row 1", l.parentRows[1], { 25, 212, 215, 127 } },
        { "row 2", l.parentRows[2], { 25, 339, 215, 128 } },
        { "row 3", l.parentRows[3], { 25, 467, 215, 128 } },
        { "parent view 0", l.parentViews[0], { 25, 85, 127, 127 } },
        { "recipe box 0", l.recipeBoxes[0], { 157, 90, 78, 117 } },
        { "recipe box 3", l.recipeBoxes[3], { 158, 472, 77, 118 } },
        { "XY pad", l.xyPad, { 270, 85, 460, 551 } },
        { "Z rail", l.zRail, { 274, 647, 452, 32 } },
        { "visualiser slot", l.visualizerSlot, { 760, 85, 215, 107 } },
        { "sub-preset box", l.subPresetBox, {} },
        { "viewport", l.inspectorViewport, { 760, 207, 215, 220 } },
        { "name editor", l.nameEditor, { 761, 428, 89, 28 } },
        { "SAVE", l.saveButton, { 855, 428, 58, 28 } },
        { "LOAD", l.loadButton, { 917, 428, 58, 28 } },
        { "SAVE TO LIBRARY", l.saveToLibraryButton, { 760, 474, 125, 31 } },
        { "EXPORT", l.exportButton, { 891, 474, 84, 31 } },
        { "OSC 1", l.osc1Toggle, { 788, 524, 74, 21 } },
        { "OSC 2", l.osc2Toggle, { 872, 524, 74, 21 } },
        { "FINISH label", l.finishLabel, { 760, 562, 68, 24 } },
        { "finish box", l.finishBox, { 828, 563, 118, 22 } },
        { "AUTO SEND label", l.autoSendLabel, { 760, 601, 90, 24 } },
        { "LAST PUCK", l.lastPuckToggle, { 852, 603, 58, 20 } },
        { "LAST EDIT", l.lastEditToggle, { 914, 603, 59, 20 } },
        { "status", l.statusLabel, { 762, 642, 72, 36 } },
        { "RESET", l.resetButton, { 840, 648, 42, 24 } },
        { "SEND TO LIVE OSCILLATOR", l.sendButton, { 888, 640, 87, 40 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.what << ": " << row.actual.toString();
}

TEST (ForgePageLayout, AShownSubPresetBoxTakesItsRowAndAGapAboveTheViewport)
{
    const auto l = layOutForgePage (1000, 700, true);
    EXPECT_EQ (l.subPresetBox, Rect (760, 207, 215, 26));
    // The 26 px box and a 15 px gap move the top from 207 to 248 and cut the height from 220 to
    // 179. The bottom edge stays at 427, so nothing below has to move.
    EXPECT_EQ (l.inspectorViewport, Rect (760, 248, 215, 179));
    EXPECT_EQ (l.sendButton, Rect (888, 640, 87, 40)) << "the control block keeps its place";
}

TEST (ForgePageLayout, TinyPagesGiveNoNegativeSizeAnywhere)
{
    // Each size breaks a different step: 39 is less than the 40 px strip above the panel, 120
    // leaves too little height for the fixed rows, and 29 and 25 are narrower than the insets of a
    // single column.
    for (const auto& [w, h] : { std::pair { 0, 0 }, { 29, 700 }, { 1000, 39 }, { 1000, 120 }, { 25, 25 } })
    {
        // The sub-preset box is shown because it takes further height from the viewport, which
        // makes this the tighter case.
        const auto l = layOutForgePage (w, h, true);
        // Put together by hand, so a rectangle added to the layout is checked only once it is
        // listed here.
        const Rect all[] = { l.livePanel, l.bankGroup, l.incubatorGroup, l.inspectorGroup, l.parentRows[0], l.parentRows[3],
                             l.parentViews[1], l.recipeBoxes[2], l.mutationLabel, l.mutationSlider, l.mutateAll, l.xyPad, l.zRail,
                             l.visualizerSlot, l.subPresetBox, l.inspectorViewport, l.nameEditor, l.saveButton, l.loadButton,
                             l.saveToLibraryButton, l.exportButton, l.osc1Toggle, l.osc2Toggle, l.finishLabel, l.finishBox,
                             l.autoSendLabel, l.lastPuckToggle, l.lastEditToggle, l.statusLabel, l.resetButton, l.sendButton };
        for (const auto& r : all)
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << w << " x " << h << ": " << r.toString();
        // The pad sits 15 px inside its group on both sides, so 30 px are taken off the width. On
        // these pages the result must be held at zero and not go negative.
        if (w < 30)
        {
            EXPECT_EQ (l.xyPad.getWidth(), 0) << "no inner width below 30 px";
        }
    }
}
} // namespace
