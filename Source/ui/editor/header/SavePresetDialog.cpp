#include "ui/editor/header/SavePresetDialog.h"

namespace OMBRIX::UI
{
juce::AlertWindow* createSavePresetDialog (const juce::String& currentName)
{
    auto* window = new juce::AlertWindow ("Save Preset", "Enter name:", juce::MessageBoxIconType::QuestionIcon);
    window->addTextEditor ("presetName", currentName, {}, false);
    window->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The buttons come first in the focus order; the field, above them, comes before them at the same order.
    window->getTextEditor ("presetName")->setExplicitFocusOrder (1);
    return window;
}
} // namespace OMBRIX::UI
