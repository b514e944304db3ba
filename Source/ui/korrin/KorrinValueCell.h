/*
    KorrinValueCell: one setting of the Korrin views, a small upper-case
    caption above its value, optionally followed by a clickable suffix (the
    tempo of a loop's length) and a note ("HOST"). A chevron marks a cell
    that opens a menu. It owns no setting: the owner writes its texts and
    acts on its clicks, double-clicks and wheel steps, and may open a small
    number editor over the suffix. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ombrix::korrin
{
class KorrinValueCell : public juce::Component,
                        public juce::SettableTooltipClient
{
public:
    explicit KorrinValueCell (const juce::String& caption);
    ~KorrinValueCell() override;

    std::function<void()> onClick, onDoubleClick, onSuffixClick, onSuffixDoubleClick;
    std::function<void (int direction, bool fine)> onStep;

    /** Stores the texts of the second line and repaints when any changed. */
    void setTexts (const juce::String& value, const juce::String& suffix = {}, const juce::String& note = {});
    void setShowsMenuArrow (bool shows);

    /** Opens a number editor over the suffix (digits and ".", at most 6 characters): Return or a click
        elsewhere commits once, Escape drops it. */
    void beginSuffixEdit (const juce::String& initialText, std::function<void (const juce::String&)> onCommit);

    const juce::String& getValueText() const noexcept { return valueText; }
    const juce::String& getSuffixText() const noexcept { return suffixText; }
    juce::TextEditor* getSuffixEditor() const noexcept { return inlineEditor.get(); }

    bool accentValue = false; ///< value in the light accent, face toggled; the owner repaints

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    bool hitsSuffix (juce::Point<float> position) const;
    void finishSuffixEdit (bool commit);

    const juce::String caption;
    juce::String valueText, suffixText, noteText;
    juce::Rectangle<float> suffixBounds;
    bool hovered = false, suffixHovered = false, showsMenuArrow = false;
    std::unique_ptr<juce::TextEditor> inlineEditor;
    std::shared_ptr<bool> editFinished;
    std::function<void (const juce::String&)> commitEdit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinValueCell)
};
} // namespace ombrix::korrin
