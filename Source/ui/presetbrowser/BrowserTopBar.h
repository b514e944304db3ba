/*
    BrowserTopBar: the strip across the top of the preset browser. Its first
    row holds the title with the mode label, the rounded search field, the
    sort menu and CLEAR; rows of filter chips wrap below it. The bar only
    collects input: it reports the search text, the chip selection, the sort
    order and CLEAR through its callbacks, and the overlay owns the query and
    refreshes the list. The overlay sizes it with getPreferredHeight and sets
    compact when the browser is short.
*/
#pragma once

#include "ui/presetbrowser/BrowserQuery.h"
#include "ui/presetbrowser/TagChip.h"
#include "ui/presetbrowser/TopBarVocabulary.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
/** The bar's sizes in px for one of its two densities. */
struct TopBarMetrics
{
    int padding;        ///< left and right
    int firstRowHeight; ///< title, search, sort and CLEAR
    int controlHeight;  ///< the search frame, the sort menu and CLEAR
    int minTitleWidth;
    int sortWidth;
    int clearWidth;
    int chipHeight;
    int chipGap;       ///< between chips on a row
    int chipRowGap;    ///< between chip rows
    int gapAboveChips; ///< between the first row and the first chip row
    int bottomPadding;
};

class BrowserTopBar : public juce::Component,
                      private juce::TextEditor::Listener,
                      private juce::Button::Listener,
                      private juce::ComboBox::Listener
{
public:
    BrowserTopBar();

    //==============================================================================
    /** The search text changed (each edit). */
    std::function<void (const juce::String&)> onSearchChanged;
    /** A chip was switched; the whole selection. */
    std::function<void (const TagSet&)> onTagsChanged;
    /** The sort menu changed. */
    std::function<void (QuerySort)> onSortChanged;
    /** CLEAR was pressed (after onTagsChanged reported the empty selection). */
    std::function<void()> onCleared;

    /** Compact metrics; whoever sets it calls resized() and repaints. */
    bool compact = false;

    //==============================================================================
    /** Replaces the chips (all off), the sort menu (item 1 chosen) and the placeholder with the
        mode's; keeps the search text and reports nothing. */
    void setMode (TopBarMode newMode);
    TopBarMode getMode() const noexcept { return mode; }

    /** Takes the colours of the palette governing the bar; called on every theme change. */
    void applyBrowserStyle();

    /** The tag filter of the switched-on chips. */
    TagSet getSelectedTags() const;

    TopBarMetrics getMetrics() const;

    /** The height the bar needs at the width: the first row plus the wrapped chip rows. */
    int getPreferredHeight (int width) const;

    /** The width the title and the mode label need, in px. */
    int getTitleAreaWidth() const;

    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::ComboBox& getSortBox() noexcept { return sortBox; }
    const juce::OwnedArray<TagChip>& getChips() const noexcept { return chips; }
    juce::Rectangle<int> getTitleArea() const noexcept { return titleArea; }
    juce::Rectangle<int> getSearchFrame() const noexcept { return searchFrame; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    /** The search frame's outline follows the field's focus. */
    void focusOfChildComponentChanged (FocusChangeType) override;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    void addChip (const juce::String& token);
    /** Calls place for each chip's bounds as the chips flow over the width from (left, top);
        returns the number of rows. */
    int flowChips (int left, int top, int width, const std::function<void (TagChip&, juce::Rectangle<int>)>& place) const;

    juce::TextEditor searchField;
    juce::TextButton clearButton { "CLEAR" };
    juce::ComboBox sortBox;
    juce::Rectangle<int> titleArea;
    juce::Rectangle<int> searchFrame;
    juce::OwnedArray<TagChip> chips;
    TopBarMode mode = TopBarMode::Presets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserTopBar)
};
} // namespace ombrix
