/*
 * Keeps its own copy of the shown record and turns it into buttons, an editor, stars and painted
 * areas. setPreset and clear first commit typed text, then swap the record and run
 * updateActionButtons before resized, because the layout depends on which buttons are visible.
 * resized stores the rectangles that paint later draws into, and an empty rectangle leaves its
 * part undrawn. Edits from the editor, the stars and the tag menu change the copy and leave
 * through reportMetadata; clicks on the action buttons leave through buttonClicked with a snapshot
 * of the record. Both paths do nothing unless hasPreset() is true.
 */
#include "ui/presetbrowser/PresetDetailsPane.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"
#include "ui/presetbrowser/DisplayText.h"
#include "ui/presetbrowser/GenreLabels.h"
#include "ui/presetbrowser/PresetCovers.h"
#include "ui/presetbrowser/TagVocabulary.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
// Shared by the constructor and applyBrowserStyle, so SAVE keeps this text colour whichever
// palette is in force.
const juce::Colour saveTextColour = juce::Colours::orange.withSaturation (0.8f);

// Passes the position through and raises negative sizes to zero. The arithmetic in resized relies
// on it: with W = 0, half is min (0, 0 / 2 - 3) = -3, and the button gets width 0.
void setBoundsClamped (juce::Component& c, int x, int y, int w, int h)
{
    c.setBounds (x, y, juce::jmax (0, w), juce::jmax (0, h));
}

// Returns the position of the first match, or -1. The menu ticks and toggleTag both use it, so
// they agree on what is set: with "Bass" stored, the word "bass" is ticked and choosing it removes
// the stored entry.
int indexOfIgnoringCase (const juce::StringArray& list, const juce::String& word)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].equalsIgnoreCase (word))
            return i;
    return -1;
}
} // namespace

// The colours given here are only a start: applyBrowserStyle sets them again from the palette, and
// setPreset restyles the editor. The eight action buttons share buttonClicked through the
// listener.
PresetDetailsPane::PresetDetailsPane()
{
    const auto& p = browserPaletteFor (this);
    for (auto* b : { &loadButton, &saveButton, &slotAButton, &slotBButton, &moreLikeThisButton, &surpriseButton,
                     &exportButton, &shareButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::TextButton::textColourOffId, p.accent);
        b->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }
    saveButton.setColour (juce::TextButton::textColourOffId, saveTextColour);
    loadButton.setTooltip ("Load this preset into the synth");
    saveButton.setTooltip ("Overwrite this preset with current settings");
    exportButton.setTooltip ("Export this User preset as a .obxshare package");
    shareButton.setTooltip ("Share this User preset with the OMBRIX Community");
    exportButton.setVisible (false);
    shareButton.setVisible (false);

    editTagsButton.setColour (juce::TextButton::buttonColourId, p.panel.brighter (0.08f));
    editTagsButton.setColour (juce::TextButton::textColourOffId, p.textDim);
    // This button is not registered with the listener, so its click arrives here and never in
    // buttonClicked.
    editTagsButton.onClick = [this]
    { showTagMenu(); };
    addChildComponent (editTagsButton);

    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setReturnKeyStartsNewLine (true);
    descriptionEditor.setReadOnly (false);
    descriptionEditor.setFont (makeRajdhaniFontKerned (14.5f, juce::Font::plain, 0.0f));
    descriptionEditor.setIndents (6, 4);
    descriptionEditor.setTextToShowWhenEmpty ("Add a description...", p.textDim.withAlpha ((juce::uint8) 0x66));
    descriptionEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0x33));
    descriptionEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    descriptionEditor.setColour (juce::TextEditor::textColourId, p.textDim);
    // Leaving the editor is what saves typed text while the same preset stays shown. Single key
    // presses report nothing.
    descriptionEditor.onFocusLost = [this]
    { commitDescription(); };
    addAndMakeVisible (descriptionEditor);

    // A new rating goes into the pane's copy before the report, so the record handed out already
    // carries it.
    ratingStars.onRatingChanged = [this] (int rating)
    {
        if (! hasPreset())
            return;
        preset.rating = rating;
        reportMetadata();
    };
    addAndMakeVisible (ratingStars);

    // Undoes the visibility given by addAndMakeVisible above for as long as no loadable record is
    // shown.
    updateActionButtons();
}

