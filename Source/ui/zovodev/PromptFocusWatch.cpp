/*
 * Listens to the desktop's focus changes for as long as it lives, counting focus in the field's
 * children as the field's own.
 */
#include "ui/zovodev/PromptFocusWatch.h"

#include <utility>

namespace ombrix::intent
{
PromptFocusWatch::PromptFocusWatch (juce::Component& p, juce::Component& f, std::function<juce::Rectangle<int>()> a)
    : pane (p), field (f), area (std::move (a))
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

PromptFocusWatch::~PromptFocusWatch()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void PromptFocusWatch::globalFocusChanged (juce::Component*)
{
    const auto now = field.hasKeyboardFocus (true);
    // Stores the new answer while comparing the old, so moves elsewhere repaint nothing.
    if (std::exchange (focused, now) != now)
        pane.repaint (area());
}
} // namespace ombrix::intent
