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
    around it, and gives its hint through setHint. Over a page whose views
    animate, the field is painted again at every frame they repaint under
    it: its hint is then laid from layers kept while its words, colour,
    font, place and size hold, rather than laid out and drawn anew. Message
    thread only.
*/
#pragma once

#include "services/korrin/KorrinSession.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/LayerStack.h"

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

    /** The words shown while the field is empty and not being typed in, and their colour. */
    void setHint (const juce::String& text, juce::Colour colour);

    /** Off, the hint goes straight into the picture at every paint, as the editor itself draws it,
        rather than through the layers it is kept in. */
    bool paintsThroughLayers = true;
    /** How many times the hint has been drawn into its layers. */
    int getHintLayerDrawings() const noexcept { return hintLayers.getDrawings(); }

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    /** Everything the hint's drawing reads, for its layers. */
    const OMBRIX::UI::CachedLayer::Key& hintKey();
    /** The hint where and as the editor itself draws it. */
    void drawHint (juce::Graphics&);

    KorrinSession& session;
    std::function<void()> generate;
    juce::String mirroredPrompt; ///< the session's prompt the field last agreed with
    juce::String hintText;       ///< the hint given through setHint
    juce::Colour hintColour;
    OMBRIX::UI::LayerStack hintLayers;
    OMBRIX::UI::CachedLayer::Key hintLayerKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinPromptField)
};
} // namespace ombrix::korrin
