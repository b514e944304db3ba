// The hexagon's clip area in bands: a level hexagon keeps the area whole; a
// rocked one gets the rows its top and bottom edges cross in bands of their
// own, and the bands hold every row of the area once.
#include "ui/visualisers/HexagonClipBands.h"

#include "ui/common/Geometry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (HexagonClipBands, KeepTheRowsOfARockedHexagonsLevelEdgesApartAndHoldEveryRowOnce)
{
    struct Case
    {
        float width, height, rock;
        size_t bands;
    };
    const Case cases[] = { { 161, 139, 0.0f, 1 }, { 161, 139, 0.011f, 3 }, { 161, 139, -0.015f, 3 }, { 300, 300, 0.013f, 3 }, { 120, 120, 0.2f, 3 } };
    for (const auto& test : cases)
    {
        const juce::Point<float> c (test.width * 0.5f, test.height * 0.5f);
        const auto r = juce::jmin (test.width, test.height) * 0.408f;
        const auto rock = juce::AffineTransform::rotation (test.rock, c.x, c.y);
        auto hexagon = flatTopHexagon (c, r);
        hexagon.applyTransform (rock);
        const auto area = hexagon.getBounds().expanded (3.0f).getSmallestIntegerContainer().expanded (1);
        const auto bands = hexagonClipBands (hexagon, area);
        ASSERT_EQ (bands.count, test.bands) << test.rock;

        auto nextRow = area.getY();
        for (const auto& band : bands)
        {
            EXPECT_EQ (band.getX(), area.getX());
            EXPECT_EQ (band.getWidth(), area.getWidth());
            EXPECT_EQ (band.getY(), nextRow) << test.rock << ": rows left out or held twice";
            EXPECT_GT (band.getHeight(), 0) << test.rock;
            nextRow = band.getBottom();
        }
        EXPECT_EQ (nextRow, area.getBottom()) << test.rock;
        if (bands.count == 1)
            continue;

        // The level edges run between the corners at -/+ 30 degrees from up (and down).
        for (const auto side : { -1.0f, 1.0f })
        {
            const auto a = juce::Point<float> (c.x - 0.5f * r, c.y + side * 0.8660254f * r).transformedBy (rock);
            const auto b = juce::Point<float> (c.x + 0.5f * r, c.y + side * 0.8660254f * r).transformedBy (rock);
            const auto& band = side < 0.0f ? bands.rows[0] : bands.rows[2];
            for (auto row = (int) std::floor (juce::jmin (a.y, b.y)); row <= (int) std::floor (juce::jmax (a.y, b.y)); ++row)
                EXPECT_TRUE (row >= band.getY() && row < band.getBottom()) << test.rock << ": row " << row << " of a level edge";
        }
        if (std::abs (test.rock) < 0.02f)
        {
            EXPECT_GT (bands.rows[1].getHeight(), area.getHeight() * 3 / 4) << test.rock << ": the narrow table holds most rows of a slight rock";
        }
    }
}
} // namespace
