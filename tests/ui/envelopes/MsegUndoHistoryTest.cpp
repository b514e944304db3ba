// The editor's history of shape texts: steps only for changes, the limit,
// and redo surviving an edit that changed nothing.
#include "ui/envelopes/MsegUndoHistory.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

TEST (MsegUndoHistory, RecordsOnlyChangesAndKeepsTheNewest64)
{
    // recordEdit() takes the text before and after an edit and stores the one before, as that is
    // what undo returns to.
    MsegUndoHistory history;
    EXPECT_FALSE (history.recordEdit ("a", "a"));
    EXPECT_TRUE (history.getUndoSteps().empty());

    EXPECT_TRUE (history.recordEdit ("a", "b"));
    EXPECT_TRUE (history.recordEdit ("a", "c")) << "the same before text is one step";
    EXPECT_EQ (history.getUndoSteps().size(), 1u);

    for (int i = 0; i < 70; ++i)
        history.recordEdit (juce::String (i), juce::String (i + 1));

    ASSERT_EQ (history.getUndoSteps().size(), MsegUndoHistory::limit);
    // "a" and the 70 loop texts make 71 steps. The oldest seven, "a" and 0 to 5, are dropped to
    // keep 64.
    EXPECT_EQ (history.getUndoSteps().front(), "6");
    EXPECT_EQ (history.getUndoSteps().back(), "69");
}

TEST (MsegUndoHistory, AnEditWithoutAChangeKeepsRedo)
{
    MsegUndoHistory history;
    history.recordEdit ("a", "b");
    // The caller passes its current text, which moves to redo, and gets the earlier one back.
    EXPECT_EQ (history.takeUndo ("b"), juce::String ("a"));
    // With nothing left to undo the result is empty, and the text passed in must not be added to
    // redo, which still holds one step below.
    EXPECT_FALSE (history.takeUndo ("a").has_value());

    history.recordEdit ("a", "a");
    ASSERT_EQ (history.getRedoSteps().size(), 1u);
    EXPECT_EQ (history.takeRedo ("a"), juce::String ("b"));
    // Redo mirrors undo: the current text "a" goes back onto the undo steps.
    EXPECT_EQ (history.getUndoSteps(), std::vector<juce::String> { "a" });

    history.takeUndo ("b");
    history.recordEdit ("a", "c");
    EXPECT_TRUE (history.getRedoSteps().empty()) << "a real edit after an undo drops redo";
}
