#include "ui/presetbrowser/ObxShareDialogOverlay.h"

#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
namespace
{
constexpr const char* kLabels[] = { "Title", "Creator", "Genres", "Tags", "Description", "Preview MP3", "Artwork", "Share token" };
constexpr const char* kHints[] = { "Preset title", "Your name", "Comma separated", "Comma separated", "What it sounds like",
                                   "Path of an MP3 preview", "Optional PNG, JPG or WebP image", "Paste a fresh Share token" };
constexpr int kLabelWidth = 120;
constexpr int kRowHeight = 44;
} // namespace

ObxShareDialogOverlay::ObxShareDialogOverlay()
{
    setWantsKeyboardFocus (true);
    for (size_t i = 0; i < editors.size(); ++i)
    {
        auto& editor = editors[i];
        editor.setTextToShowWhenEmpty (kHints[i], juce::Colours::grey);
        editor.setTitle (kLabels[i]);
        editor.onTextChange = [this]
        { refreshValidation(); };
        editor.onEscapeKey = [this]
        { cancel(); };
        addAndMakeVisible (editor);
    }
    editors[descriptionField].setMultiLine (true, true);
    editors[tokenField].setPasswordCharacter ((juce::juce_wchar) 0x2022);
    rights.onClick = [this]
    { refreshValidation(); };
    addAndMakeVisible (rights);
    shareButton.onClick = [this]
    {
        refreshValidation();
        if (! shareButton.isEnabled() || ! onSubmit)
            return;
        ObxShareDialogSubmission s;
        s.preset = preset;
        s.title = editors[titleField].getText();
        s.creator = editors[creatorField].getText();
        s.genre = editors[genreField].getText();
        s.tags = editors[tagsField].getText();
        s.description = editors[descriptionField].getText();
        s.previewPath = editors[previewField].getText().trim();
        s.artworkPath = editors[artworkField].getText().trim();
        s.shareToken = editors[tokenField].getText();
        s.rightsConfirmed = rights.getToggleState();
        const auto submit = onSubmit; // the handler destroys this form
        submit (s);
    };
    cancelButton.onClick = [this]
    { cancel(); };
    choosePreview.onClick = [this]
    { pickFileInto (previewField, "*.mp3"); };
    chooseArtwork.onClick = [this]
    { pickFileInto (artworkField, "*.png;*.jpg;*.jpeg;*.webp"); };
    for (auto* b : { &shareButton, &cancelButton, &choosePreview, &chooseArtwork })
    {
        setBrowserRole (*b, "outline", juce::Colours::transparentBlack);
        addAndMakeVisible (b);
    }
    refreshValidation();
}

void ObxShareDialogOverlay::cancel()
{
    if (const auto callback = onCancel) // the handler destroys this form
        callback();
}

void ObxShareDialogOverlay::pickFileInto (Field field, const juce::String& patterns)
{
    auto answer = [safe = juce::Component::SafePointer<ObxShareDialogOverlay> (this), field] (const juce::File& file)
    {
        if (safe != nullptr && file != juce::File())
            safe->editors[(size_t) field].setText (file.getFullPathName(), true);
    };
    if (chooseFile)
    {
        chooseFile (patterns, answer);
        return;
    }
    chooser = std::make_unique<juce::FileChooser> ("Choose a file to share", juce::File(), patterns, true);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [answer] (const juce::FileChooser& fc)
                          { answer (fc.getResult()); });
}

void ObxShareDialogOverlay::showForPreset (const PresetInfo& p)
{
    preset = p;
    editors[titleField].setText (p.name, false);
    editors[creatorField].setText (p.author, false);
    editors[genreField].setText (p.descriptors.genre.joinIntoString (", "), false);
    editors[tagsField].setText (p.descriptors.allTags().joinIntoString (", "), false);
    editors[descriptionField].setText (p.description, false);
    refreshValidation();
}

void ObxShareDialogOverlay::applyStyle()
{
    applyBrowserColours (*this);
    repaint();
}

void ObxShareDialogOverlay::refreshValidation()
{
    const auto filled = [this] (Field f)
    { return editors[(size_t) f].getText().trim().isNotEmpty(); };
    const juce::File previewFile (juce::File::isAbsolutePath (editors[previewField].getText().trim()) ? editors[previewField].getText().trim() : juce::String());
    if (! filled (titleField) || ! filled (creatorField) || ! filled (descriptionField))
        status = "Title, creator and description are required.";
    else if (! filled (genreField) || ! filled (tagsField))
        status = "At least one genre and one tag are required.";
    else if (! previewFile.existsAsFile() || ! previewFile.hasFileExtension ("mp3"))
        status = "Choose an MP3 preview file.";
    else if (! filled (tokenField))
        status = "Paste a fresh Share token.";
    else if (! rights.getToggleState())
        status = "Confirm that you own the rights to share this preset.";
    else
        status = {};
    shareButton.setEnabled (status.isEmpty());
    repaint();
}

bool ObxShareDialogOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        cancel();
        return true;
    }
    return false;
}

void ObxShareDialogOverlay::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    drawBrowserCard (g, p, getLocalBounds().toFloat(), nullptr);
    g.setColour (p.text);
    g.setFont (makeRajdhaniFont (22.0f, juce::Font::bold));
    g.drawText ("Share Preset", getLocalBounds().reduced (20, 12).removeFromTop (30), juce::Justification::centredLeft, false);
    g.setColour (p.textDim);
    g.setFont (makeRajdhaniFont (14.0f, juce::Font::bold));
    for (size_t i = 0; i < editors.size(); ++i)
        g.drawText (kLabels[i], editors[i].getBounds().withX (20).withWidth (kLabelWidth - 8).withHeight (juce::jmin (editors[i].getHeight(), 36)),
                    juce::Justification::centredLeft, true);
    g.setColour (status.isEmpty() ? p.accent : p.warm);
    g.setFont (makeRajdhaniFont (14.0f, juce::Font::bold));
    g.drawText (status.isEmpty() ? juce::String ("Ready to share.") : status, getLocalBounds().reduced (20, 12).removeFromBottom (70).removeFromTop (24),
                juce::Justification::centredLeft, true);
}

void ObxShareDialogOverlay::resized()
{
    auto area = getLocalBounds().reduced (20, 12);
    area.removeFromTop (40);
    auto buttons = area.removeFromBottom (36);
    cancelButton.setBounds (buttons.removeFromRight (110));
    buttons.removeFromRight (10);
    shareButton.setBounds (buttons.removeFromRight (110));
    area.removeFromBottom (34);
    rights.setBounds (area.removeFromBottom (28));
    const auto rowHeight = juce::jmin (kRowHeight, area.getHeight() / (int) (numFields + 1));
    for (size_t i = 0; i < editors.size(); ++i)
    {
        auto row = area.removeFromTop (i == descriptionField ? rowHeight * 2 : rowHeight).reduced (0, 4);
        row.removeFromLeft (kLabelWidth);
        if (i == previewField || i == artworkField)
        {
            (i == previewField ? choosePreview : chooseArtwork).setBounds (row.removeFromRight (100));
            row.removeFromRight (8);
        }
        editors[i].setBounds (row);
    }
}
} // namespace ombrix
