// A candidate row leaves its badge's glyph out only where that changes no
// pixel: every glyph, at the row heights the pane gives, stays within the
// reach the row tests the clip against. The row is laid from layers while
// its key holds, without its card being drawn to compare: every input of
// the card, changed alone, draws the layers anew and gives the straight
// drawing's pixels.
#include "ui/zovodev/GenesisCandidateRow.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/GlyphLibrary.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ombrix::intent::GenesisCandidateRow;

// Glyphs and rows are painted into images and judged by their pixels. This test draws each glyph
// alone in the place a row gives it and counts painted pixels that fall outside the row's reach.
// The other paints one row straight and through its layers over the same noisy page, before and
// after a single change, so a change the layers overlook shows up as a difference between the two.
TEST (GenesisCandidateRow, EveryGlyphStaysWithinTheReachTheRowTestsTheClipAgainst)
{
    for (const auto height : { 41, 56, 90 })
        for (int glyphId = -1; glyphId <= 23; ++glyphId)
        {
            SCOPED_TRACE ("height " + juce::String (height) + ", glyph " + juce::String (glyphId));
            GenesisCandidateRow row;
            row.setSize (564, height);
            // The row needs its size first, as the glyph's place follows from it. The reach is
            // rounded outward to whole pixels, so a soft edge in a partly covered pixel counts as
            // inside.
            const auto reach = row.glyphBounds().expanded (GenesisCandidateRow::kGlyphReach).getSmallestIntegerContainer();
            // Taller than the row by 20 pixels, so paint that runs out below it is still seen.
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

TEST (GenesisCandidateRow, EveryInputOfItsCardChangedAloneDrawsItsLayersAnew)
{
    using ombrix::intent::GenesisCardState;
    OMBRIX::Testing::GuiHarness gui;
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    struct Change
    {
        const char* what;
        std::function<void (GenesisCandidateRow&)> apply;
    };
    // Each entry alters one input and starts from a fresh row, so a failure names the input that
    // was overlooked. An input added to the card's drawing needs an entry here.
    const std::vector<Change> changes {
        { "previewing", [] (GenesisCandidateRow& r)
          { r.view.state = GenesisCardState::previewing; } },
        { "no candidate", [] (GenesisCandidateRow& r)
          { r.view.hasCandidate = false; } },
        { "the accent", [] (GenesisCandidateRow& r)
          { r.view.accentColour = juce::Colour (0xff80e040); } },
        { "the glyph", [] (GenesisCandidateRow& r)
          { r.view.glyphId = 3; } },
        { "the name", [] (GenesisCandidateRow& r)
          { r.view.displayName = "Richer Body"; } },
        { "the short label", [] (GenesisCandidateRow& r)
          { r.view.shortLabel = "Air"; } },
        { "the slot", [] (GenesisCandidateRow& r)
          { r.index = 2; } },
        { "disabled", [] (GenesisCandidateRow& r)
          { r.setEnabled (false); } },
        { "the width", [] (GenesisCandidateRow& r)
          { r.setSize (500, 41); } },
        { "the skin", [&albino] (GenesisCandidateRow& r)
          { r.setLookAndFeel (&albino); } },
    };
    // Noise gives neighbouring pixels different colours, so translucent parts blended wrongly or
    // laid a pixel off show up.
    const auto page = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 564, 41, 7);
    for (const auto& change : changes)
    {
        GenesisCandidateRow row;
        row.setSize (564, 41);
        row.index = 0;
        row.view.hasCandidate = true;
        row.view.state = GenesisCardState::idle;
        row.view.displayName = "Warm Core";
        row.view.shortLabel = "Core";
        const auto over = [&] (bool throughLayers)
        {
            // Copying a juce::Image only shares its pixels; without createCopy the row would paint
            // onto the page itself and spoil later rounds.
            auto picture = page.createCopy();
            juce::Graphics g (picture);
            // As the window paints a component: within its bounds.
            g.reduceClipRegion (row.getLocalBounds());
            row.paintsThroughLayers = throughLayers;
            row.paint (g);
            return picture;
        };
        // Fills the layers with the unchanged card, so there is an old picture that could wrongly
        // be kept.
        const auto before = over (true);
        ASSERT_EQ (OMBRIX::Testing::compareImages (over (false), before).differing, 0) << change.what;
        change.apply (row);
        // The first painting after the change goes through the layers, before any straight
        // drawing.
        const auto after = over (true);
        // Guards the comparison that follows: if the change altered no pixel, stale layers would
        // match as well.
        EXPECT_GT (OMBRIX::Testing::compareImages (before, after).differing, 0) << change.what << " changed nothing in the picture";
        const auto d = OMBRIX::Testing::compareImages (over (false), after);
        EXPECT_EQ (d.differing, 0) << change.what << ": " << d.describe();
        // The row lets go of the skin while both still exist.
        row.setLookAndFeel (nullptr);
    }
}
} // namespace
