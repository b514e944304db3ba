/*
 * Checks how the panel splits a text into lines for a character limit and what it leaves out when
 * those lines are taller than the area they are drawn in. The splitting is compared as string
 * arrays; the drawing is judged by reading back the pixels of a small image.
 */
#include <gtest/gtest.h>

#include "ui/zovodev/GenesisPanelDrawing.h"

using namespace ombrix::intent;

TEST (GenesisTextWrap, BreaksGreedilyByCharactersAndNeverBelowThirtyEight)
{
    EXPECT_EQ (wrapLimitFor (10.0f, 12.0f), 38) << "a narrow area still keeps 38 characters";
    EXPECT_EQ (wrapLimitFor (276.0f, 12.0f), 50);

    const juce::String short38 = "abcd efgh ijkl mnop qrst uvwx yz012 34"; // 38 characters
    ASSERT_EQ (short38.length(), 38);
    // A text exactly as long as the limit stays on one line, so the limit itself is allowed.
    EXPECT_EQ (wrapTextLines (short38, 38), juce::StringArray (short38));

    // "one two" fills its limit of 7 exactly, a word longer than the limit takes a line of its own
    // uncut, a line break splits even where there is room, and an empty text gives no lines.
    const struct
    {
        const char* text;
        int limit;
        juce::StringArray lines;
    } rows[] = {
        { "one two three", 7, { "one two", "three" } },
        { "a supercalifragilistic word", 5, { "a", "supercalifragilistic", "word" } },
        { "first line\nsecond", 40, { "first line", "second" } },
        { "", 40, {} },
    };
    for (const auto& row : rows)
        EXPECT_EQ (wrapTextLines (row.text, row.limit), row.lines) << row.text;
}

TEST (GenesisTextWrap, RowsThatDoNotFitAreDropped)
{
    // Three rows of 16 fit in 50; the fourth is dropped, not squeezed.
    juce::Image image (juce::Image::ARGB, 300, 60, true);
    juce::Graphics g (image);
    const juce::String text = "one\ntwo\nthree\nfour";
    drawWrappedText (g, text, { 0.0f, 0.0f, 300.0f, 50.0f }, 12.0f, juce::Colours::white);
    bool inkBelowThirdRow = false;
    // Three rows of 16 end at y = 48, so any ink from there to the image's last row belongs to a
    // fourth. The scan runs past the area's bottom at 50 to catch a row that spills out as well.
    for (int y = 48; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            inkBelowThirdRow |= image.getPixelAt (x, y).getAlpha() > 0;
    EXPECT_FALSE (inkBelowThirdRow);
}
