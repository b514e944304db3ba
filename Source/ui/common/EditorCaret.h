/*
    EditorCaret: the text cursor every text field of the editor shows, which
    every look-and-feel of the editor hands out through
    createCaretComponent (makeEditorCaret is the one place that makes it).

    JUCE's own caret blinks on a 380 ms timer of its own for as long as its
    field has the keyboard focus, and every blink repaints, so a field left
    focused keeps an editor that is otherwise still drawing for ever. This
    one blinks on the editor's activity clock instead: at the same period
    while the editor is awake, and once the clock comes to rest it stands
    shown and still, with no timer and no repaint, until the next activity
    wakes it. Only the caret of the field that has the keyboard focus takes
    the clock's frames. A key press in its field is activity: it wakes the
    whole editor, as a pointer move over it does.

    The caret finds the clock through the nearest KnobRouteSource above its
    field (the editor), when the field makes it; a field makes its caret
    again whenever it joins another hierarchy. A field under no editor (a
    window of its own) gets JUCE's blink. Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The caret a look-and-feel's createCaretComponent returns; the field takes ownership. */
juce::CaretComponent* makeEditorCaret (juce::Component* keyFocusOwner);

class EditorCaret : public juce::CaretComponent
{
public:
    /** Half a blink (shown, then hidden), in ms: JUCE's own period. */
    static constexpr int kBlinkMs = 380;

    /** A caret for the field; it blinks on the clock of the editor the field lies in, if any. */
    explicit EditorCaret (juce::Component* keyFocusOwner);
    ~EditorCaret() override;

    /** Moves the caret next to the character and shows it for a whole half blink. */
    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    /** True when the caret blinks on an editor's clock (false: JUCE's own timer). */
    bool isOnActivityClock() const noexcept { return clock != nullptr; }
    /** True while the caret takes the clock's frames: while its field has the keyboard focus. */
    bool isBlinking() const noexcept { return blinking.isSubscribed(); }

private:
    struct KeyActivity : juce::KeyListener
    {
        explicit KeyActivity (EditorCaret& c) : caret (c) {}
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;
        EditorCaret& caret;
    };

    bool shouldShow() const;
    void blink();

    juce::Component* const owner;
    ActivityClock* clock = nullptr;
    ActivityClock::Subscription blinking;
    KeyActivity keyActivity { *this };
    double steadyFromMs = 0.0;
    bool resting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorCaret)
};
} // namespace OMBRIX::UI
