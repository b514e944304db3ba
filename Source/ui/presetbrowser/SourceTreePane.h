/*
    SourceTreePane: the rail on the left of the preset browser that lists
    where presets come from, under the headers LIBRARY, ONLINE and PACKS.
    Exactly one entry is lit at a time (radio group 1); choosing one reports
    its source and key, and the overlay switches the browser to it. The rail
    owns its buttons and holds no preset data. A new rail has User lit.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "ui/presetbrowser/SourceRailButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <utility>
#include <vector>

namespace ombrix
{
class SourceTreePane : public juce::Component,
                       private juce::Button::Listener
{
public:
    SourceTreePane();

    /** A rail entry was chosen: its source and its key ("FactoryCore", "User", a pack id or empty). */
    std::function<void (PresetSourceType, const juce::String&)> onSourceSelected;

    /** Compact metrics; whoever sets it calls resized() and repaints. */
    bool compact = false;

    //==============================================================================
    /** Replaces the pack entries with one per id, in the given order. A lit pack whose id is
        still listed stays lit; when it is gone, User is lit and reported, so that the browser
        never lists a source the rail does not show. */
    void setPacks (const juce::StringArray& packIds);

    /** Shows or hides the ONLINE section (its header and the Community entry). */
    void setOnlineShown (bool shown);
    /** Lights the first entry of the source whose key matches exactly (letter case counts) and
        reports it; false, changing nothing, when there is none. */
    bool selectSource (PresetSourceType source, const juce::String& key);

    //==============================================================================
    /** The entries in display order. */
    const juce::OwnedArray<SourceRailButton>& getButtons() const noexcept { return buttons; }
    PresetSourceType getSourceOf (const juce::Button& button) const;
    juce::String getKeyOf (const juce::Button& button) const;

    /** The header rectangles and labels of the last layout. */
    const std::vector<std::pair<juce::Rectangle<int>, juce::String>>& getSectionHeaders() const noexcept { return sectionHeaders; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    /** A fixed entry: a pointing-hand cursor and no keyboard focus. */
    void addSourceButton (const juce::String& label, PresetSourceType source, const juce::String& key);
    SourceRailButton& addEntry (const juce::String& text, const juce::String& shownText, PresetSourceType source,
                                const juce::String& key);
    SourceRailButton* findButton (PresetSourceType source, const juce::String& key) const;

    juce::OwnedArray<SourceRailButton> buttons;
    std::map<const juce::Button*, PresetSourceType> sourceOfButton;
    std::map<const juce::Button*, juce::String> keyOfButton;
    std::vector<std::pair<juce::Rectangle<int>, juce::String>> sectionHeaders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceTreePane)
};
} // namespace ombrix
