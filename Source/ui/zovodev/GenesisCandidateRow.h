/*
    GenesisCandidateRow: one candidate slot of the medium Zovodev pane: its
    glyph badge, number, name, axis, a status pill and a level bar. A click
    (released on the row) previews the candidate. The pane copies the card
    from the view model into it and disables rows that hold no candidate or
    whose preview failed, so only playable candidates respond.
*/
#pragma once

#include "ui/zovodev/GenesisViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::intent
{
class GenesisCandidateRow : public juce::Component,
                            public juce::TooltipClient
{
public:
    GenesisCandidateRow();
    ~GenesisCandidateRow() override;

    int index = -1;
    std::function<void()> onClick;
    GenesisCandidateCard view;
    juce::String tooltip;

    /** The pill's word for the card. */
    static juce::String statusWord (const GenesisCandidateCard& card);

    /** The card's fill at a fraction of the row's height (0 top, 1 bottom), as its gradient lays it. */
    static juce::Colour cardFillAt (float fraction, bool hovered = false);

    /** Where the badge's glyph is drawn; its strokes reach at most kGlyphReach beyond. */
    juce::Rectangle<float> glyphBounds() const;
    static constexpr float kGlyphReach = 4.0f;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override { return tooltip; }
};
} // namespace ombrix::intent
