/*
    KorrinOverlayPanel: the sample-generation overlay over the editor. The
    editor places it, shows and hides it and gives its prompt field the
    keyboard focus when it opens it; the user drags it by its body, kept
    inside the editor through onConstrainBounds. It paints its card and
    a close control (top right) that fires onClose. The job list, the
    artifacts and the sending to the oscillators grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::korrin
{
class KorrinSession;

class KorrinOverlayPanel : public juce::Component
{
public:
    explicit KorrinOverlayPanel (KorrinSession& session);
    ~KorrinOverlayPanel() override;

    /** The overlay's close control. */
    std::function<void()> onClose;
    /** Asked while the user drags the overlay: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;

    /** The prompt text field. */
    juce::TextEditor& getPromptField() noexcept { return promptField; }

    /** The close control; it fires onClose. */
    juce::Button& getCloseButton() noexcept { return *closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    KorrinSession& session;

private:
    juce::TextEditor promptField;
    std::unique_ptr<juce::Button> closeButton;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinOverlayPanel)
};
} // namespace ombrix::korrin
