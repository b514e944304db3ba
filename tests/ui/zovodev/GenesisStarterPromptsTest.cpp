/*
 * Checks the panel's starter prompts: the list itself, the stored cursor that walks it, and the
 * rule for when the text in the prompt box may be replaced by a starter. The cursor may hold any
 * number, so the step function has to bring it into the list before it is used as an index.
 */
#include <gtest/gtest.h>

#include "ui/zovodev/GenesisStarterPrompts.h"

using namespace ombrix::intent;

TEST (GenesisStarterPrompts, ThirtySevenDistinctRowsAndAWrappingCursor)
{
    const auto& rows = starterPrompts();
    ASSERT_EQ (rows.size(), 37u);
    juce::StringArray ids, prompts;
    for (const auto& row : rows)
    {
        // Duplicates are not added, so a count of 37 in both arrays proves that no id and no
        // prompt repeats.
        ids.addIfNotAlreadyThere (row.id);
        prompts.addIfNotAlreadyThere (row.prompt);
    }
    EXPECT_EQ (ids.size(), 37);
    EXPECT_EQ (prompts.size(), 37);
    EXPECT_STREQ (rows[0].prompt, "High-tech FM lead with sharp motion and clean bite");
    EXPECT_STREQ (rows[36].prompt, "Smooth space lead with wide ambience and long release");

    // The stored number wraps by 37 in both directions: 80 - 74 = 6, and -38 + 74 = 36. The step
    // after the last row, 36, returns to 0.
    const struct
    {
        int stored, index, next;
    } steps[] = { { 0, 0, 1 }, { 36, 36, 0 }, { -1, 36, 0 }, { 80, 6, 7 }, { -38, 36, 0 } };
    for (const auto& s : steps)
    {
        const auto step = stepStarterCursor (s.stored);
        EXPECT_EQ (step.index, s.index) << s.stored;
        EXPECT_EQ (step.nextCursor, s.next) << s.stored;
    }
}

TEST (GenesisStarterPrompts, OnlyAnUntouchedOrStarterPromptIsReplaced)
{
    const juce::String starter = starterPrompts()[5].prompt;
    // An empty box is replaceable only while it is unedited; once edited, the text must equal the
    // loaded starter.
    const struct
    {
        int loaded;
        bool edited;
        juce::String prompt;
        bool replaceable;
    } rows[] = {
        { -1, false, "", true },
        { -1, true, "", false }, // typed, then cleared
        { -1, false, "my own pad", false },
        { 5, false, "  " + starter + " ", true }, // the starter, spaces aside
        { 5, true, starter + "x", false },
        { 5, true, "", false },
        { 5, true, starter, true }, // typed back to the starter
    };
    for (const auto& row : rows)
        EXPECT_EQ (isPromptReplaceable (row.loaded, row.edited, row.prompt), row.replaceable) << row.prompt;
}
