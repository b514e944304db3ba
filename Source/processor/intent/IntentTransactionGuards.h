/*
    What every intent transaction does first and last: the message-thread
    test, the optional message it answers with, and the undo history's
    intent flag raised for the transaction. Used only by IntentTransactions'
    own files.
*/
#pragma once

#include "processor/state/UndoHistory.h"

#include <juce_events/juce_events.h>

namespace ombrix::intent::detail
{
/** True on the message thread (false when there is no message manager). */
inline bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

/** Puts the text into the message, when one was asked for, and returns the result. */
inline bool answer (juce::String* message, const juce::String& text, bool result)
{
    if (message != nullptr)
        *message = text;

    return result;
}

/** The undo history's intent flag, raised for one transaction and put back as it was, so a restore nested in
    a preview leaves it raised for the preview. */
class IntentUndoPause
{
public:
    explicit IntentUndoPause (OMBRIX::Processor::UndoHistory& historyToPause)
        : history (historyToPause),
          wasActive (history.isIntentTransactionActive())
    {
        history.setIntentTransactionActive (true);
    }

    ~IntentUndoPause() { history.setIntentTransactionActive (wasActive); }

private:
    OMBRIX::Processor::UndoHistory& history;
    const bool wasActive;

    JUCE_DECLARE_NON_COPYABLE (IntentUndoPause)
};

/** The first failure a report carries when a newer sound overtook the transaction. */
inline constexpr const char* kSupersededReportText = "Superseded by newer session state.";
} // namespace ombrix::intent::detail