// The callback captures this, so it is dropped before the members go; a focus loss during teardown
// then cannot run commitDescription on a pane that is being destroyed.
PresetDetailsPane::~PresetDetailsPane()
{
    descriptionEditor.onFocusLost = nullptr;
    for (auto* b : { &loadButton, &saveButton, &slotAButton, &slotBButton, &moreLikeThisButton, &surpriseButton,
                     &exportButton, &shareButton })
        b->removeListener (this);
}

//==============================================================================
void PresetDetailsPane::setPreset (const PresetInfo& newPreset)
{
    // The argument may live in a list that the commit's report rebuilds.
    const auto next = newPreset;
    // Must run while preset is still the old record. After the assignment below, the typed text
    // would be written into the new preset.
    commitDescription();

    preset = next;
    notice = {};
    // The same cleaned string goes into shownDescription and the editor, which makes
    // commitDescription see no change until the user types. No notification is sent, because
    // filling the editor is not an edit.
    shownDescription = sanitizeDisplayText (preset.description);
    descriptionEditor.setText (shownDescription, juce::dontSendNotification);
    ratingStars.currentRating = (int) preset.rating;
    ratingStars.repaint();

    // An Installed preset is shown for reading only: the editor refuses typing and the stars let
    // clicks pass through. The read-only flag has to be set before styleDescriptionEditor, which
    // picks its colours by it.
    const auto installed = preset.sourceType == PresetSourceType::Installed;
    descriptionEditor.setReadOnly (installed);
    ratingStars.setInterceptsMouseClicks (! installed, ! installed);
    styleDescriptionEditor();
    editTagsButton.setVisible (! installed);
    // Has to follow the setVisible call above, since it hides EDIT TAGS again when the record is
    // not loadable, and has to precede resized, which gives EXPORT and SHARE a row only if one of
    // them is visible.
    updateActionButtons();
    resized();
    repaint();
}

// Also resets the read-only and click settings that an Installed preset may have left behind. With
// the record emptied, resized then collapses the editor and the stars to empty bounds.
void PresetDetailsPane::clear()
{
    commitDescription();

    preset = {};
    notice = {};
    shownDescription = {};
    descriptionEditor.setText ({}, juce::dontSendNotification); // also drops the undo history
    descriptionEditor.repaint();
    ratingStars.currentRating = 0;
    ratingStars.repaint();
    descriptionEditor.setReadOnly (false);
    ratingStars.setInterceptsMouseClicks (true, true);
    editTagsButton.setVisible (false);
    updateActionButtons();
    resized();
    repaint();
}

void PresetDetailsPane::commitDescription()
{
    const auto text = descriptionEditor.getText();
    // Compared with what the editor was given, not with the stored text: a description that
    // was only cleaned for display is not written back until the user changes it.
    if (! hasPreset() || text == shownDescription)
        return;
    // Updated before the report goes out. If the receiver calls setPreset or clear in turn, the
    // nested commit finds equal texts and returns, so the same edit is not reported twice.
    shownDescription = text;
    preset.description = text;
    reportMetadata();
}

void PresetDetailsPane::reportMetadata()
{
    if (onMetadataChanged)
        onMetadataChanged (preset);
}

//==============================================================================
juce::PopupMenu PresetDetailsPane::createTagMenu()
{
    juce::PopupMenu menu;
    if (! hasPreset())
        return menu;

    // The member pointer selects which of the three tag lists a submenu reads and later changes,
    // so one lambda serves them all. Ticks are worked out when the menu is built and do not follow
    // later edits.
    const auto addSubmenu = [this, &menu] (const char* title, const juce::StringArray& vocabulary,
                                           juce::StringArray PresetDescriptors::*list)
    {
        juce::PopupMenu sub;
        const auto& tags = preset.descriptors.*list;
        for (const auto& word : vocabulary)
        {
            juce::PopupMenu::Item item (genreDisplayName (word));
            item.setTicked (indexOfIgnoringCase (tags, word) >= 0);
            // The action runs after this function has returned, possibly after the pane is gone,
            // hence the SafePointer. It captures the vocabulary word itself and not the display
            // name, so the stored tag stays independent of the label.
            item.setAction ([safe = juce::Component::SafePointer<PresetDetailsPane> (this), list, word]
                            {
                                if (safe != nullptr)
                                    safe->toggleTag (list, word); });
            sub.addItem (std::move (item));
        }
        menu.addSubMenu (title, sub);
    };
    addSubmenu ("Type", typeTagVocabulary(), &PresetDescriptors::type);
    addSubmenu ("Genre", genreTagVocabulary(), &PresetDescriptors::genre);
    addSubmenu ("Character", characterTagVocabulary(), &PresetDescriptors::character);
    return menu;
}

