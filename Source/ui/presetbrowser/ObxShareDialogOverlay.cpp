/*
 * Runs the form that collects a preset's public details, its files and a token, and hands them
 * over as one submission. showForPreset resets the form and fills in what the preset knows. Edits,
 * chosen files and the rights box all lead to refreshValidation, which uses canSubmit to switch
 * the share button and picks the status line. A press on Share checks once more, copies the
 * trimmed fields into the submission and passes a copy to onSubmit. The close and submit callbacks
 * may end the form's life, so they are the last thing done with its members.
 */
#include "ui/presetbrowser/ObxShareDialogOverlay.h"

#include "services/online/ShareSubmissionClient.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
namespace
{
const juce::Colour kBackdrop (0x94000000), kDarkField (0x38000000), kAmber (0xffffac48);
// Read by index in step with fieldLabels, as kPlaceholders is with editors, so reordering means
// changing both sides. layoutContent pairs the first five labels with the editors of the same
// index and places the last three by hand.
constexpr const char* kFieldLabels[] = { "Title *", "Creator *", "Genre *", "Tags *", "Description *", "MP3 Preview *", "Artwork (optional)", "Tolvaran Share Token *" };
constexpr const char* kPlaceholders[] = { "Preset title", "Creator / artist name", "Primary genre", "Comma-separated tags", "Short public description",
                                          "Paste fresh share_submission token" };
// Must cover the fixed rows of layoutContent: the last one ends at 656 + 36 = 692. A row added
// below that needs a larger value, or it cannot be scrolled into view.
constexpr int kContentHeight = 698;

/** The tags trimmed, empty ones and later repeats (letter case counts) dropped, joined with ", ". */
juce::String joinTags (std::initializer_list<const juce::StringArray*> groups)
{
    // Groups holding " Bass", "bass" and then "Bass", "" give "Bass, bass": the first spelling
    // keeps its place and the later repeat is dropped.
    juce::StringArray items;
    for (const auto* group : groups)
        for (const auto& tag : *group)
            if (const auto trimmed = tag.trim(); trimmed.isNotEmpty())
                items.addIfNotAlreadyThere (trimmed);
    return items.joinIntoString (", ");
}

bool isMp3PreviewFile (const juce::String& path)
{
    // juce::File expects an absolute path, so this is tested first. The empty path before any
    // choice ends here too.
    if (! juce::File::isAbsolutePath (path))
        return false;
    const juce::File file (path);
    // The disk is asked on each call, so a file deleted after it was chosen fails the next check.
    // The extension is compared without regard to case: "demo.MP3" passes.
    return file.existsAsFile() && file.hasFileExtension ("mp3");
}

void styleShareActionButton (juce::Button& button, const BrowserPalette& p)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, p.accent);
    button.setColour (juce::TextButton::textColourOnId, p.accent);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

/** Each colour channel moved most of the way to white, alpha kept: the light theme's field background. */
juce::Colour lightened (juce::Colour c)
{
    // Keeps about 89% of a channel's distance to white. 200 is 55 away, keeps 49.1 of that and
    // becomes 205 after truncation; 255 stays 255.
    const auto lift = [] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (255.0f - (float) v) * 0.89285713f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}
} // namespace

void styleShareTextEditor (juce::TextEditor& field, const juce::String& placeholder, const BrowserPalette& p)
{
    field.setTextToShowWhenEmpty (placeholder, p.textDim.withAlpha ((juce::uint8) 0x73));
    field.setColour (juce::TextEditor::backgroundColourId, p.isLight ? lightened (p.panel) : kDarkField);
    field.setColour (juce::TextEditor::outlineColourId, p.isLight ? p.panelBorder.withAlpha ((juce::uint8) 0x73) : p.dimLine);
    field.setColour (juce::TextEditor::focusedOutlineColourId, p.accent.withAlpha ((juce::uint8) 0xd9));
    field.setColour (juce::TextEditor::textColourId, p.text);
    field.setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    // Recolours text already in the field; the colour set above would reach new text alone, and
    // this function runs again on a theme change.
    field.applyColourToAllText (p.text);
}

