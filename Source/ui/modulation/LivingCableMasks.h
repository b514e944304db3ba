/*
    LivingCableMasks: how the Reredo Rivoze page strokes one piece of a
    living cable (a curve from one end to the other with its control points
    at the other corners of their box: a glow and a core over it), and the
    coverage of those strokes kept while the cable's ends stay put. A cable
    pulses in place, so most repaints lay the two colours through the kept
    masks of the pieces of its cover the repaint reaches, instead of
    stroking the whole curve and filling it again for each piece. Drawn at
    another pixel scale, or once its ends move, a cable is stroked directly.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
/** Covers the curve from one end to the other with a few small boxes, widened by the broadest
    stroke and its smoothing: a long diagonal cable crosses little of the box it spans. */
void addLivingCableCover (juce::RectangleList<int>& area, juce::Point<float> from, juce::Point<float> to);

class LivingCableMasks
{
public:
    LivingCableMasks() = default;

    /** Fills one cable's glow and then its core, within the pieces of its cover the clip reaches. */
    void paint (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, bool hovered, juce::Colour glow,
                juce::Colour core);

    /** The same strokes filled from their outlines, as at any pixel scale. */
    static void paintDirect (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, bool hovered,
                             juce::Colour glow, juce::Colour core);

    /** Forgets the masks of the cables no paint asked for since the last call. */
    void dropUnused();

    /** Cables whose masks are kept. */
    size_t size() const noexcept { return cables.size(); }

private:
    struct Piece
    {
        juce::Rectangle<int> area;
        juce::Image glow, core; ///< single channel, the strokes' coverage of the area
    };
    struct Cable
    {
        juce::Point<float> from, to;
        bool hovered = false;
        bool used = false;
        std::vector<Piece> pieces;
    };

    /** The piece narrowed to the box of its masks' coverage (empty when they cover nothing). */
    static Piece trimmed (const Piece& piece);
    Cable& find (juce::Point<float> from, juce::Point<float> to, bool hovered);

    std::vector<Cable> cables;

    JUCE_DECLARE_NON_COPYABLE (LivingCableMasks)
};
} // namespace OMBRIX::UI