void PresetDetailsPane::showTagMenu()
{
    if (! hasPreset())
        return;
    createTagMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&editTagsButton));
}

// Removes the tag if some spelling of it is present, otherwise appends the vocabulary's spelling.
// The report follows the change, and the repaint redraws the chips.
void PresetDetailsPane::toggleTag (juce::StringArray PresetDescriptors::*list, const juce::String& word)
{
    // The menu may outlive the preset it was opened for (a refresh cleared the pane).
    if (! hasPreset())
        return;
    auto& tags = preset.descriptors.*list;
    const auto at = indexOfIgnoringCase (tags, word);
    if (at >= 0)
        tags.remove (at);
    else
        tags.add (word);
    reportMetadata();
    repaint();
}

//==============================================================================
void PresetDetailsPane::buttonClicked (juce::Button* button)
{
    if (! hasPreset())
        return;
    // Handlers get this snapshot and not the member, because a handler may show another preset or
    // clear the pane while it still reads its argument. A button whose callback is unset does
    // nothing.
    const auto shown = preset;
    if (button == &loadButton && onLoad)
        onLoad (shown);
    else if (button == &saveButton && onSave)
        onSave (shown);
    else if (button == &slotAButton && onLoadIntoSlot)
        onLoadIntoSlot (shown, ABSlot::A);
    else if (button == &slotBButton && onLoadIntoSlot)
        onLoadIntoSlot (shown, ABSlot::B);
    else if (button == &moreLikeThisButton && onMoreLikeThis)
        onMoreLikeThis (shown);
    else if (button == &surpriseButton && onSurpriseMe)
        onSurpriseMe();
    else if (button == &exportButton && onExport)
        onExport (shown);
    else if (button == &shareButton && onShare)
        onShare (shown);
}

// Sets visibility, enablement and opacity from the record, in three cases: nothing loadable hides
// everything, an Installed preset keeps only LOAD and the stars, and the other sources get the
// full set. It reads shareAvailable and the file's existence at the moment of the call, so a
// change in either shows only after the next call.
void PresetDetailsPane::updateActionButtons()
{
    // Typed as Component pointers because the list mixes text buttons with the star control.
    juce::Component* const all[] = { &loadButton, &saveButton, &slotAButton, &slotBButton, &moreLikeThisButton,
                                     &surpriseButton, &exportButton, &shareButton, &editTagsButton, &ratingStars };
    if (! hasPreset())
    {
        for (auto* c : all)
            c->setVisible (false);
        return;
    }

    loadButton.setButtonText ("LOAD");
    loadButton.setTooltip ("Load this preset into the synth");
    ratingStars.setVisible (true);
    loadButton.setVisible (true);

    const auto source = preset.sourceType;
    const auto user = source == PresetSourceType::User;
    // Only a User preset is the user's to overwrite; Factory, Pack and Installed ones are not.
    saveButton.setEnabled (user);
    saveButton.setAlpha (user ? 1.0f : 0.3f);
    if (source == PresetSourceType::Installed)
    {
        for (auto* c : { &saveButton, &slotAButton, &slotBButton, &moreLikeThisButton, &surpriseButton, &exportButton,
                         &shareButton, &editTagsButton })
            c->setVisible (false);
        return;
    }

    for (auto* c : { &slotAButton, &slotBButton, &moreLikeThisButton, &surpriseButton, &editTagsButton })
        c->setVisible (true);

    saveButton.setVisible (true);

    // EXPORT stays visible but dimmed for a User preset whose file is not on disk, while for other
    // sources it is hidden. SHARE has no dimmed state on screen: it is either usable or hidden.
    const auto exportable = user && preset.file.existsAsFile();
    exportButton.setVisible (user);
    exportButton.setEnabled (exportable);
    exportButton.setAlpha (exportable ? 1.0f : 0.35f);
    exportButton.setTooltip ("Export this User preset as a .obxshare package");

    const auto shareable = user && shareAvailable;
    shareButton.setVisible (shareable);
    shareButton.setEnabled (shareable);
    shareButton.setAlpha (shareable ? 1.0f : 0.35f);
    if (shareable)
    {
        const auto& p = browserPaletteFor (this);
        shareButton.setTooltip ("Prepare this User preset for Community sharing");
        shareButton.setColour (juce::TextButton::textColourOffId, p.accent);
        shareButton.setColour (juce::TextButton::textColourOnId, p.accent);
    }
}