ObxShareDialogOverlay::QuietCaretEditor::QuietCaretEditor()
{
    // Starts hidden and is shown by focusGained, so that a form with several editors shows a caret
    // in the focused one alone.
    setCaretVisible (false);
}

void ObxShareDialogOverlay::QuietCaretEditor::focusGained (FocusChangeType cause)
{
    setCaretVisible (true);
    juce::TextEditor::focusGained (cause);
}

void ObxShareDialogOverlay::QuietCaretEditor::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    setCaretVisible (false);
}

ObxShareDialogOverlay::ObxShareDialogOverlay()
{
    const auto& p = browserPaletteFor (this);
    // The overlay takes clicks on its backdrop itself, so they do not reach the browser behind it.
    setInterceptsMouseClicks (true, true);
    // Needed for keyPressed to receive Escape when no text field has the focus.
    setWantsKeyboardFocus (true);

    title.setText ("Share Preset", juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, p.text);
    addAndMakeVisible (title);
    closeButton.setTooltip ("Close Share dialog");
    closeButton.addListener (this);
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::textColourOffId, p.textDim);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (closeButton);

    // These go into the scrolled content, while the title, the close button and the footer buttons
    // are children of the overlay and stay in place.
    for (auto* label : { &summary, &help, &previewName, &artworkName, &status })
        content.addAndMakeVisible (*label);
    for (size_t i = 0; i < fieldLabels.size(); ++i)
    {
        fieldLabels[i].setText (kFieldLabels[i], juce::dontSendNotification);
        content.addAndMakeVisible (fieldLabels[i]);
    }
    for (auto* label : { &title, &summary, &help, &previewName, &artworkName, &status })
        label->setJustificationType (juce::Justification::centredLeft);
    for (auto& label : fieldLabels)
        label.setJustificationType (juce::Justification::centredLeft);

    for (size_t i = 0; i < editors.size(); ++i)
        setUpTextEditor (editors[i], kPlaceholders[i]);
    // Must follow setUpTextEditor, which makes every field single-line.
    editors[descriptionField].setMultiLine (true, true);
    editors[descriptionField].setReturnKeyStartsNewLine (true);
    editors[tokenField].setMultiLine (true, true);
    // A long token wraps within its field, but Return adds no line break to it.
    editors[tokenField].setReturnKeyStartsNewLine (false);
    editors[tokenField].setPasswordCharacter ((juce::juce_wchar) 0x2022); // shown to no one looking over a shoulder

    help.setText ("Beta: generate a fresh share_submission token from " + online::resolveShareTokenPageUrl(), juce::dontSendNotification);
    choosePreview.setTooltip ("Attach the required MP3 preview");
    chooseArtwork.setTooltip ("Attach optional image artwork");
    previewName.setText ("No MP3 selected", juce::dontSendNotification);
    artworkName.setText ("No artwork selected", juce::dontSendNotification);
    status.setText ("Complete all required fields and attach an MP3 preview.", juce::dontSendNotification);
    for (auto* button : { &choosePreview, &chooseArtwork })
    {
        button->addListener (this);
        content.addAndMakeVisible (*button);
    }
    rights.addListener (this);
    rights.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    content.addAndMakeVisible (rights);

    content.setOpaque (false);
    // The content is a member, so the viewport is told not to delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
    for (auto* button : { &cancelButton, &shareButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // Attached after the fields are set up. The lambda holds a bare this, which is enough because
    // the editors are members and cannot outlive the form.
    for (auto& editor : editors)
        editor.onTextChange = [this]
        { refreshValidation(); };
    // Ends in refreshValidation, so the form starts with Share disabled.
    applyStyle();
}

ObxShareDialogOverlay::~ObxShareDialogOverlay()
{
    // Detaches the content before the members are destroyed, so the viewport does not hold on to a
    // component that is going away.
    viewport.setViewedComponent (nullptr, false);
}

void ObxShareDialogOverlay::setUpTextEditor (juce::TextEditor& field, const juce::String& placeholder)
{
    field.setMultiLine (false, false);
    field.setReturnKeyStartsNewLine (false);
    styleShareTextEditor (field, placeholder, browserPaletteFor (this));
    // A focused TextEditor handles Escape itself, so the overlay's keyPressed would not see the
    // key.
    field.onEscapeKey = [this]
    { close(); };
    content.addAndMakeVisible (field);
}

void ObxShareDialogOverlay::applyStyle()
{
    const auto& p = browserPaletteFor (this);
    title.setColour (juce::Label::textColourId, p.text);
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::buttonOnColourId, p.accentSoft);
    closeButton.setColour (juce::TextButton::textColourOffId, p.textDim);
    closeButton.setColour (juce::TextButton::textColourOnId, p.text);
    setBrowserRole (closeButton, "close", juce::Colours::transparentBlack);
    for (auto* label : { &summary, &help, &previewName, &artworkName })
        label->setColour (juce::Label::textColourId, p.textDim);
    for (auto& label : fieldLabels)
        label.setColour (juce::Label::textColourId, p.textDim);
    // The loop above has just dimmed the file name, so the amber of a chosen file that exists but
    // is no MP3, such as "demo.wav", is put back here.
    if (submission.previewPath.isNotEmpty() && juce::File::isAbsolutePath (submission.previewPath)
        && juce::File (submission.previewPath).existsAsFile() && ! isMp3PreviewFile (submission.previewPath))
        previewName.setColour (juce::Label::textColourId, kAmber);
    for (size_t i = 0; i < editors.size(); ++i)
        styleShareTextEditor (editors[i], kPlaceholders[i], p);
    rights.setColour (juce::ToggleButton::textColourId, p.textDim);
    rights.setColour (juce::ToggleButton::tickColourId, p.accent);
    rights.setColour (juce::ToggleButton::tickDisabledColourId, p.dimLine);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, p.accent.withAlpha ((juce::uint8) 0x8c));
    for (auto* button : { &choosePreview, &chooseArtwork, &cancelButton, &shareButton })
        styleShareActionButton (*button, p);
    // Sets the status colour, which the label loop above leaves out, and the share button's state.
    refreshValidation();
    repaint();
}

