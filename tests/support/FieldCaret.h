/*
    caretOf: the caret a text field shows (it lies inside the field's
    viewport), for tests that watch how it blinks; null when the field has
    none (a read-only field, or one whose caret is hidden).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Testing
{
inline juce::CaretComponent* caretOf (juce::Component& field)
{
    for (auto* child : field.getChildren())
    {
        if (auto* caret = dynamic_cast<juce::CaretComponent*> (child))
            return caret;
        if (auto* inner = caretOf (*child))
            return inner;
    }
    return nullptr;
}
} // namespace OMBRIX::Testing
