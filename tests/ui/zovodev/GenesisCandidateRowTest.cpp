// A candidate row leaves its badge's glyph out only where that changes no
// pixel: every glyph, at the row heights the pane gives, stays within the
// reach the row tests the clip against.
#include "ui/zovodev/GenesisCandidateRow.h"

#include "ui/lookandfeel/GlyphLibrary.h"

#include <gtest/gtest.h>

namespace
{
using ombrix::intent::GenesisCandidateRow;

TEST (GenesisCandidateRow, EveryGlyphStaysWithinTheReachTheRowTestsTheClipAgainst)
{
    for (const auto height : { 41, 56, 90 })
        for (int glyphId = -1; glyphId <= 23; ++glyphId)
        {
            SCOPED_TRACE ("height " + juce::String (height) + ", glyph " + juce::String (glyphId));
            GenesisCandidateRow row;
            row.setSize (564, height);
            const auto reach = row.glyphBounds().expanded (GenesisCandidateRow::kGlyphReach).getSmallestIntegerContainer();
            juce::Image picture (juce::Image::ARGB, 120, height + 20, true);
            {
                juce::Graphics g (picture);
                OMBRIX::UI::drawGlyph (g, row.glyphBounds(), glyphId, juce::Colour (0xff14c7e6), 1.0f, 0.0f);
            }
            int outside = 0;
            for (int y = 0; y < picture.getHeight(); ++y)
                for (int x = 0; x < picture.getWidth(); ++x)
                    if (picture.getPixelAt (x, y).getAlpha() != 0 && ! reach.contains (x, y))
                        ++outside;
            EXPECT_EQ (outside, 0);
        }
}
} // namespace