void ObxShareDialogOverlay::showForPreset (const PresetInfo& preset)
{
    // Also forgets the preview and artwork paths of the preset shown before, which is why both
    // name labels are reset below.
    submission = {};
    submission.preset = preset;
    const auto& d = preset.descriptors;
    // The false keeps setText from reporting a change; the form is validated once at the end
    // instead of after each field.
    editors[titleField].setText (preset.name, false);
    editors[creatorField].setText (preset.author.isNotEmpty() ? preset.author : juce::String ("User"), false);
    editors[genreField].setText (joinTags ({ &d.genre }), false);
    // The groups overlap on purpose of completeness and joinTags removes the repeats: type "Bass",
    // genre "Techno" and character "Dark", "Bass" give "Bass, Techno, Dark".
    editors[tagsField].setText (joinTags ({ &d.type, &d.genre, &d.character, &d.engine, &d.freeform }), false);
    editors[descriptionField].setText (preset.description, false);
    // Consent belongs to one preset, so it has to be given again for the next.
    rights.setToggleState (false, juce::dontSendNotification);
    previewName.setText ("No MP3 selected", juce::dontSendNotification);
    artworkName.setText ("No artwork selected", juce::dontSendNotification);
    editors[tokenField].clear(); // its undo history too: no earlier token can be brought back
    summary.setText ("Selected preset: " + (preset.name.isNotEmpty() ? preset.name : juce::String ("Untitled preset")) + "  |  "
                         + (preset.author.isNotEmpty() ? preset.author : juce::String ("Unknown creator")),
                     juce::dontSendNotification);
    refreshValidation();
    resized();
    repaint();
}

bool ObxShareDialogOverlay::canSubmit() const
{
    // Trimmed before the test, so a field holding nothing but spaces counts as empty. Artwork is
    // optional and is not tested.
    for (const auto f : { titleField, creatorField, genreField, tagsField, descriptionField })
        if (editors[(size_t) f].getText().trim().isEmpty())
            return false;
    return isMp3PreviewFile (submission.previewPath) && editors[tokenField].getText().trim().isNotEmpty() && rights.getToggleState();
}

