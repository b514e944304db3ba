// The Diver Uror panel's layout: the UI scale and its clamps, the columns,
// sections, strip, OPEN MATRIX and orbs at the design size and at 1.25,
// where several lengths fall on a half and round to even.
#include "ui/forge/ForgeLivePanelLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using Rect = juce::Rectangle<int>;

TEST (ForgeLivePanelLayout, TheScaleFollowsTheShorterFitAndIsClamped)
{
    // The scale is the smaller of width / 1072 and height / 612, held within 0.7 to 1.6. 536 x 306
    // fits at 0.5 and is raised to 0.7; 2144 x 612 offers 2.0 and 1.0 and takes 1.0.
    const std::tuple<int, int, float> cases[] = {
        { 1072, 612, 1.0f },
        { 536, 306, 0.7f },
        { 1340, 765, 1.25f },
        { 3000, 2000, 1.6f },
        { 2144, 612, 1.0f },
        { 0, 0, 0.7f },
    };
    for (const auto& [w, h, scale] : cases)
        EXPECT_FLOAT_EQ (layOutForgeLivePanel (w, h, 16).uiScale, scale) << w << " x " << h;
}

TEST (ForgeLivePanelLayout, TheDesignSizeMatchesItsTable)
{
    // The columns fill the strip's width: 527 + a gap of 6 + 527 = 1060, both spanning x 6 to
    // 1066.
    const auto l = layOutForgeLivePanel (1072, 612, 16);
    EXPECT_EQ (l.strip, Rect (6, 555, 1060, 52));
    EXPECT_EQ (l.columns[0], Rect (6, 5, 527, 545));
    EXPECT_EQ (l.columns[1], Rect (539, 5, 527, 545));
    EXPECT_EQ (l.sourceSections[0], Rect (10, 7, 519, 270)) << "half of 541 is 270.5, which rounds to even";
    EXPECT_EQ (l.shapingSections[0], Rect (20, 293, 499, 251));
    EXPECT_EQ (l.shapingSections[1], Rect (553, 293, 499, 251));
    EXPECT_EQ (l.openMatrix, Rect (951, 566, 100, 30));
    ASSERT_EQ (l.orbs.size(), 16u);
    // Each orb is centred in its slot. An area starting at x 148 fits both ends: 148 + 24.625 - 19
    // = 153.6, so 154, and 148 + 763.375 - 19 = 892.4, so 892.
    EXPECT_EQ (l.orbs[0], Rect (154, 562, 38, 38));
    EXPECT_EQ (l.orbs[15], Rect (892, 562, 38, 38)) << "15.5 slots of 49.25 px from the strip's orb area";
    EXPECT_LT (l.orbs[15].getRight(), l.openMatrix.getX());
}

TEST (ForgeLivePanelLayout, HalvesRoundToEvenAtOneAndAQuarter)
{
    // Both ratios are exactly 1.25. Rounding halves upwards would also turn 7.5 into 8 and 37.5
    // into 38; only 12.5 tells the two rules apart.
    const auto l = layOutForgeLivePanel (1340, 765, 16);
    EXPECT_EQ (l.strip, Rect (8, 694, 1324, 65)) << "7.5 px of margin rounds to 8";
    EXPECT_EQ (l.openMatrix, Rect (1188, 707, 125, 38)) << "37.5 rounds to 38, the 12.5 margin to 12";
}

TEST (ForgeLivePanelLayout, ATinyPanelHasNoNegativeSizes)
{
    // The scale stops at 0.7, so the strip's 52 px still ask for about 36 in a panel 10 high;
    // plain subtraction would leave the columns a negative height.
    const auto l = layOutForgeLivePanel (10, 10, 3);
    for (const auto& r : { l.strip, l.columns[0], l.columns[1], l.sourceSections[0], l.shapingSections[1] })
        EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << r.toString();
    for (const auto& orb : l.orbs)
        EXPECT_GE (orb.getWidth(), 0) << orb.toString();
    // At the design size the strip has room, so the empty list follows from the count alone.
    EXPECT_TRUE (layOutForgeLivePanel (1072, 612, 0).orbs.empty());
}
} // namespace
