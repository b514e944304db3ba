/*
 * Keeps undo and redo texts as two stacks with the newest at the back; taking a step from one puts
 * the caller's current text on the other.
 */
#include "ui/envelopes/MsegUndoHistory.h"

namespace OMBRIX::Envelopes
{
bool MsegUndoHistory::recordEdit (const juce::String& before, const juce::String& after)
{
    if (before == after)
        return false;

    if (undoSteps.empty() || undoSteps.back() != before)
        undoSteps.push_back (before);

    if (undoSteps.size() > limit)
        undoSteps.erase (undoSteps.begin());

    redoSteps.clear();
    return true;
}

std::optional<juce::String> MsegUndoHistory::takeUndo (const juce::String& current)
{
    if (undoSteps.empty())
        return std::nullopt;

    auto step = undoSteps.back();
    undoSteps.pop_back();
    redoSteps.push_back (current);
    return step;
}

std::optional<juce::String> MsegUndoHistory::takeRedo (const juce::String& current)
{
    if (redoSteps.empty())
        return std::nullopt;

    auto step = redoSteps.back();
    redoSteps.pop_back();
    // Needs no limit check: undo and redo move steps one for one, so the two stacks together grow
    // only in recordEdit.
    undoSteps.push_back (current);
    return step;
}

void MsegUndoHistory::clear() noexcept
{
    undoSteps.clear();
    redoSteps.clear();
}
} // namespace OMBRIX::Envelopes
