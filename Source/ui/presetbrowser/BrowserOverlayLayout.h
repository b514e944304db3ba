/*
    Where the browser overlay puts its panel and the panes inside it. A
    pure function of the overlay's size, the area the editor gives the
    panel and the top bar's height, so the overlay and its tests share one
    place that knows the numbers. A panel lower than 620 px takes the
    compact metrics; when the panel is narrow the rail keeps its width
    first, the details column second and the list takes what is left.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ombrix
{
struct BrowserOverlayLayout
{
    juce::Rectangle<int> panel;
    bool compact = false;
    juce::Rectangle<int> closeButton, topBar, rail, list, details;
    /** The 1 px line under the top bar: y and the x span [x0, x1); empty span when none. */
    int hairlineY = 0, hairlineX0 = 0, hairlineX1 = 0;
};

/** The panel below this height uses the compact metrics. */
constexpr int kBrowserCompactBelowHeight = 620;

/** The panel is the card area clipped to the overlay, or the overlay inset by 40 px when the card area is
    empty or lies wholly outside. topBarHeightFor gives the top bar's height for a width. */
BrowserOverlayLayout layOutBrowserOverlay (juce::Rectangle<int> overlay, juce::Rectangle<int> cardArea,
                                           const std::function<int (int width)>& topBarHeightFor);
} // namespace ombrix
