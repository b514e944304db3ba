/*
    NoteDnaLockActions: the Note DNA page's edits of the current note - add
    a lock for a target, remove the selected lock, copy, paste and clear the
    note, switch the selected lock between REL and ABS keeping what the
    note sounds. Each edit is one undoable controller action (copying only
    fills the controller's clipboard); afterwards the service learns what
    changed, the lock list reloads and the outcome becomes the page's
    status text. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
class NoteDnaLockList;

class NoteDnaLockActions
{
public:
    NoteDnaLockActions (NoteDnaLockList& list, OMBRIX::Processor::NoteDnaController& controller, NoteDnaInteractionService& service);

    /** The list or the status changed; the page repaints. */
    std::function<void()> onChanged;

    /** Adds a lock for the target, starting at the value the note sounds with, and selects it; false when
        the note is full, already locks the target or the lock could not be written. */
    bool addLock (int targetId);
    void removeSelectedLock();
    void copyNote();
    void pasteNote();
    void clearNote();
    void setSelectedLockMode (bool absolute);

    /** The outcome of the last action; an error reads its title, a dot and the message. */
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isStatusError() const noexcept { return statusIsError; }

    void showStatus (const juce::String& text);
    void showFailure (const juce::String& title, const juce::String& message);

private:
    void changed();

    NoteDnaLockList& list;
    OMBRIX::Processor::NoteDnaController& controller;
    NoteDnaInteractionService& service;
    juce::String statusText;
    bool statusIsError = false;
};
} // namespace OMBRIX::UI
