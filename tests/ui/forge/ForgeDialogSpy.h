/*
    ForgeDialogSpy: the Forge page's file dialogs without a desktop. It
    records what was opened and shown, and the test answers the open
    dialog as a user would.
*/
#pragma once

#include "ui/forge/ForgeFileDialogs.h"

#include <vector>

namespace OMBRIX::Testing
{
class ForgeDialogSpy : public UI::ForgeFileDialogs
{
public:
    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    struct State
    {
        std::vector<ChooserRequest> choosers;
        std::function<void (const juce::File&)> pendingChooser;
        std::vector<Message> messages;
        std::vector<juce::String> questions;
        std::function<void (int)> pendingQuestion;
        juce::String promptText;
        std::function<void (bool, const juce::String&)> pendingPrompt;

        /** Answers the open chooser with a file (an empty one: cancelled). */
        void choose (const juce::File& file) { std::exchange (pendingChooser, nullptr) (file); }
        void answer (int button) { std::exchange (pendingQuestion, nullptr) (button); }
        void enter (bool confirmed, const juce::String& text) { std::exchange (pendingPrompt, nullptr) (confirmed, text); }
    };

    /** The spy lives in the page; its state lives on in the test. */
    explicit ForgeDialogSpy (std::shared_ptr<State> s) : state (std::move (s)) {}

    void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> chosen) override
    {
        state->choosers.push_back (request);
        state->pendingChooser = std::move (chosen);
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override
    {
        state->messages.push_back ({ icon, title, text });
    }

    void ask (const juce::String& title, const juce::String&, const juce::StringArray&, std::function<void (int)> answered) override
    {
        state->questions.push_back (title);
        state->pendingQuestion = std::move (answered);
    }

    void askForText (const juce::String&, const juce::String&, const juce::String&, const juce::String& initialText, const juce::String&,
                     std::function<void (bool, const juce::String&)> answered) override
    {
        state->promptText = initialText;
        state->pendingPrompt = std::move (answered);
    }

private:
    std::shared_ptr<State> state;
};
} // namespace OMBRIX::Testing
