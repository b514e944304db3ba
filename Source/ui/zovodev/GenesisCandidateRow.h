/*
    GenesisCandidateRow: one candidate slot of the medium Zovodev pane: its
    glyph badge, number, name, axis, a status pill and a level bar. A click
    (released on the row) previews the candidate. The pane copies the card
    from the view model into it and disables rows that hold no candidate or
    whose preview failed, so only playable candidates respond. The row lies
    on the pane over views that animate, so it is painted again at their
    every frame: its drawing is kept in layers while what it shows holds.
*/
#pragma once

#include "ui/rendering/LayerStack.h"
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

    /** Off, the row is drawn straight at every paint rather than laid from the layers it is kept in. */
    bool paintsThroughLayers = true;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override { return tooltip; }

private:
    void paintCard (juce::Graphics&);

    OMBRIX::UI::LayerStack layers;
    OMBRIX::UI::CachedLayer::Key layerKey;
};
} // namespace ombrix::intent
