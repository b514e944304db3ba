#include "ui/common/EditorCaret.h"

#include "ui/modulation/KnobRouteSource.h"

namespace OMBRIX::UI
{
juce::CaretComponent* makeEditorCaret (juce::Component* keyFocusOwner)
{
    return new EditorCaret (keyFocusOwner);
}

EditorCaret::EditorCaret (juce::Component* keyFocusOwner) : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner)
{
    auto* source = owner != nullptr ? owner->findParentComponentOfClass<KnobRouteSource>() : nullptr;
    if (source == nullptr)
        return;

    clock = &source->getKnobServices().activity;
    owner->addKeyListener (&keyActivity);
}

EditorCaret::~EditorCaret()
{
    if (clock != nullptr)
        owner->removeKeyListener (&keyActivity);
}

bool EditorCaret::KeyActivity::keyPressed (const juce::KeyPress&, juce::Component*)
{
    // Noted only while the clock lives; the key goes on to the field.
    if (caret.blinking.isSubscribed())
        caret.clock->noteActivity();
    return false;
}

void EditorCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    if (clock == nullptr)
    {
        juce::CaretComponent::setCaretPosition (characterArea);
        return;
    }

    // The field moves its caret whenever it gains or loses the focus: only the field that has it
    // blinks, so the editor's other fields take no frames. Subscribed on the field, since the caret
    // itself is hidden half the time and a hidden view gets no frames.
    if (owner->hasKeyboardFocus (false) && ! blinking.isSubscribed())
        blinking = clock->subscribe (*owner, kBlinkMs, [this]
                                     { blink(); });
    else if (! owner->hasKeyboardFocus (false))
        blinking.reset();

    steadyFromMs = clock->getWallMs();
    setVisible (shouldShow());
    setBounds (characterArea.withWidth (2));
}

bool EditorCaret::shouldShow() const
{
    return owner == nullptr || (owner->hasKeyboardFocus (false) && ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void EditorCaret::blink()
{
    const auto show = shouldShow();
    const auto now = clock->getWallMs();

    // At rest the caret stands shown; on waking it stays shown for a whole half blink before the
    // blink goes on, as after a move.
    if (clock->isAtRest())
    {
        resting = true;
        setVisible (show);
        return;
    }
    if (resting)
    {
        resting = false;
        steadyFromMs = now;
    }

    if (now - steadyFromMs < (double) kBlinkMs)
        setVisible (show);
    else
        setVisible (show && ! isVisible());
}
} // namespace OMBRIX::UI
