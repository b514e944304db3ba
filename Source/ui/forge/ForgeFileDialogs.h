/*
    The dialogs of the Forge page's file buttons (SAVE, LOAD, SAVE TO
    LIBRARY, EXPORT): a file chooser, message boxes, a question and the
    recipe-name prompt. The page talks to them through this interface so
    that its file flows can run without a desktop; the JUCE form below is
    the one the editor uses.

    Every dialog is asynchronous: its callback runs on the message thread
    after the call has returned, and never after the dialogs object is gone.
    A new chooser replaces (and closes) the previous one.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class ForgeFileDialogs
{
public:
    virtual ~ForgeFileDialogs() = default;

    struct ChooserRequest
    {
        juce::String title;
        juce::File start;     ///< the folder or file it opens on; empty for the chooser's own choice
        juce::String pattern; ///< "*.ombrixforge", "*.wav"
        bool save = false;    ///< a save dialog (else an open dialog)
        bool warnOverwrite = false;
    };

    /** Opens a chooser; the callback receives the chosen file, or an empty File when none was chosen. */
    virtual void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> chosen) = 0;

    /** A message box with one OK button. */
    virtual void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) = 0;

    /** A question with the given buttons; answered with the chosen button's position from 1. A dismissal
        answers the last button, so that one should be the harmless choice. */
    virtual void ask (const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
                      std::function<void (int result)> answered) = 0;

    /** A prompt with one text field; answered (true, text) on its confirming button, (false, {}) otherwise. */
    virtual void askForText (const juce::String& title, const juce::String& message, const juce::String& label,
                             const juce::String& initialText, const juce::String& confirmButton,
                             std::function<void (bool confirmed, const juce::String& text)> answered) = 0;
};

/** The editor's dialogs: JUCE's own chooser (not the desktop's: its helper process moves the host's current
    folder), alert windows centred on the given component (the desktop when null). */
std::unique_ptr<ForgeFileDialogs> makeJuceForgeFileDialogs (juce::Component* owner);

/** The user's Documents folder, or an empty File when it cannot be read. */
juce::File forgeChooserStartFolder();
} // namespace OMBRIX::UI
