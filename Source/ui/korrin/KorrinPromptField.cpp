#include "ui/korrin/KorrinPromptField.h"

#include "ui/korrin/KorrinSettingCells.h"

#include <cstdint>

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

void KorrinPromptField::setHint (const juce::String& text, juce::Colour colour)
{
    if (text == hintText && colour == hintColour)
        return;
    hintText = text;
    hintColour = colour;
    setTextToShowWhenEmpty (text, colour);
}

void KorrinPromptField::paintOverChildren (juce::Graphics& g)
{
    // The editor shows its hint while it is empty and has no focus. A hint given past setHint has a
    // colour the field does not know: the editor then draws it itself.
    const auto showsHint = getTextToShowWhenEmpty().isNotEmpty() && ! hasKeyboardFocus (false) && getTotalNumChars() == 0;
    if (! showsHint || ! paintsThroughLayers || getTextToShowWhenEmpty() != hintText)
        return juce::TextEditor::paintOverChildren (g);
    hintLayers.paint (g, getLocalBounds(), hintKey(), [this] (juce::Graphics& layer)
                      { drawHint (layer); });
    getLookAndFeel().drawTextEditorOutline (g, getWidth(), getHeight(), *this);
}

const OMBRIX::UI::CachedLayer::Key& KorrinPromptField::hintKey()
{
    // The size is the stack's own. The font's typeface is the one the look and feel found for it.
    const auto& font = getFont();
    const auto typeface = reinterpret_cast<std::uintptr_t> (font.getTypefacePtr().get());
    auto& key = hintLayerKey;
    key.clear();
    key.add (hintText).add (hintColour).add (font.getTypefaceName()).add (font.getTypefaceStyle()).add (font.getHeight());
    key.add (font.getHorizontalScale()).add (font.getExtraKerningFactor()).add (font.getStyleFlags());
    key.add ((juce::uint32) typeface).add ((juce::uint32) ((std::uint64_t) typeface >> 32));
    key.add (getLeftIndent()).add (getTopIndent()).add (getBorder().getLeftAndRight()).add (getJustificationType().getFlags());
    return key;
}

void KorrinPromptField::drawHint (juce::Graphics& g)
{
    // As the editor draws it: within its view of the text, which its border insets.
    g.setColour (hintColour);
    g.setFont (getFont());
    const juce::Rectangle<int> textBounds (getLeftIndent(), getTopIndent(), getWidth() - getBorder().getLeftAndRight() - getLeftIndent(),
                                           getHeight() - getTopIndent());
    if (! textBounds.isEmpty())
        g.drawText (hintText, textBounds, getJustificationType(), true);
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