// Button styles come first and updateActionButtons after them, so that the opacity and SHARE
// colours belonging to the current record are applied on top of the general style.
void PresetDetailsPane::applyBrowserStyle()
{
    const auto& p = browserPaletteFor (this);
    const auto none = juce::Colours::transparentBlack;
    styleBrowserButton (loadButton, "solid", atAlpha (p.warm, 0x33), p.isLight ? p.warm.darker (0.25f) : p.text,
                        atAlpha (p.warm, 0xd9));
    styleBrowserButton (saveButton, "outline", none, saveTextColour, none);
    for (auto* b : { &slotAButton, &slotBButton, &moreLikeThisButton, &surpriseButton })
        styleBrowserButton (*b, "outline", none, p.accent, none);
    for (auto* b : { &exportButton, &shareButton })
        styleBrowserButton (*b, "ghost", none, p.accent, none);
    styleBrowserButton (editTagsButton, "ghost", none, atAlpha (p.accent, 0xe6), none);

    styleDescriptionEditor();
    updateActionButtons();
    repaint();
}

// Depends on the editor's read-only state, so it must be called again whenever that changes. A
// read-only description loses its box and reads as plain text on the panel; an editable one gets a
// background, an outline and a focus outline.
void PresetDetailsPane::styleDescriptionEditor()
{
    const auto& p = browserPaletteFor (this);
    auto& e = descriptionEditor;
    e.setTextToShowWhenEmpty ("Add a description...", p.textMuted);
    if (e.isReadOnly() || ! e.isEnabled())
    {
        e.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        e.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        e.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    }
    else
    {
        e.setColour (juce::TextEditor::backgroundColourId,
                     p.isLight ? p.panel.brighter (0.12f) : juce::Colours::white.withAlpha ((juce::uint8) 0x06));
        e.setColour (juce::TextEditor::outlineColourId, p.isLight ? atAlpha (p.panelBorder, 0x73) : atAlpha (p.surfaceBorder, 0x8c));
        e.setColour (juce::TextEditor::focusedOutlineColourId, atAlpha (p.accent, 0x80));
    }
    e.setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    const auto text = p.textDim.brighter (0.15f);
    e.setColour (juce::TextEditor::textColourId, text);
    // Setting the colour id affects only text inserted later, so the text already in the editor
    // has to be recoloured explicitly.
    e.applyColourToAllText (text);
}

