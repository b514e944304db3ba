/*
    PresetDetailsPane: the right-hand pane of the browser. It shows the
    selected preset (name and favourite heart, author and pack, cover art,
    stars, description and tags) and offers the actions on it as buttons.
    It edits only its own copy of the record (description, rating, tags),
    reports each edit through onMetadataChanged and each button through its
    own callback; the overlay does every file and sound operation.

    The description is committed on focus loss and also before another
    preset replaces the shown one, so typed text is never dropped; text that
    was only cleaned for display is not written back.
*/
#pragma once

#include "processor/state/ComparisonSlot.h"
#include "processor/state/PresetInfo.h"
#include "ui/presetbrowser/StarRating.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix
{
class PresetDetailsPane : public juce::Component,
                          private juce::Button::Listener
{
public:
    PresetDetailsPane();
    ~PresetDetailsPane() override;

    //==============================================================================
    std::function<void (const PresetInfo&)> onLoad;
    std::function<void (const PresetInfo&)> onSave;
    std::function<void (const PresetInfo&, ABSlot)> onLoadIntoSlot;
    std::function<void (const PresetInfo&)> onMoreLikeThis;
    std::function<void()> onSurpriseMe;
    /** The description, rating or tags changed; a copy of the record after the change. */
    std::function<void (PresetInfo)> onMetadataChanged;
    std::function<void (const PresetInfo&)> onExport;
    std::function<void (const PresetInfo&)> onShare;

    /** Compact metrics; the owner lays out and repaints after a change. */
    bool compact = false;
    /** SHARE is offered for User presets only while the Community service has an address. */
    bool shareAvailable = true;

    //==============================================================================
    /** Shows the preset, committing a description typed for the one shown before. */
    void setPreset (const PresetInfo& newPreset);

    /** Shows nothing, committing a typed description first. */
    void clear();
    /** A sentence about the last action on the shown preset (a failed load), drawn under its title;
        empty shows none. Showing another preset or nothing drops it. */
    void setNotice (const juce::String& sentence);
    const juce::String& getNotice() const noexcept { return notice; }

    /** The shown record is loadable: only then do edits and buttons act. */
    bool hasPreset() const { return preset.isLoadable(); }
    const PresetInfo& getPreset() const noexcept { return preset; }

    /** Restyles the buttons and the description editor from the governing browser palette. */
    void applyBrowserStyle();

    /** The EDIT TAGS menu: Type, Genre and Character submenus whose items toggle a tag of the
        shown preset; empty when the preset is not loadable. */
    juce::PopupMenu createTagMenu();

    /** Shows the tag menu at EDIT TAGS, asynchronously. */
    void showTagMenu();

    //==============================================================================
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getSlotAButton() noexcept { return slotAButton; }
    juce::TextButton& getSlotBButton() noexcept { return slotBButton; }
    juce::TextButton& getMoreLikeThisButton() noexcept { return moreLikeThisButton; }
    juce::TextButton& getSurpriseButton() noexcept { return surpriseButton; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextButton& getShareButton() noexcept { return shareButton; }
    juce::TextButton& getEditTagsButton() noexcept { return editTagsButton; }
    juce::TextEditor& getDescriptionEditor() noexcept { return descriptionEditor; }
    StarRating& getRatingStars() noexcept { return ratingStars; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void updateActionButtons();
    void styleDescriptionEditor();
    void commitDescription();
    void reportMetadata();
    void toggleTag (juce::StringArray PresetDescriptors::*list, const juce::String& word);
    void paintTagChips (juce::Graphics&);

    PresetInfo preset;
    juce::String shownDescription; ///< the description as put into the editor, cleaned for display
    juce::String notice;

    juce::TextButton loadButton { "LOAD" }, saveButton { "SAVE" }, slotAButton { "SLOT A" }, slotBButton { "SLOT B" },
        moreLikeThisButton { "MORE LIKE THIS" }, surpriseButton { "SURPRISE ME" }, exportButton { "EXPORT" },
        shareButton { "SHARE" }, editTagsButton { "EDIT TAGS" };
    juce::TextEditor descriptionEditor;
    StarRating ratingStars;

    juce::Rectangle<int> titleArea, subtitleArea, coverArea, tagsHeaderArea, tagsArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDetailsPane)
};
} // namespace ombrix
