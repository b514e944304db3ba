/*
    The envelope editor's own history of shape texts. An edit is recorded
    with the text from before it and only when the text changed, so a click
    that moved nothing or a paste that was refused keeps the redo steps.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace OMBRIX::Envelopes
{
class MsegUndoHistory
{
public:
    /** Records an edit from before to after: nothing when they are equal; else before becomes the newest
        undo step (unless it already is), the oldest beyond the limit is dropped and redo is emptied.
        Returns true when the texts differed. */
    bool recordEdit (const juce::String& before, const juce::String& after);

    /** Takes the newest undo step and keeps current as a redo step; nothing when there is none. */
    std::optional<juce::String> takeUndo (const juce::String& current);

    /** Takes the newest redo step and keeps current as an undo step; nothing when there is none. */
    std::optional<juce::String> takeRedo (const juce::String& current);

    void clearRedo() noexcept { redoSteps.clear(); }
    void clear() noexcept;

    const std::vector<juce::String>& getUndoSteps() const noexcept { return undoSteps; }
    const std::vector<juce::String>& getRedoSteps() const noexcept { return redoSteps; }

    /** The most undo steps kept. */
    static constexpr size_t limit = 64;

private:
    std::vector<juce::String> undoSteps, redoSteps;
};
} // namespace OMBRIX::Envelopes