void ObxShareDialogOverlay::refreshValidation()
{
    const auto& p = browserPaletteFor (this);
    const auto ready = canSubmit();
    shareButton.setEnabled (ready);
    shareButton.setAlpha (ready ? 1.0f : 0.38f);

    bool textMissing = false;
    for (const auto f : { titleField, creatorField, genreField, tagsField, descriptionField })
        textMissing = textMissing || editors[(size_t) f].getText().trim().isEmpty();
    // The first unmet condition decides the text, so the user is led through them in order: with
    // no token and the rights box unticked, the token is asked for first. The conditions must stay
    // the same as in canSubmit, or the line could say "Ready" beside a disabled button.
    const auto text = textMissing                                      ? "Complete title, creator, genre, tags, and description."
                      : ! isMp3PreviewFile (submission.previewPath)    ? "Attach the required MP3 preview before sharing."
                      : editors[tokenField].getText().trim().isEmpty() ? "Paste a fresh Tolvaran share_submission token before sharing."
                      : ! rights.getToggleState()                      ? "Confirm rights ownership before sharing."
                                                                       : "Ready to submit this preset to Community sharing.";
    status.setText (text, juce::dontSendNotification);
    status.setColour (juce::Label::textColourId, ready ? p.accent : kAmber);
}

void ObxShareDialogOverlay::close()
{
    // Calls a local copy, because the member function object is destroyed with the form while it
    // would still be running. Nothing of the form may be used after the call.
    if (const auto callback = onClose) // the owner destroys this form
        callback();
}

void ObxShareDialogOverlay::buttonClicked (juce::Button* button)
{
    if (button == &closeButton || button == &cancelButton)
        return close();
    if (button == &choosePreview || button == &chooseArtwork)
        return choose (button == &choosePreview);
    if (button == &rights)
        return refreshValidation();
    // Checked again at the click, since the preview file may have vanished since the last
    // validation.
    if (button != &shareButton || ! canSubmit())
        return;
    submission.title = editors[titleField].getText().trim();
    submission.creator = editors[creatorField].getText().trim();
    submission.genre = editors[genreField].getText().trim();
    submission.tags = editors[tagsField].getText().trim();
    submission.description = editors[descriptionField].getText().trim();
    submission.shareToken = editors[tokenField].getText().trim();
    submission.rightsConfirmed = rights.getToggleState();
    // The callback gets a submission of its own; a reference to the member would dangle once the
    // form is gone.
    auto copy = submission;
    if (const auto callback = onSubmit) // the owner destroys this form
        callback (std::move (copy));
}

void ObxShareDialogOverlay::choose (bool preview)
{
    // The answer arrives later, when the form may already be closed; the SafePointer is null by
    // then and the choice is dropped.
    auto answer = [safe = juce::Component::SafePointer<ObxShareDialogOverlay> (this), preview] (const juce::File& file)
    {
        // An empty file means the dialog was cancelled, and the earlier choice stays.
        if (safe != nullptr && file != juce::File())
            safe->onFileChosen (preview, file);
    };
    const juce::String patterns (preview ? "*.mp3" : "*.png;*.jpg;*.jpeg;*.webp");
    // When set, this function replaces the system dialog and receives the same patterns and answer
    // callback.
    if (chooseFile)
        return chooseFile (patterns, answer);
    // A FileChooser has to live until its asynchronous callback, so it is kept in a member.
    // Preview and artwork have one each, so opening one does not destroy the other.
    auto& chooser = preview ? previewChooser : artworkChooser;
    chooser = std::make_unique<juce::FileChooser> (preview ? "Choose required MP3 preview" : "Choose optional artwork", juce::File(), patterns, true);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [answer] (const juce::FileChooser& fc)
                          { answer (fc.getResult()); });
}

