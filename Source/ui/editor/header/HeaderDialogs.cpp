// The header's two preset dialogs, entered asynchronously: Save Preset (a
// new user preset under the name typed, trimmed) and the Delete
// confirmation (only the current user preset, by its record). Failures are
// shown with the manager's own sentence; a preset that did not load (from the
// Library menu or the arrows) is reported with the manager's notice, which
// names the file and the reason. A dialog answered after the header is gone
// does nothing.
#include "ui/editor/header/HeaderPanel.h"

#include "processor/state/PresetManager.h"
#include "ui/editor/header/SavePresetDialog.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// Deletes the window when dismissed and sends its result to the handler.
void enterAsync (juce::AlertWindow& window, std::function<void (int)> handler)
{
    window.enterModalState (true, juce::ModalCallbackFunction::create (std::move (handler)), true);
}
} // namespace

void HeaderPanel::showFailure (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void HeaderPanel::showLoadFailure()
{
    if (const auto& notice = presetManager.getLastLoadNotice(); notice.isNotEmpty())
        showFailure ("Load Preset", notice);
}

//==============================================================================
void HeaderPanel::showSavePresetDialog()
{
    auto* window = createSavePresetDialog (presetManager.getCurrentPresetName());
    saveDialog = window;

    enterAsync (*window, [self = juce::Component::SafePointer<HeaderPanel> (this),
                          dialog = juce::Component::SafePointer<juce::AlertWindow> (window)] (int result)
                {
                    if (self != nullptr && dialog != nullptr)
                        self->handleSavePresetResult (result, *dialog.getComponent()); });
}

void HeaderPanel::handleSavePresetResult (int result, juce::AlertWindow& window)
{
    if (result != 1)
        return;
    auto* editor = window.getTextEditor ("presetName");
    if (editor == nullptr)
        return;
    const auto name = editor->getText().trim();
    if (name.isEmpty())
        return;

    presetManager.saveNewUserPreset (name, [self = juce::Component::SafePointer<HeaderPanel> (this)] (const PresetManager::SaveResult& saved)
                                     {
                                         if (self == nullptr)
                                             return;
                                         if (saved.status == PresetManager::Saved)
                                             self->refreshPresetName();
                                         else
                                             self->showFailure ("Save Preset", saved.message); });
}

void HeaderPanel::saveChanges()
{
    // Writing over the preset in use is only for the user's own presets; anything else
    // (a factory sound, the init sound) is saved as a new preset instead.
    const auto current = presetManager.getCurrentPreset();
    if (! presetManager.canDeleteUserPreset (current))
    {
        showSavePresetDialog();
        return;
    }

    presetManager.overwritePreset (current, [self = juce::Component::SafePointer<HeaderPanel> (this)] (const PresetManager::SaveResult& saved)
                                   {
                                       if (self == nullptr)
                                           return;
                                       if (saved.status == PresetManager::Saved)
                                           self->refreshPresetName();
                                       else
                                           self->showFailure ("Save Changes", saved.message); });
}

//==============================================================================
void HeaderPanel::showDeletePresetDialog()
{
    // The record is taken now: the file deleted is the one named when DELETE was pressed.
    const auto target = presetManager.getCurrentPreset();
    const auto name = presetManager.getCurrentPresetName();
    if (name.isEmpty() || ! presetManager.canDeleteUserPreset (target))
        return;

    const auto question = "Delete '" + name + "'?";
    auto* window = new juce::AlertWindow ("Delete", question, juce::MessageBoxIconType::WarningIcon);
    window->setDescription (question); // what a screen reader reads out
    window->addButton ("Delete", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    deleteDialog = window;

    enterAsync (*window, [self = juce::Component::SafePointer<HeaderPanel> (this), target] (int result)
                {
                    if (self == nullptr || result != 1)
                        return;
                    const auto outcome = self->presetManager.deleteUserPreset (target);
                    self->refreshPresetName();
                    if (! outcome.deleted)
                        self->showFailure ("Delete", outcome.message); });
}
} // namespace OMBRIX::UI
