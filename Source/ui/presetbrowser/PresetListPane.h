/*
    PresetListPane: the preset table in the middle of the browser. It shows
    the rows the overlay hands it (running number, cover tile, name,
    category pill, author or note, date and a favourite heart) and turns
    clicks and keys into four callbacks; every query, load and metadata
    change stays with the overlay.

    Holding Up or Down repeats the key about thirty times a second, and a
    load per step would rebuild the sound each time: keyboard moves show
    the row at once (onSelectionChanged) but load it only once the
    selection has rested for kKeyboardLoadDelayMs.
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ombrix
{
class PresetListPane : public juce::Component,
                       public juce::ListBoxModel,
                       private juce::Timer
{
public:
    /** A list box that reports plain Up and Down moves of its selection. */
    class KeyboardAwareListBox : public juce::ListBox
    {
    public:
        ~KeyboardAwareListBox() override;

        /** Called with the new row after a plain Up or Down changed the selection. */
        std::function<void (int)> onArrowSelection;

        bool keyPressed (const juce::KeyPress&) override;
    };

    /** How long the selection rests after an arrow key before its preset loads, in ms. */
    static constexpr int kKeyboardLoadDelayMs = 150;

    PresetListPane();
    ~PresetListPane() override;

    //==============================================================================
    /** The selected row changed to a valid one, or an Installed row was clicked. */
    std::function<void (const PresetInfo&)> onSelectionChanged;
    /** A single click on a row's main area, or a keyboard move that came to rest. */
    std::function<void (const PresetInfo&)> onPresetClicked;
    /** A double click on a row's main area, or Return. */
    std::function<void (const PresetInfo&)> onPresetActivated;
    /** A left or right click on a row's heart cell. */
    std::function<void (const PresetInfo&)> onFavouriteToggled;

    /** Compact metrics; the owner sets the row height, then lays out and repaints. */
    bool compact = false;

    //==============================================================================
    /** Replaces the rows; the selected preset stays selected when its key is still there. */
    void setPresets (std::vector<PresetInfo> presets);

    /** The text shown over an empty list. */
    void setEmptyMessage (const juce::String& message);
    const juce::String& getEmptyMessage() const noexcept { return emptyMessage; }

    const std::vector<PresetInfo>& getRows() const noexcept { return rows; }
    bool hasGroupBand() const noexcept { return groupBand; }
    KeyboardAwareListBox& getListBox() noexcept { return listBox; }

    //==============================================================================
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    class HeartCell;

    void timerCallback() override;
    void toggleFavouriteOf (int row);
    bool isRow (int row) const noexcept { return row >= 0 && row < (int) rows.size(); }
    int visibleRowWidth() const;
    int bodyHeight() const noexcept { return compact ? 32 : 40; }
    int headerHeight() const noexcept { return compact ? 26 : 32; }

    KeyboardAwareListBox listBox;
    std::vector<PresetInfo> rows;
    juce::String emptyMessage;
    bool groupBand = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetListPane)
};
} // namespace ombrix
