/*
 * Implements the dialogs with JUCE windows that are launched and answered later. The callbacks of
 * the chooser, the question and the text prompt carry a weak copy of one shared token and do
 * nothing once it has expired, which is how answers stop when this object goes. The chooser is
 * owned here, while the text prompt is normally deleted by JUCE's modal manager and is only
 * watched through a SafePointer.
 */
#include "ui/forge/ForgeFileDialogs.h"

#include "platform/UserFolders.h"

namespace OMBRIX::UI
{
namespace
{
// Keeps at most one chooser and one text prompt. Message boxes and questions are handed to JUCE
// untracked, so several can be open and they can outlast this object.
class JuceForgeFileDialogs final : public ForgeFileDialogs
{
public:
    explicit JuceForgeFileDialogs (juce::Component* ownerComponent) : owner (ownerComponent) {}

    ~JuceForgeFileDialogs() override
    {
        // Closing a dialog may still run its callback; the page behind it is going too.
        alive.reset();
        closeTextPrompt();
        chooser.reset();
    }

    // The assignment destroys the chooser before it. The new one has to stay in the member,
    // because the dialog lasts no longer than its FileChooser.
    void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> chosen) override
    {
        // JUCE's own dialog: the desktop's (zenity) changes the host's current folder.
        chooser = std::make_unique<juce::FileChooser> (request.title, request.start, request.pattern, false, false, owner.getComponent());
        auto flags = juce::FileBrowserComponent::canSelectFiles
                     | (request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);
        if (request.warnOverwrite)
            flags |= juce::FileBrowserComponent::warnAboutOverwriting;
        // The token is captured weakly; a shared copy held by the dialog would keep it from ever
        // expiring.
        chooser->launchAsync (flags,
                              [token = std::weak_ptr<bool> (alive), chosen = std::move (chosen)] (const juce::FileChooser& fc)
                              {
                                  if (! token.expired() && chosen != nullptr)
                                      chosen (fc.getResult());
                              });
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        // Nobody waits for the answer, so there is no callback and no token to check.
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (icon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton ("OK")
                                          .withAssociatedComponent (owner.getComponent()),
                                      nullptr);
    }

    void ask (const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
              std::function<void (int)> answered) override
    {
        auto options = juce::MessageBoxOptions()
                           .withIconType (juce::MessageBoxIconType::QuestionIcon)
                           .withTitle (title)
                           .withMessage (message)
                           .withAssociatedComponent (owner.getComponent());
        // withButton returns a changed copy, so the result must be assigned back. The order of the
        // buttons decides the answer numbers.
        for (const auto& button : buttons)
            options = options.withButton (button);
        // The count is copied because the buttons reference may be gone when the answer comes.
        // Three buttons arrive as 1, 2 and 0 and are passed on as 1, 2 and 3.
        juce::AlertWindow::showAsync (options,
                                      [token = std::weak_ptr<bool> (alive), answered = std::move (answered), count = buttons.size()] (int result)
                                      {
                                          if (token.expired() || answered == nullptr)
                                              return;
                                          // JUCE numbers the buttons 1, 2, ... with the last one 0.
                                          answered (result == 0 ? count : result);
                                      });
    }

    void askForText (const juce::String& title, const juce::String& message, const juce::String& label, const juce::String& initialText,
                     const juce::String& confirmButton, std::function<void (bool, const juce::String&)> answered) override
    {
        // An open prompt is closed first, so the pointer below watches one window at a time.
        closeTextPrompt();
        auto* window = new juce::AlertWindow (title, message, juce::MessageBoxIconType::InfoIcon, owner.getComponent());
        // Set before the modal state begins, because the callback compares its own window with
        // this pointer.
        textPrompt = window;
        // "name" is the key under which the callback reads the text back.
        window->addTextEditor ("name", initialText, label);
        window->addButton (confirmButton, 1, juce::KeyPress (juce::KeyPress::returnKey));
        window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        // The modal manager deletes the prompt once it is answered (after this callback); whoever else
        // deletes it first (a host, a test closing every alert) leaves the pointer here empty.
        window->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [this, token = std::weak_ptr<bool> (alive), window, answered = std::move (answered)] (int result)
                                     {
                                         // A prompt replaced by a newer one answers nothing.
                                         if (token.expired() || window != textPrompt.getComponent() || answered == nullptr)
                                             return;
                                         // Only the confirming button returns 1. The window still
                                         // exists here, so its text can be read; other results
                                         // answer with an empty string.
                                         if (result == 1)
                                             answered (true, window->getTextEditorContents ("name"));
                                         else
                                             answered (false, {});
                                     }),
                                 true);
    }

private:
    // Turns null by itself if the component is deleted, and later dialogs then have no associated
    // component.
    juce::Component::SafePointer<juce::Component> owner;
    // Its value is not read. What counts is whether the object still exists.
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Component::SafePointer<juce::AlertWindow> textPrompt;

    void closeTextPrompt()
    {
        if (auto* open = textPrompt.getComponent())
        {
            // Cleared before the deletion, which may still run the prompt's callback. That
            // callback then finds a different window here and stays silent.
            textPrompt = nullptr;
            delete open;
        }
    }
};
} // namespace

std::unique_ptr<ForgeFileDialogs> makeJuceForgeFileDialogs (juce::Component* owner)
{
    return std::make_unique<JuceForgeFileDialogs> (owner);
}

juce::File forgeChooserStartFolder()
{
    return Platform::getUserFolderOrEmpty (Platform::UserFolderKind::documents);
}
} // namespace OMBRIX::UI
