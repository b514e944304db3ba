#include "ui/modulation/BlittedComponentImage.h"

#include "ui/rendering/DrawnArea.h"
#include "ui/rendering/LayPieces.h"
#include "ui/rendering/OpaqueArea.h"

#include <algorithm>

namespace OMBRIX::UI
{
BlittedComponentImage::BlittedComponentImage (juce::Component& c, OpaqueParts opaque) noexcept : owner (c), opaqueParts (opaque) {}

void BlittedComponentImage::paint (juce::Graphics& g)
{
    // The image serves the screen's renderer. Another context (a printout, a recording of the drawing
    // that reads its texts) gets the component drawn itself, not a picture of it.
    if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()) == nullptr)
    {
        owner.paintEntireComponent (g, false);
        return;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, imageBounds.getWidth()),
                             juce::jmax (1, imageBounds.getHeight()), ! owner.isOpaque());
        validArea.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::RectangleList<int> redrawn (bounds);
        redrawn.subtract (validArea);
        juce::Graphics imageGraphics (image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& r : validArea)
            context.excludeClipRectangle (r);
        if (! owner.isOpaque())
        {
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }
        owner.paintEntireComponent (imageGraphics, true);
        if (! refreshOpaqueCopies (redrawn))
            findDrawnArea (scale, redrawn);
    }
    validArea = bounds;

    // A frame round animated views is painted again under each of their frames, where it holds
    // nothing: a lay there would blend only clear pixels, to no change.
    if (! clipTouchesDrawing (g))
        return;

    const auto fill = juce::Colours::black.withAlpha (owner.getAlpha());
    g.setColour (fill);
    if (! pieces.empty() && scale == 1.0f)
    {
        // Each piece is laid where the clip reaches it: the clear room between them, where the
        // animated views lie, is not blended to no change at every frame of theirs.
        const auto clipBounds = g.getClipBounds();
        const auto lay = [&] (const std::vector<Piece>& laid)
        {
            for (const auto& piece : laid)
                if (clipReaches (g, clipBounds, { piece.origin.x, piece.origin.y, piece.image.getWidth(), piece.image.getHeight() }))
                    g.drawImageAt (piece.image, piece.origin.x, piece.origin.y);
        };
        // Unfaded, a pixel of full alpha blends to its own colour, as its RGB copy lays it. Faded,
        // every pixel blends with what lies beneath.
        if (fill.getAlpha() == 255 && ! opaquePieces.empty())
        {
            lay (opaquePieces);
            lay (blendedPieces);
        }
        else
        {
            lay (pieces);
        }
        return;
    }
    // Laid whole at other pixel scales: a piece's edges would be resampled apart from the image's.
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()));
}

void BlittedComponentImage::findDrawnArea (float scale, const juce::RectangleList<int>& redrawn)
{
    drawn = drawnArea (image, image.getBounds());
    if (image.getBounds() != owner.getLocalBounds())
    {
        // In the owner's units, and a unit wider all round: a resampled lay spreads a drawn pixel
        // into its neighbours.
        juce::RectangleList<int> inOwnUnits;
        for (const auto& r : drawn)
            inOwnUnits.add ((r.toFloat() / scale).getSmallestIntegerContainer().expanded (1));
        drawn.swapWith (inOwnUnits);
    }
    drawn.consolidate();
    cutIntoPieces (redrawn);
}

void BlittedComponentImage::cutIntoPieces (const juce::RectangleList<int>& redrawn)
{
    pieces.clear();
    blendedPieces.clear();
    auto earlierOpaquePieces = std::move (opaquePieces);
    opaquePieces.clear();
    // An opaque image is drawn all over: laid whole, it takes one clip rather than one a band.
    if (image.getBounds() != owner.getLocalBounds() || image.getFormat() != juce::Image::ARGB)
        return;
    for (const auto& drawnPiece : layPieces (drawn))
    {
        // A faded lay blends the first pixel of each row it lays a level apart from the rest: a
        // piece starts a clear pixel early, so that pixel is never one of the drawing's.
        const auto piece = drawnPiece.withLeft (juce::jmax (0, drawnPiece.getX() - 1));
        pieces.push_back ({ image.getClippedImage (piece), piece.getPosition() });
    }
    if (opaqueParts == OpaqueParts::copied)
        cutOpaqueParts (redrawn, earlierOpaquePieces);
}

void BlittedComponentImage::cutOpaqueParts (const juce::RectangleList<int>& redrawn, std::vector<Piece>& earlier)
{
    const auto opaque = opaqueArea (image, image.getBounds());
    if (opaque.isEmpty())
        return;
    for (const auto& part : opaque)
    {
        // A part the paint did not reach holds the pixels it held: its copy is laid again. A change
        // (the caret, a status line) redraws a few rows, and copying every part anew would cost
        // more than the change itself.
        const auto same = std::find_if (earlier.begin(), earlier.end(), [&] (const Piece& p)
                                        { return p.origin == part.getPosition() && p.image.getBounds() == part.withZeroOrigin(); });
        if (same != earlier.end() && ! redrawn.intersectsRectangle (part))
            opaquePieces.push_back (std::move (*same));
        else
            opaquePieces.push_back ({ image.getClippedImage (part).convertedToFormat (juce::Image::RGB), part.getPosition() });
    }
    // Laid only unfaded, the rest needs no clear pixel before it.
    auto rest = drawn;
    rest.subtract (opaque);
    for (const auto& piece : layPieces (rest))
        blendedPieces.push_back ({ image.getClippedImage (piece), piece.getPosition() });
}

bool BlittedComponentImage::refreshOpaqueCopies (const juce::RectangleList<int>& redrawn)
{
    if (opaquePieces.empty())
        return false;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto allOpaque = [&pixels] (juce::Rectangle<int> r)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha() != 255)
                    return false;
        return true;
    };
    std::vector<Piece*> holders;
    for (const auto& r : redrawn)
    {
        const auto holder = std::find_if (opaquePieces.begin(), opaquePieces.end(), [r] (const Piece& p)
                                          { return p.image.getBounds().contains (r - p.origin); });
        if (holder == opaquePieces.end() || ! allOpaque (r))
            return false;
        holders.push_back (&*holder);
    }
    // Every pixel drawn anew lies within an opaque part and is opaque still: what the image holds, and
    // where, is as it was, and only the copies need the new pixels.
    for (int i = 0; i < redrawn.getNumRectangles(); ++i)
    {
        const auto r = redrawn.getRectangle (i);
        juce::Graphics copy (holders[(size_t) i]->image);
        const auto at = r.getPosition() - holders[(size_t) i]->origin;
        copy.drawImageAt (image.getClippedImage (r), at.x, at.y);
    }
    return true;
}

bool BlittedComponentImage::clipTouchesDrawing (juce::Graphics& g) const
{
    const auto clipBounds = g.getClipBounds();
    return std::any_of (drawn.begin(), drawn.end(), [&] (const auto& r)
                        { return clipReaches (g, clipBounds, r); });
}

bool BlittedComponentImage::invalidateAll()
{
    validArea.clear();
    return true;
}

bool BlittedComponentImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void BlittedComponentImage::releaseResources()
{
    pieces.clear();
    opaquePieces.clear();
    blendedPieces.clear();
    image = {};
}
} // namespace OMBRIX::UI
