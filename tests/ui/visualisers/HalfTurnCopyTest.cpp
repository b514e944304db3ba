// The half-turned copy of an image's upper rows: at odd and even sizes,
// over the whole image and over parts of it, the pixels it fills (the rows
// below the middle and the right half of an odd height's middle row) take
// exactly the pixel half a turn away, and every other pixel stays.
#include "ui/visualisers/HalfTurnCopy.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

TEST (HalfTurnCopy, FillsTheAreaPastTheMiddleFromThePixelsHalfATurnAwayAndLeavesTheRest)
{
    struct Case
    {
        const char* name;
        int width, height;
        juce::Rectangle<int> area;
        int filled; ///< pixels of the area the copy fills
    };
    const Case cases[] = {
        { "odd sides, the whole image", 7, 5, { 0, 0, 7, 5 }, 2 * 7 + 3 },
        { "even sides, the whole image", 8, 6, { 0, 0, 8, 6 }, 3 * 8 },
        { "odd width, even height", 9, 4, { 0, 0, 9, 4 }, 2 * 9 },
        { "even width, odd height", 6, 3, { 0, 0, 6, 3 }, 6 + 3 },
        { "a part across the middle", 10, 9, { 2, 3, 5, 4 }, 2 * 5 + 2 },
        { "a part reaching past the image", 6, 6, { 4, 4, 8, 8 }, 2 * 2 },
        { "a part above the middle", 8, 8, { 0, 0, 8, 4 }, 0 },
        { "the left of an odd middle row", 7, 7, { 0, 3, 3, 1 }, 0 },
    };
    for (const auto& c : cases)
    {
        // Every pixel differs from its neighbours, so that a copy a pixel out shows.
        const auto original = noisyPicture (juce::Image::ARGB, c.width, c.height, 11);
        auto image = original.createCopy();
        copyUpperHalfTurned (image, c.area);

        // Past the middle: below it, or in its row and to its right.
        const auto pastTheMiddle = [&c] (int x, int y)
        { return 2 * y > c.height - 1 || (2 * y == c.height - 1 && 2 * x > c.width - 1); };
        int filled = 0, wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const auto fills = c.area.contains (x, y) && pastTheMiddle (x, y);
                filled += fills ? 1 : 0;
                const auto expected = fills ? original.getPixelAt (c.width - 1 - x, c.height - 1 - y) : original.getPixelAt (x, y);
                wrong += image.getPixelAt (x, y) != expected ? 1 : 0;
            }
        EXPECT_EQ (filled, c.filled) << c.name;
        EXPECT_EQ (wrong, 0) << c.name;
    }
}
} // namespace
