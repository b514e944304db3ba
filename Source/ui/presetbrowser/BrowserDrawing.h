/*
    The browser's shared drawing: a pane's surface, the big card that holds
    the whole browser with its cached drop shadow, and the favourite heart.
    Colours come from the palette the caller passes (browserPaletteFor).
*/
#pragma once

#include "ui/presetbrowser/BrowserPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
/** The card's drop shadow, rendered once into an image and drawn from it until the card's
    size, the shadow colour or the radius changes (a dark/light switch changes the radius). */
class BrowserCardShadowCache
{
public:
    /** Draws the shadow for the card area, re-rendering it first when needed. */
    void draw (juce::Graphics&, const BrowserPalette&, juce::Rectangle<int> area);

    /** The rendered image; invalid before the first draw. */
    const juce::Image& getImage() const noexcept { return image; }

private:
    juce::Image image;
    int width = 0;
    int height = 0;
    juce::Colour colour;
    int radius = 0;
};

/** The rounded surface of a pane; a raised one is lifted by a shadow. */
void drawBrowserPanelSurface (juce::Graphics&, const BrowserPalette&, juce::Rectangle<float> area, bool raised);

/** The card holding the whole browser; without a cache the shadow is blurred on every call. */
void drawBrowserCard (juce::Graphics&, const BrowserPalette&, juce::Rectangle<float> area, BrowserCardShadowCache* cache);

/** The favourite heart fitted and centred in the area, for the caller to fill or stroke. */
juce::Path makeHeartPath (juce::Rectangle<float> area);

/** The heart in the colour: filled, or stroked 1.25 px with curved joints and round ends. */
void drawHeartIcon (juce::Graphics&, juce::Rectangle<float> area, bool filled, juce::Colour colour);
} // namespace ombrix
