/*
    NoteDnaPagePainter: the drawing operations every region of the Note DNA
    page uses - a card, a button, an arrow button, one half of a two-way
    switch, and text in the page's font - at the page's scale, in its
    colours, with the mouse position that decides a button's hover look.
    Made afresh for each paint; holds no state of the page.
*/
#pragma once

#include "ui/common/ColourHelpers.h"
#include "ui/notedna/NoteDnaPageColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <optional>

namespace OMBRIX::UI
{
class NoteDnaPagePainter
{
public:
    /** mouse: the mouse position in page pixels while it is over the page. */
    NoteDnaPagePainter (const NoteDnaPageColours& colours, float scale, std::optional<juce::Point<float>> mouse);

    void drawCard (juce::Graphics& g, juce::Rectangle<float> r, float radius, bool withShadow, bool highlighted) const;
    void drawButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, bool enabled, bool accent, bool danger) const;
    /** direction -1 points left, anything else right. */
    void drawArrowButton (juce::Graphics& g, juce::Rectangle<float> r, int direction, bool enabled) const;
    void drawSegmentButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, bool selected, bool enabled) const;

    /** Text in the page's font at a design height (bold unless plain), never below 9 px on the
        screen, in the nearest shade of its colour that reads at the ratio over the grounds it lies
        on: by default a card's, from the top of its gradient to the bottom. */
    void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float designHeight, juce::Colour colour,
                   juce::Justification justification, int maxLines = 1, bool bold = true, float ratio = kReadableContrast,
                   std::initializer_list<juce::Colour> grounds = {}) const;

    /** The top and the bottom of a shadowed card's gradient, where most of the page's text lies. */
    juce::Colour cardTop() const;
    juce::Colour cardBottom() const;

    /** Whether a drawing over the rectangle (with a few pixels of shadow and outline) can show
        within the clip; a pulse frame repaints a few small areas and skips the rest. */
    static bool reaches (juce::Graphics& g, juce::Rectangle<float> r) { return g.clipRegionIntersects (r.expanded (4.0f).getSmallestIntegerContainer()); }

    /** Whether the mouse is over the page inside the rectangle. */
    bool isHovered (juce::Rectangle<float> r) const noexcept { return mouse.has_value() && r.contains (*mouse); }

    const NoteDnaPageColours& colours;
    const float s; ///< pixels per design unit

private:
    std::optional<juce::Point<float>> mouse;
};

/** Fills a rectangle with a vertical gradient from top to bottom colour. */
void fillVertical (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Colour top, juce::Colour bottom);

/** Fills a rectangle with a diagonal gradient from its top left to its bottom right. */
void fillDiagonal (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Colour topLeft, juce::Colour bottomRight);

/** Outlines a rectangle inset by inset pixels. */
void outline (juce::Graphics& g, juce::Rectangle<float> r, float inset, float radius, juce::Colour colour, float thickness);
} // namespace OMBRIX::UI
