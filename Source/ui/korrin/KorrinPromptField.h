/*
    KorrinPromptField: the prompt field the Korrin dock and the overlay
    share, which keeps the field and the session's prompt in step both
    ways. What the user types becomes the session's prompt at once; a
    prompt changed elsewhere (the other view, a restored host state) comes
    back into the field, but never while it is being typed and never over
    an edit of its own whose change message has not arrived yet. Return
    starts a generation when none is running; Escape and Return go on to
    the parents. The field is single-line, borderless and transparent: each
    view sets its font, indents, text colour and hint and draws the frame
    around it. Message thread only.
*/
#pragma once

#include "services/korrin/KorrinSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::korrin
{
class KorrinPromptField : public juce::TextEditor
{
public:
    /** generate: what Return starts while no generation is running. */
    KorrinPromptField (KorrinSession& session, std::function<void()> generate);

    /** After the user's edit has reached the session. */
    std::function<void()> onPromptEdited;
    /** After the field gained or lost the keyboard focus. */
    std::function<void()> onFocusChange;

    /** Takes the session's prompt when it changed elsewhere and the field is not being typed in. */
    void followSession (const KorrinViewState& view);

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    KorrinSession& session;
    std::function<void()> generate;
    juce::String mirroredPrompt; ///< the session's prompt the field last agreed with

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinPromptField)
};
} // namespace ombrix::korrin