//==============================================================================
void PresetDetailsPane::resized()
{
    // H is the height still free and y the top of that free space, so y + H is always its lower
    // edge. The title block is taken from the top, then the buttons from the bottom, and the
    // cover, stars, description and tags share what is left.
    const auto c = compact;
    const auto pad = c ? 12 : 16;
    const auto W = juce::jmax (0, getWidth() - 2 * pad);
    auto H = juce::jmax (0, getHeight() - 2 * pad);
    auto y = pad;
    // Hands out at most what is left, so H never drops below zero. In a pane that is too low,
    // later requests shrink to 0 instead of overlapping earlier ones.
    const auto take = [&H] (int n)
    {
        const auto t = juce::jmin (H, n);
        H -= t;
        return t;
    };

    // Emptied first because paint tests these areas; without a preset they stay empty and old
    // contents are not drawn.
    titleArea = subtitleArea = coverArea = tagsHeaderArea = tagsArea = {};
    if (! hasPreset())
    {
        descriptionEditor.setBounds ({});
        ratingStars.setBounds ({});
        editTagsButton.setBounds ({});
        return;
    }

    auto t = take (c ? 28 : 34);
    titleArea = { pad, pad, W, t };
    y += t;
    y += take (c ? 1 : 2);
    t = take (c ? 15 : 17);
    subtitleArea = { pad, y, W, t };
    y += t;
    y += take (c ? 7 : 12);

    // The button block, from the bottom of the remaining space upward.
    const auto half = juce::jmin (W, W / 2 - 3);
    // Two equal halves with 6 px between them; an odd pixel goes to the right one. W = 288 gives
    // 141 + 6 + 141, W = 289 gives 141 + 6 + 142.
    const auto halfGap = juce::jmin (W - half, 6);
    // For the bottom block y stays put and only H shrinks, so after each take the value y + H is
    // the top of the strip just reserved. In a 600 px high normal pane the inner bottom is 584,
    // and this row starts at 584 - 26 = 558. If neither button is visible, the rows below move
    // down into the space.
    if (exportButton.isVisible() || shareButton.isVisible())
    {
        const auto r = take (c ? 22 : 26);
        setBoundsClamped (exportButton, pad, y + H, half, r);
        setBoundsClamped (shareButton, pad + half + halfGap, y + H, W - half - halfGap, r);
        take (c ? 3 : 6);
    }
    else
    {
        exportButton.setBounds ({});
        shareButton.setBounds ({});
    }
    auto r = take (c ? 24 : 28);
    setBoundsClamped (moreLikeThisButton, pad, y + H, half, r);
    setBoundsClamped (surpriseButton, pad + half + halfGap, y + H, W - half - halfGap, r);
    take (c ? 3 : 6);

    r = take (c ? 28 : 32);
    const auto rowTop = y + H;
    // Splits the row 3 : 2 : 2 : 2 after three gaps of 6 px, and LOAD takes the rounding
    // remainder. W = 300 gives unit = 282 / 9 = 31, so LOAD is 300 - 186 - 18 = 96 wide and the
    // other three 62 each. rem tracks the width left, so gaps and buttons shrink in a narrow pane.
    const auto unit = (W - 18) / 9;
    const auto loadW = juce::jmin (W, W - 6 * unit - 18);
    setBoundsClamped (loadButton, pad, rowTop, loadW, r);
    auto rem = W - loadW;
    auto gap = juce::jmin (rem, 6);
    rem -= gap;
    const auto saveX = pad + loadW + gap;
    const auto saveW = juce::jmin (rem, 2 * unit);
    rem -= saveW;
    setBoundsClamped (saveButton, saveX, rowTop, saveW, r);
    gap = juce::jmin (rem, 6);
    rem -= gap;
    const auto slotAX = saveX + saveW + gap;
    const auto slotAW = juce::jmin (rem, 2 * unit);
    rem -= slotAW;
    setBoundsClamped (slotAButton, slotAX, rowTop, slotAW, r);
    gap = juce::jmin (rem, 6);
    rem -= gap;
    setBoundsClamped (slotBButton, slotAX + slotAW + gap, rowTop, rem, r);

    take (c ? 7 : 12);

    // The cover takes 46 % of the free height within limits. With H = 393 in the normal layout
    // that is 181; with H = 200 it would be 92 and is raised to 110.
    const auto cover = juce::jlimit (c ? 64 : 110, c ? 120 : 196, juce::roundToInt ((float) H * 0.46f));
    t = take (cover);
    coverArea = { pad, y, W, t };
    y += t;
    y += take (c ? 7 : 12);

    const auto stars = take (c ? 16 : 18);
    setBoundsClamped (ratingStars, pad, y, juce::jmin (W, c ? 92 : 108), stars);
    y += stars;
    y += take (c ? 5 : 8);

    // What the description may use once the gap, the tags header and the chips have their room. In
    // the normal layout that is 8 + 18 + 4 + 49 = 79, which equals 18 + 54 + 8 - 1: H = 174 leaves
    // 95, capped at 84. Below the minimum, the description keeps its 36 px and the tags lose
    // height instead.
    const auto available = H - (c ? 16 : 18) - (c ? 25 : 54) - (c ? 5 : 8) + 1;
    const auto minimum = c ? 26 : 36;
    const auto description = available >= minimum ? juce::jmin (available, c ? 64 : 84) : minimum;
    t = take (description);
    setBoundsClamped (descriptionEditor, pad, y, W, t);
    y += t;
    y += take (c ? 5 : 8);

    t = take (c ? 16 : 18);
    tagsHeaderArea = { pad, y, W, t };
    const auto editW = juce::jmin (W, c ? 64 : 72); // never out past the pane's left padding
    setBoundsClamped (editTagsButton, pad + W - editW, y, editW, t);
    y += t;

    y += take (4);
    // 49 px hold two chip rows of 22 with 5 between them; the compact 20 px hold one row. Change
    // these together with the chip sizes in paintTagChips.
    tagsArea = { pad, y, W, juce::jmin (H, c ? 20 : 49) };
}

