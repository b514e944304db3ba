/*
    ObxShareDialogOverlay: the Share Preset form that lies over the browser
    panel. It is pre-filled from the preset, checks its fields on every
    edit (its status line says what is missing and Share stays disabled
    until nothing is), and hands the filled form to onSubmit. The preview
    and the artwork are picked with a file chooser or typed as paths.
    Cancel and Escape call onCancel. The share token is typed masked and
    never stored.
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ombrix
{
struct ObxShareDialogSubmission
{
    PresetInfo preset;
    juce::String title, creator, genre, tags, description, previewPath, artworkPath, shareToken;
    bool rightsConfirmed = false;
};

class ObxShareDialogOverlay : public juce::Component
{
public:
    ObxShareDialogOverlay();

    std::function<void (const ObxShareDialogSubmission&)> onSubmit;
    std::function<void()> onCancel;
    /** Asks for a file matching the patterns and answers with it (an empty File when cancelled); the
        system's file chooser unless a test sets it. */
    std::function<void (const juce::String& patterns, std::function<void (const juce::File&)> answer)> chooseFile;

    /** Fills the form from the preset. */
    void showForPreset (const PresetInfo& preset);
    /** Restyles the form from the browser palette governing it. */
    void applyStyle();
    /** Updates the status line and the Share button from the fields. */
    void refreshValidation();

    /** The first thing missing, or empty when the form may be sent. */
    juce::String getStatusText() const { return status; }

    enum Field
    {
        titleField,
        creatorField,
        genreField,
        tagsField,
        descriptionField,
        previewField,
        artworkField,
        tokenField,
        numFields
    };
    juce::TextEditor& getField (Field field) noexcept { return editors[(size_t) field]; }
    juce::ToggleButton& getRightsToggle() noexcept { return rights; }
    juce::TextButton& getShareButton() noexcept { return shareButton; }
    juce::TextButton& getChoosePreviewButton() noexcept { return choosePreview; }
    juce::TextButton& getChooseArtworkButton() noexcept { return chooseArtwork; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseUp (const juce::MouseEvent&) override {}

private:
    void cancel();
    void pickFileInto (Field field, const juce::String& patterns);

    PresetInfo preset;
    std::array<juce::TextEditor, numFields> editors;
    juce::ToggleButton rights { "I own the rights to share this preset" };
    juce::TextButton shareButton { "Share" }, cancelButton { "Cancel" };
    juce::TextButton choosePreview { "Choose..." }, chooseArtwork { "Choose..." };
    std::unique_ptr<juce::FileChooser> chooser;
    juce::String status;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObxShareDialogOverlay)
};
} // namespace ombrix
