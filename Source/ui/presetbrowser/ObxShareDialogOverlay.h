/*
    ObxShareDialogOverlay: the Share Preset form that lies over the browser
    panel. A card in the middle holds a title row, a scrolling list of the
    fields (title, creator, genre, tags and description, pre-filled from
    the preset; the MP3 preview and the optional artwork, picked with a
    file chooser; the share token, typed masked and never stored; the
    rights confirmation) and the Cancel and Share buttons. Its status line
    says what is still missing, in the order the fields come, and Share is
    enabled only when nothing is. Share hands the filled form to onSubmit;
    the close button, Cancel and Escape call onClose. The owner destroys
    the form from either callback, so the form touches nothing of itself
    after calling one. It sends nothing itself.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "ui/presetbrowser/BrowserPalette.h"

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

class ObxShareDialogOverlay : public juce::Component, private juce::Button::Listener
{
public:
    ObxShareDialogOverlay();
    ~ObxShareDialogOverlay() override;

    std::function<void()> onClose;
    std::function<void (ObxShareDialogSubmission)> onSubmit;
    /** Asks for a file matching the patterns and answers with it (an empty File when dismissed); the
        system's file chooser unless a test sets it. */
    std::function<void (const juce::String& patterns, std::function<void (const juce::File&)> answer)> chooseFile;

    /** Resets the form and fills it from the preset. */
    void showForPreset (const PresetInfo& preset);
    /** Colours everything from the browser palette governing the form. */
    void applyStyle();
    /** Updates the status line and the Share button from the fields. */
    void refreshValidation();
    /** Everything required is present. */
    bool canSubmit() const;

    enum Field
    {
        titleField,
        creatorField,
        genreField,
        tagsField,
        descriptionField,
        tokenField,
        numFields
    };
    juce::TextEditor& getField (Field field) noexcept { return editors[(size_t) field]; }
    juce::ToggleButton& getRightsToggle() noexcept { return rights; }
    juce::TextButton& getShareButton() noexcept { return shareButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::TextButton& getChoosePreviewButton() noexcept { return choosePreview; }
    juce::TextButton& getChooseArtworkButton() noexcept { return chooseArtwork; }
    juce::Label& getSummaryLabel() noexcept { return summary; }
    juce::Label& getStatusLabel() noexcept { return status; }
    juce::Label& getHelpLabel() noexcept { return help; }
    juce::Label& getPreviewNameLabel() noexcept { return previewName; }
    juce::Label& getArtworkNameLabel() noexcept { return artworkName; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Rectangle<int> getCardBounds() const noexcept { return cardBounds; }
    juce::String getStatusText() const { return status.getText(); }
    const ObxShareDialogSubmission& getSubmission() const noexcept { return submission; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    /** A field whose caret exists only while it has the focus: JUCE's caret runs its blink timer for as long
        as it exists, focused or not, which would wake an idle form six times over. */
    struct QuietCaretEditor final : juce::TextEditor
    {
        QuietCaretEditor();
        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;
    };

    void buttonClicked (juce::Button*) override;
    void setUpTextEditor (juce::TextEditor& field, const juce::String& placeholder);
    void layoutContent();
    void close();
    void choose (bool preview);
    void onFileChosen (bool preview, const juce::File& file);

    ObxShareDialogSubmission submission;
    juce::Rectangle<int> cardBounds;
    juce::Component content;
    juce::Viewport viewport;
    std::unique_ptr<juce::FileChooser> previewChooser, artworkChooser;

    juce::Label title, summary;
    juce::TextButton closeButton { "X" };
    std::array<juce::Label, 8> fieldLabels;
    std::array<QuietCaretEditor, numFields> editors;
    juce::TextButton choosePreview { "Choose MP3..." }, chooseArtwork { "Choose Artwork..." };
    juce::Label previewName, artworkName, help, status;
    juce::ToggleButton rights { "I confirm I own the rights to share this content." };
    juce::TextButton cancelButton { "Cancel" }, shareButton { "Share" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObxShareDialogOverlay)
};

/** The form's text field colours for the palette (placeholder, background, outline, focus, text, highlight). */
void styleShareTextEditor (juce::TextEditor& field, const juce::String& placeholder, const BrowserPalette& palette);
} // namespace ombrix
