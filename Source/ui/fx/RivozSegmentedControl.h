/*
    RivozSegmentedControl: the small segmented selector of the Rivoz dynamics
    panel. A row of equally wide segments in a chamfered shell; the segment
    whose value is the owner's selected value is marked, the hovered one
    lit, and a click on an enabled segment reports that segment's value. It
    never selects on its own: the owner writes the parameter and then sets
    the selected value from it. A built-in dark look, or a colour set the
    owner takes from the skin, and a compact look. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Vavavovuz
{
class RivozSegmentedControl : public juce::Component,
                              public juce::SettableTooltipClient
{
public:
    struct Segment
    {
        juce::String text; ///< drawn in the segment; also picks the accent
        int value = 0;     ///< reported on click, compared with the selected value
        bool enabled = true;
    };

    /** The owner's colours; they apply only while useCustomColours is set. */
    struct Style
    {
        bool useCustomColours = false;
        juce::Colour fillBottomRight, fillTopLeft, outline, text, textMuted, hover;

        bool operator== (const Style& other) const noexcept;
        bool operator!= (const Style& other) const noexcept { return ! (*this == other); }
    };

    RivozSegmentedControl();
    ~RivozSegmentedControl() override;

    /** Replaces every segment and repaints; the selection and hover stay as they are. */
    void setSegments (std::vector<Segment> newSegments);
    void setOnSelect (std::function<void (int)> callback);

    /** The value shown as selected; repaints only when it changes. */
    void setSelectedValue (int value);
    int getSelectedValue() const noexcept { return selectedValue; }

    /** The compact look of the panel's compact layout; repaints only when it changes. */
    void setCompact (bool shouldBeCompact);
    bool isCompact() const noexcept { return compact; }

    /** Takes all seven style fields when any differs, and repaints. */
    void setStyle (const Style& newStyle);
    const Style& getStyle() const noexcept { return style; }

    const std::vector<Segment>& getSegments() const noexcept { return segments; }
    int getHoveredIndex() const noexcept { return hoveredIndex; }

    /** The segment's rectangle; empty for an index outside the list. */
    juce::Rectangle<float> getSegmentBounds (int index) const;
    /** The index of the segment under the point, -1 for none; the 1 px border belongs to the end segments. */
    int getSegmentIndexAt (juce::Point<int> point) const;
    static juce::Colour accentColourFor (const Segment& segment);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    float cellWidth() const noexcept;

    std::vector<Segment> segments;
    std::function<void (int)> onSelect;
    int selectedValue = 0;
    int hoveredIndex = -1;
    bool compact = false;
    Style style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RivozSegmentedControl)
};
} // namespace Vavavovuz