//==============================================================================
void PresetDetailsPane::setNotice (const juce::String& sentence)
{
    // setPreset and clear empty the notice, so a caller has to set it after showing the preset it
    // speaks about. No new layout is needed, since paint places the text in existing space.
    if (sentence == notice)
        return;
    notice = sentence;
    repaint();
}

void PresetDetailsPane::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    drawBrowserPanelSurface (g, p, getLocalBounds().toFloat(), false);
    const auto c = compact;
    if (notice.isNotEmpty())
    {
        // Under the title when a preset is shown, else at the top of the empty pane.
        const auto pad = c ? 12 : 16;
        // The notice takes the subtitle's place: the author and pack line further down is drawn
        // only while the notice is empty.
        const auto area = hasPreset() ? subtitleArea.withHeight (juce::jmax (subtitleArea.getHeight(), 30))
                                      : juce::Rectangle<int> (pad, pad, juce::jmax (0, getWidth() - 2 * pad), 40);
        g.setColour (p.warm);
        g.setFont (makeRajdhaniFontKerned (c ? 12.0f : 13.0f, juce::Font::bold, 0.04f));
        g.drawFittedText (sanitizeDisplayText (notice), area, juce::Justification::centredLeft, 3, 0.7f);
    }
    if (! hasPreset())
        return;

    if (! titleArea.isEmpty())
    {
        auto area = titleArea;
        if (preset.favorite)
        {
            // Reserves 22 px at the right for the heart and shortens the title by 4 more. A title
            // area 288 wide leaves 262 for the name, and the 15 px heart sits 3.5 px into its
            // slot.
            const auto slot = juce::jmin (area.getWidth(), 22);
            const auto rest = area.getWidth() - slot;
            drawHeartIcon (g,
                           { (float) area.getX() + (float) rest + (float) (slot - 15) * 0.5f,
                             (float) area.getY() + (float) (area.getHeight() - 14) * 0.5f, 15.0f, 14.0f },
                           true, p.warm);
            area.setWidth (rest - juce::jmin (rest, 4));
        }
        g.setColour (p.text);
        g.setFont (makeRajdhaniFontKerned (c ? 23.0f : 29.0f, juce::Font::plain, 0.05f));
        g.drawFittedText (sanitizeDisplayText (preset.name), area, juce::Justification::centredLeft, 1, 0.85f);
    }

    if (notice.isEmpty())
    {
        // The pack is added only when it differs from the author, ignoring case. Author "Nova"
        // with pack "Deep" gives "NOVA  |  DEEP", with pack "nova" just "NOVA"; without an author
        // the pack stands alone, with no separator.
        auto subtitle = preset.author.toUpperCase();
        if (preset.packId.isNotEmpty() && ! preset.packId.equalsIgnoreCase (preset.author))
            subtitle << (subtitle.isNotEmpty() ? "  |  " : "") << preset.packId.toUpperCase();
        g.setColour (p.textDim);
        g.setFont (makeRajdhaniFontKerned (c ? 12.0f : 13.0f, juce::Font::bold, 0.12f));
        g.drawFittedText (sanitizeDisplayText (subtitle), subtitleArea, juce::Justification::centredLeft, 1);
    }

    if (! coverArea.isEmpty())
        drawPresetCoverArt (g, coverArea.toFloat(), makePresetCoverSpec (preset), 1.0f);

    if (! tagsHeaderArea.isEmpty())
    {
        const auto font = makeRajdhaniFontKerned (c ? 11.0f : 12.0f, juce::Font::bold, 0.16f);
        g.setColour (p.textMuted.brighter (0.15f));
        g.setFont (font);
        g.drawText ("TAGS", tagsHeaderArea, juce::Justification::centredLeft, false);
        // The rule runs from 10 px after the word to 8 px before EDIT TAGS, or to the right edge
        // when that button is hidden. It is left out when the two ends meet.
        const auto x0 = (float) tagsHeaderArea.getX() + measureText (font, "TAGS").getWidth() + 10.0f;
        const auto x1 = (float) (editTagsButton.isVisible() ? editTagsButton.getX() - 8 : tagsHeaderArea.getRight());
        if (x1 > x0)
        {
            g.setColour (atAlpha (p.sheen, juce::roundToInt ((float) p.sheen.getAlpha() * 1.8f)));
            g.drawHorizontalLine (tagsHeaderArea.getY() + tagsHeaderArea.getHeight() / 2, x0, x1);
        }
    }

    if (! tagsArea.isEmpty())
        paintTagChips (g);
}

