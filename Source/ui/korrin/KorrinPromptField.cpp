#include "ui/korrin/KorrinPromptField.h"

#include "ui/korrin/KorrinSettingCells.h"

namespace ombrix::korrin
{
KorrinPromptField::KorrinPromptField (KorrinSession& s, std::function<void()> generateWhenIdle)
    : session (s), generate (std::move (generateWhenIdle))
{
    setMultiLine (false);
    setReturnKeyStartsNewLine (false);
    setBorder ({});
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
        setColour (id, juce::Colours::transparentBlack);
    // Escape goes on to the view's parents, which close or leave the view.
    setEscapeAndReturnKeysConsumed (false);
    onTextChange = [this]
    {
        mirroredPrompt = getText();
        session.setPrompt (mirroredPrompt);
        if (onPromptEdited)
            onPromptEdited();
    };
    onReturnKey = [this]
    {
        if (! korrinJobIsActive (session.getViewState().jobPhase) && generate)
            generate();
    };
}

void KorrinPromptField::followSession (const KorrinViewState& view)
{
    if (view.prompt == mirroredPrompt || hasKeyboardFocus (true))
        return;
    mirroredPrompt = view.prompt;
    if (getText() != mirroredPrompt)
        setText (mirroredPrompt, juce::dontSendNotification);
}

void KorrinPromptField::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    if (onFocusChange)
        onFocusChange();
}

void KorrinPromptField::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    if (onFocusChange)
        onFocusChange();
}
} // namespace ombrix::korrin
