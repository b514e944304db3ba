// The star rating: clicks and drags through the peer, and the stars drawn.
#include "ui/presetbrowser/StarRating.h"

#include "support/GuiHarness.h"
#include "ui/presetbrowser/BrowserPalette.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::GuiHarness;

// Shows a 108 by 18 control and records each value it reports. A click falls in one of five
// columns of 108 / 5 = 21.6 px, while the drawn stars stand 20 px apart, so the positions clicked
// and the pixels read below follow different grids.
struct Rated
{
    Rated()
    {
        stars.setSize (108, 18);
        stars.onRatingChanged = [this] (int v)
        { reported.push_back (v); };
        harness.show (stars);
    }

    GuiHarness harness;
    StarRating stars;
    std::vector<int> reported;
};
} // namespace

TEST (StarRating, ClicksAndDragsReportEachNewRatingOnce)
{
    Rated r;
    r.harness.click (r.stars, { 3.0f, 9.0f });
    r.harness.click (r.stars, { 21.0f, 9.0f });
    EXPECT_EQ (r.reported, std::vector<int> ({ 1 })) << "the first fifth gives 1, the same star again nothing";

    // The clicks left the rating at 1. Without going back to 0 the drag's first column would be no
    // change, and the list would begin at 2.
    r.stars.currentRating = 0;
    r.reported.clear();
    r.harness.drag (r.stars, { 1.0f, 9.0f }, { 107.0f, 9.0f }, 20);
    EXPECT_EQ (r.reported, std::vector<int> ({ 1, 2, 3, 4, 5 }));
    r.harness.drag (r.stars, { 100.0f, 9.0f }, { 300.0f, 9.0f }, 4);
    EXPECT_EQ (r.reported.size(), 5u) << "further right keeps 5";

    r.reported.clear();
    r.harness.drag (r.stars, { 10.0f, 9.0f }, { -15.0f, 9.0f }, 4);
    EXPECT_EQ (r.reported, std::vector<int> ({ 1 })) << "less than a column past the left edge still gives 1";
    // The list is kept from the drag above, which left the rating at 1, so the press at 10 reports
    // nothing. Then -22 lies more than one 21.6 px column past the edge and gives 0, where -15 did
    // not.
    r.harness.drag (r.stars, { 10.0f, 9.0f }, { -22.0f, 9.0f }, 4);
    EXPECT_EQ (r.reported, std::vector<int> ({ 1, 0 }));
}

TEST (StarRating, DrawsFilledStarsUpToTheRatingCentredInTheControl)
{
    Rated r;
    const auto accent = makeDefaultBrowserPalette().accent;
    // The ratings -1 and 9 lie outside 0 to 5: they must draw as no star filled and as all five
    // filled.
    for (const auto rating : { -1, 2, 9 })
    {
        SCOPED_TRACE (rating);
        r.stars.currentRating = rating;
        const auto image = GuiHarness::snapshot (r.stars);
        // 18 px stars 20 px apart after a 5 px margin: star i's centre at x = 14 + 20 (i - 1).
        for (int i = 1; i <= 5; ++i)
        {
            const auto centre = image.getPixelAt (14 + 20 * (i - 1), 9);
            if (i <= rating)
                EXPECT_TRUE (OMBRIX::Testing::coloursMatch (centre, accent, 2)) << i;
            else
                EXPECT_EQ (centre.getAlpha(), 0) << i;
        }
        EXPECT_EQ (image.getPixelAt (3, 9).getAlpha(), 0) << "the margin stays clear";
        EXPECT_GT (image.getPixelAt (14, 1).getAlpha(), 0) << "the top point of star 1, filled or outlined";
    }
    GuiHarness::save (GuiHarness::snapshot (r.stars), "browser-stars.png");
}