// Lays the chips out from left to right, wrapping into further rows while tagsArea has height for
// them. Type chips use the warm colour and the others the accent.
void PresetDetailsPane::paintTagChips (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    struct Chip
    {
        juce::String label;
        bool highlighted;
    };
    std::vector<Chip> chips;
    const auto collect = [&chips] (const juce::StringArray& tags, bool highlighted)
    {
        for (const auto& tag : tags)
        {
            // Tags that are blank after cleaning give no chip. Lower-casing before the lookup
            // gives "Bass" and "bass" the same label.
            const auto cleaned = sanitizeDisplayText (tag).trim();
            if (cleaned.isNotEmpty())
                chips.push_back ({ genreDisplayName (cleaned.toLowerCase()).toUpperCase(), highlighted });
        }
    };
    // The order matters when space runs out: chips are dropped from the end, so character tags go
    // first and type tags last.
    collect (preset.descriptors.type, true);
    collect (preset.descriptors.genre, false);
    collect (preset.descriptors.character, false);

    const auto font = makeRajdhaniFontKerned (compact ? 11.0f : 12.0f, juce::Font::bold, 0.06f);
    const auto h = compact ? 20 : 22;
    const auto area = tagsArea;
    g.setFont (font);
    if (chips.empty())
    {
        g.setColour (p.textMuted);
        g.drawText ("No tags yet", area.withHeight (h), juce::Justification::centredLeft, false);
        return;
    }

    auto x = area.getX();
    auto y = area.getY();
    for (const auto& chip : chips)
    {
        const auto cw = juce::roundToInt (measureText (font, chip.label).getWidth()) + 20;
        // The first chip of a row never wraps, since a new row would give it no more width; it is
        // cut to the area's width below. Without the second test an oversized chip would leave an
        // empty row above it.
        if (x + cw > area.getRight() && x > area.getX())
        {
            x = area.getX();
            y += h + 5;
        }
        // Chips that do not fit the height are left out, with one pixel of tolerance. In the
        // normal layout a third row would start at 54 and is past the 49 px area.
        if (y + h > area.getBottom() + 1)
            break;
        const auto colour = chip.highlighted ? p.warm : p.accent;
        const juce::Rectangle<float> rect ((float) x, (float) y, (float) juce::jmin (area.getWidth(), cw), (float) h);
        const auto radius = (float) h * 0.5f;
        g.setColour (atAlpha (colour, chip.highlighted ? 0.16f : 0.07f));
        g.fillRoundedRectangle (rect, radius);
        g.setColour (atAlpha (colour, chip.highlighted ? 0.75f : 0.45f));
        g.drawRoundedRectangle ({ rect.getX() + 0.5f, rect.getY() + 0.5f, juce::jmax (0.0f, rect.getWidth() - 1.0f),
                                  juce::jmax (0.0f, rect.getHeight() - 1.0f) },
                                radius, 1.0f);
        g.setColour (chip.highlighted ? colour.brighter (0.2f) : atAlpha (p.text, 0xdb));
        g.drawText (chip.label, rect.toNearestInt(), juce::Justification::centred, true);
        x += cw + 6;
    }
}
} // namespace ombrix