void ObxShareDialogOverlay::onFileChosen (bool preview, const juce::File& file)
{
    const auto& p = browserPaletteFor (this);
    if (preview)
    {
        // A file of the wrong type is stored too: its name shows in amber and canSubmit keeps
        // Share disabled until another is chosen.
        submission.previewPath = file.getFullPathName();
        previewName.setText (file.getFileName(), juce::dontSendNotification);
        previewName.setColour (juce::Label::textColourId, isMp3PreviewFile (submission.previewPath) ? p.textDim : kAmber);
    }
    else
    {
        submission.artworkPath = file.getFullPathName();
        artworkName.setText (file.getFileName(), juce::dontSendNotification);
        artworkName.setColour (juce::Label::textColourId, p.textDim);
    }
    refreshValidation();
}

bool ObxShareDialogOverlay::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Escape with Shift, Ctrl or Alt is left unhandled, so a parent component can still use it.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;
    close();
    // The form may no longer exist here, so no member is touched after close.
    return true;
}

void ObxShareDialogOverlay::paint (juce::Graphics& g)
{
    g.setColour (kBackdrop);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    drawBrowserPanelSurface (g, browserPaletteFor (this), cardBounds.toFloat(), true);
}

void ObxShareDialogOverlay::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Example for 1000 by 600: the margin is 35, so the card is 620 wide, its upper limit, and 600
    // - 70 = 530 high. At a width of 400 the margin is 16 and the card 368. The lower limit of 360
    // wins over the margin, so a smaller overlay cuts the card off at its edges.
    const auto margin = juce::jlimit (16, 44, w / 28);
    const auto cardWidth = juce::jlimit (360, 620, w - 2 * margin);
    const auto cardHeight = juce::jlimit (360, 640, h - 2 * margin);
    cardBounds = { w / 2 - cardWidth / 2, h / 2 - cardHeight / 2, cardWidth, cardHeight };

    // Each removeFrom call cuts a strip off the rectangle, so the order of the calls is the
    // layout.
    auto inner = cardBounds.reduced (18, 14);
    auto header = inner.removeFromTop (36);
    closeButton.setBounds (header.removeFromRight (34).reduced (2));
    title.setBounds (header);
    inner.removeFromTop (8);
    auto footer = inner.removeFromBottom (44);
    const auto buttonWidth = juce::jmin (150, (inner.getWidth() - 12) / 2);
    shareButton.setBounds (footer.removeFromRight (buttonWidth));
    footer.removeFromRight (12);
    cancelButton.setBounds (footer.removeFromRight (buttonWidth));
    inner.removeFromBottom (10);
    // The viewport gets what is left: in a card 640 high that is 612 - 36 - 8 - 44 - 10 = 514 px,
    // so the content, which is taller, scrolls.
    viewport.setBounds (inner);
    layoutContent();
}

void ObxShareDialogOverlay::layoutContent()
{
    // Keeps 18 px free on the right for the vertical scroll bar.
    const auto cw = juce::jmax (280, viewport.getWidth() - 18);
    content.setSize (cw, kContentHeight);
    // A width of -1 means up to the right edge: with cw 566 and x 160 the component is 406 wide.
    const auto row = [cw] (juce::Component& c, int y, int height, int x = 0, int width = -1)
    { c.setBounds (x, y, width < 0 ? cw - x : width, height); };
    row (summary, 0, 24);
    // Label and editor pairs repeat every 56 px. The description is the last of the five, so its
    // taller field, from 276 to 362, pushes into no other pair and ends above the label at 370.
    for (int i = 0; i < 5; ++i)
    {
        row (fieldLabels[(size_t) i], 32 + 56 * i, 18);
        row (editors[(size_t) i], 52 + 56 * i, i == descriptionField ? 86 : 28);
    }
    row (fieldLabels[5], 370, 18);
    row (choosePreview, 390, 28, 0, 150);
    row (previewName, 390, 28, 160);
    row (fieldLabels[6], 426, 18);
    row (chooseArtwork, 446, 28, 0, 150);
    row (artworkName, 446, 28, 160);
    row (fieldLabels[7], 482, 18);
    row (editors[tokenField], 502, 58);
    row (help, 564, 34);
    row (rights, 606, 42);
    row (status, 656, 36);
}
} // namespace ombrix
