/*
    HeaderBarCache: the header's own drawing (the bar, the well and marks,
    the preset display and the tool buttons; not the texts the buttons draw
    themselves) kept as one image at the context's physical pixel scale.

    The drawing is a function of what the key records: the header's size,
    its skin, and for each button its bounds, toggle, pointer and enabled
    states, its text and the tool state it shows. A paint with the key of
    the last one only blits the image. When only some buttons' states
    changed (a hover, a press, a lit tool), the regions around those
    buttons are drawn again, clipped, into the image; any other change (a
    resize, a theme, another pixel scale, moved buttons) draws it all.

    The bar's first fill is opaque over the whole header, so blitting the
    image gives the pixels a direct paint gives. A region drawn again gives
    the pixels of a whole redraw (see redraw for how).
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::UI
{
class HeaderBarCache
{
public:
    /** What the drawing reads of one button. */
    struct Part
    {
        juce::Rectangle<int> bounds;
        bool toggled = false;
        bool over = false;
        bool down = false;
        bool enabled = true;
        int toolState = 0; ///< the header's state drawn on the button (an open tool, help mode), as bits
        juce::String text;

        bool operator== (const Part& other) const noexcept;
        bool operator!= (const Part& other) const noexcept { return ! operator== (other); }
    };

    /** Everything the drawing depends on. */
    struct Key
    {
        juce::Rectangle<int> area;     ///< the header's local bounds (at the origin)
        juce::uint32 skinRevision = 0; ///< changes whenever the header takes a theme
        std::vector<Part> parts;
    };

    /** How far around a button its state's drawing may reach, in header pixels. */
    static constexpr int partMargin = 3;

    HeaderBarCache() = default;

    /** Blits the drawing, first drawing again with paintBar whatever the key changed since the
        last call (everything the first time and at a new pixel scale). */
    void draw (juce::Graphics& g, Key key, const std::function<void (juce::Graphics&)>& paintBar);

private:
    bool needsWholeRedraw (const Key& key, float scale) const;
    void redraw (juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& paintBar);

    juce::Image image, scratch;
    float imageScale = 1.0f;
    Key drawnKey;

    JUCE_DECLARE_NON_COPYABLE (HeaderBarCache)
};
} // namespace OMBRIX::UI
