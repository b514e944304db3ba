// Where the R&D page puts its lane cards and a lane's controls: the editor's
// page size, a light skin's narrower row, a short card and a page squeezed
// to nothing.
#include "ui/developer/RdLaneLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using R = juce::Rectangle<int>;

TEST (RdLaneLayout, TheEditorsPageGivesBothLanesTheirRectangles)
{
    // 18 px margins and a 16 px gap: (1340 - 36 - 16) / 2 = 644 wide, the second card at 18 + 644
    // + 16 = 678, and 832 - 36 = 796 high.
    const auto cards = rdLaneCards (1340, 832);
    EXPECT_EQ (cards[0], R (18, 18, 644, 796));
    EXPECT_EQ (cards[1], R (678, 18, 644, 796));

    const auto lane = layoutRdLane (cards[1], false, true);
    EXPECT_EQ (lane.title, R (688, 28, 176, 22));
    // Laid from the right: the card's inner edge is 678 + 644 - 10 = 1312, less 78 for ATLAS, then
    // 2 px and 78 more for ORRERY.
    EXPECT_EQ (lane.atlas, R (1234, 28, 78, 22));
    EXPECT_EQ (lane.orrery, R (1154, 28, 78, 22));
    EXPECT_EQ (lane.visualiser, R (690, 60, 620, 628)) << "the card height less 164";
    EXPECT_EQ (lane.algoCaption, R (688, 690, 60, 24));
    // The row fills the inner 624 px exactly: 60 + 348 + 6 + 84 + 6 + 50 + 6 + 64.
    EXPECT_EQ (lane.modeBox, R (748, 690, 348, 24));
    EXPECT_EQ (lane.mutate, R (1102, 690, 84, 24));
    EXPECT_EQ (lane.dna, R (1192, 690, 50, 24));
    EXPECT_EQ (lane.autoButton, R (1248, 690, 64, 24));
    // 624 x 0.56 = 349 px for four columns of 87, then 10 px and three of 88 for the third group.
    EXPECT_EQ (lane.captions[0], R (690, 722, 83, 14));
    // A knob is inset 16 px on each side of its column: 688 + 16 = 704 and 87 - 32 = 55.
    EXPECT_EQ (lane.knobs[0], R (704, 744, 55, 52));
    EXPECT_EQ (lane.knobs[3], R (965, 744, 55, 52));
    EXPECT_EQ (lane.captions[4], R (1049, 722, 84, 14));
    EXPECT_EQ (lane.knobs[6], R (1239, 744, 56, 52));

    // Entries 4 to 6 belong to the third group and must stay empty without it.
    const auto noThird = layoutRdLane (cards[1], false, false);
    for (size_t i = 4; i < 7; ++i)
        EXPECT_TRUE (noThird.knobs[i].isEmpty() && noThird.captions[i].isEmpty());
}

TEST (RdLaneLayout, ALightSkinKeeps28PixelsFreeAndANarrowerMutate)
{
    const auto card = rdLaneCards (1340, 832)[0];
    const auto dark = layoutRdLane (card, false, false);
    const auto light = layoutRdLane (card, true, false);
    EXPECT_EQ (light.autoButton.getRight(), dark.autoButton.getRight() - 28);
    // 84 - 28: MUTATE gives up just what the free strip takes, so the mode box can keep its place.
    EXPECT_EQ (light.mutate.getWidth(), 56);
    EXPECT_EQ (light.modeBox, dark.modeBox);
}

TEST (RdLaneLayout, AShortCardKeepsTwoHundredPixelsForTheVisualiser)
{
    const auto lane = layoutRdLane (R (18, 18, 644, 300), false, false);
    EXPECT_EQ (lane.visualiser.getHeight(), 196) << "200 less the 2 px inset on each side";
    // 280 is the card less 10 px at top and bottom, which leaves 50 here. The button row takes 24,
    // the gap 8 and the captions 14, so 4 remain.
    const auto controls = 280 - 22 - 8 - 200;
    EXPECT_EQ (lane.modeBox.getHeight(), juce::jmin (controls, 24));
    EXPECT_EQ (lane.knobs[0].getHeight(), 0) << "4 px are left for the knob row, less than its 16 px inset";
}

TEST (RdLaneLayout, APageNarrowerThan21PixelsHasNothingWithAWidth)
{
    // Two pages too narrow and one too low. The low one may keep its cards' widths, hence the test
    // for either side being 0 and the separate width check below.
    for (const auto& [w, h] : { std::pair { 20, 832 }, std::pair { 0, 0 }, std::pair { 1340, 10 } })
    {
        const auto cards = rdLaneCards (w, h);
        for (const auto& card : cards)
        {
            EXPECT_GE (card.getWidth(), 0);
            EXPECT_GE (card.getHeight(), 0);
            const auto lane = layoutRdLane (card, true, true);
            for (const auto& r : { lane.title, lane.orrery, lane.atlas, lane.visualiser, lane.modeBox, lane.mutate, lane.dna, lane.autoButton })
                EXPECT_TRUE (r.getWidth() == 0 || r.getHeight() == 0) << w << "x" << h;
            for (const auto& r : lane.knobs)
                EXPECT_TRUE (r.isEmpty());
        }
        if (w < 21)
        {
            EXPECT_EQ (cards[0].getWidth() + cards[1].getWidth(), 0);
        }
    }
}
} // namespace
