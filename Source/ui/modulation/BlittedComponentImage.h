/*
    BlittedComponentImage: a component's kept image, made, brought up to
    date and laid on the screen as JUCE's own buffered image does; but a
    context other than the software renderer (a printout, a recording of
    the drawing that reads its texts) gets the component drawn itself, not
    a picture of it. Where the clip holds none of what the image holds
    (only its clear pixels), nothing is laid. An owner whose picture seldom
    changes but is laid again at every frame beneath it (a pane over views
    that animate) may have its opaque parts laid from RGB copies, which the
    renderer copies rather than blends: the same pixels for a third of the
    time. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::UI
{
class BlittedComponentImage : public juce::CachedComponentImage
{
public:
    /** How the image's parts of full alpha are laid: blended as the rest, or copied from RGB copies
        of their own, made again at every change of the image. */
    enum class OpaqueParts
    {
        blended,
        copied
    };

    explicit BlittedComponentImage (juce::Component& owner, OpaqueParts opaqueParts = OpaqueParts::blended) noexcept;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    /** A part of the image (shared with it, or an RGB copy), and where it lies in the owner. */
    struct Piece
    {
        juce::Image image;
        juce::Point<int> origin;
    };

    /** Finds what the image holds, in the owner's units; scale: image pixels an owner unit; redrawn:
        what the last paint drew anew, in the owner's units. */
    void findDrawnArea (float scale, const juce::RectangleList<int>& redrawn);
    /** Brings the opaque parts' copies up to date with what the last paint drew anew, where all of
        it lies opaque within them; false, and nothing done, where it does not. */
    bool refreshOpaqueCopies (const juce::RectangleList<int>& redrawn);
    /** Whether g's clip lets through any of what the image holds. */
    bool clipTouchesDrawing (juce::Graphics& g) const;
    /** Cuts the image into the pieces that hold its drawing, where it is laid one pixel a unit. */
    void cutIntoPieces (const juce::RectangleList<int>& redrawn);
    /** Cuts the drawing into its opaque parts, copied to RGB (or taken from the earlier copies where
        nothing was redrawn), and the pieces that hold the rest. */
    void cutOpaqueParts (const juce::RectangleList<int>& redrawn, std::vector<Piece>& earlier);

    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    juce::RectangleList<int> drawn; ///< what the image holds (any pixel not all zero), in the owner's units
    std::vector<Piece> pieces;      ///< the drawn parts, laid at one image pixel a unit; none for an opaque image
    const OpaqueParts opaqueParts;
    std::vector<Piece> opaquePieces;  ///< RGB copies of the parts of full alpha, laid unfaded in place of the pieces
    std::vector<Piece> blendedPieces; ///< the drawn parts but those, laid with them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlittedComponentImage)
};
} // namespace OMBRIX::UI
