#include "ui/rendering/LayerStack.h"

#include "ui/rendering/DrawnArea.h"
#include "ui/rendering/LayPieces.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace OMBRIX::UI
{
namespace
{
/** A context that notes every call with its arguments and, when given a renderer, has it draw each
    operation into a clear scratch image whose pixels then move to the first layer above all those
    they overlap. Clip questions are answered from the clip's bounds as noted, the same with or
    without a renderer, so that both runs of a drawing take the same turns. */
class NotingContext final : public juce::LowLevelGraphicsContext
{
public:
    NotingContext (std::vector<std::uint8_t>& noteToWrite, juce::Rectangle<int> size) : out (noteToWrite)
    {
        out.clear();
        states.push_back ({ size.toFloat(), {} });
    }

    /** Draws into layers of the scratch's size as well as noting. */
    void drawInto (juce::Image& scratchImage, std::vector<LayerStack::Layer>& layersToFill)
    {
        scratch = &scratchImage;
        layers = &layersToFill;
        renderer = std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (scratchImage);
        top.assign ((size_t) scratchImage.getWidth() * (size_t) scratchImage.getHeight(), 0);
    }

    /** False once the drawing did something the layers cannot keep. */
    bool isKeepable() const noexcept { return keepable; }

    //==============================================================================
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> p) override
    {
        word (1).value (p.x).value (p.y);
        state().transform = juce::AffineTransform::translation ((float) p.x, (float) p.y).followedBy (state().transform);
        state().clip = state().clip - p.toFloat();
        if (renderer)
            renderer->setOrigin (p);
    }
    void addTransform (const juce::AffineTransform& t) override
    {
        word (2).transform (t);
        state().transform = t.followedBy (state().transform);
        state().clip = state().clip.transformedBy (t.inverted());
        if (renderer)
            renderer->addTransform (t);
    }
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>& r) override
    {
        word (3).rectangle (r.toFloat());
        state().clip = state().clip.getIntersection (r.toFloat());
        if (renderer)
            renderer->clipToRectangle (r);
        return ! state().clip.isEmpty();
    }
    bool clipToRectangleList (const juce::RectangleList<int>& list) override
    {
        word (4).value (list.getNumRectangles());
        for (const auto& r : list)
            rectangle (r.toFloat());
        state().clip = state().clip.getIntersection (list.getBounds().toFloat());
        if (renderer)
            renderer->clipToRectangleList (list);
        return ! state().clip.isEmpty();
    }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override
    {
        word (5).rectangle (r.toFloat());
        if (renderer)
            renderer->excludeClipRectangle (r);
    }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        word (6).path (p).transform (t);
        state().clip = state().clip.getIntersection (p.getBoundsTransformed (t));
        if (renderer)
            renderer->clipToPath (p, t);
    }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        word (7).image (image).transform (t);
        state().clip = state().clip.getIntersection (image.getBounds().toFloat().transformedBy (t));
        if (renderer)
            renderer->clipToImageAlpha (image, t);
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return state().clip.intersects (r.toFloat()); }
    juce::Rectangle<int> getClipBounds() const override { return states.back().clip.getSmallestIntegerContainer(); }
    bool isClipEmpty() const override { return states.back().clip.isEmpty(); }
    void saveState() override
    {
        word (8);
        states.push_back (states.back());
        if (renderer)
            renderer->saveState();
    }
    void restoreState() override
    {
        word (9);
        if (states.size() > 1)
            states.pop_back();
        if (renderer)
            renderer->restoreState();
    }
    void beginTransparencyLayer (float) override { keepable = false; }
    void endTransparencyLayer() override { keepable = false; }
    void setFill (const juce::FillType& fill) override
    {
        word (10).transform (fill.transform);
        if (fill.isColour())
            word (0).value (fill.colour.getARGB());
        else if (fill.isGradient())
        {
            const auto& gradient = *fill.gradient;
            word (1).value (gradient.point1.x).value (gradient.point1.y).value (gradient.point2.x).value (gradient.point2.y);
            word (gradient.isRadial ? 1 : 0).value (gradient.getNumColours());
            for (int i = 0; i < gradient.getNumColours(); ++i)
                value (gradient.getColourPosition (i)).value (gradient.getColour (i).getARGB());
        }
        else if (fill.isTiledImage())
            word (2).image (fill.image);
        if (renderer)
            renderer->setFill (fill);
    }
    void setOpacity (float opacity) override
    {
        word (11).value (opacity);
        if (renderer)
            renderer->setOpacity (opacity);
    }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality quality) override
    {
        word (12).value ((int) quality);
        if (renderer)
            renderer->setInterpolationQuality (quality);
    }
    void fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents) override
    {
        // A replacement sets pixels whatever lies beneath: no layer reproduces it.
        if (replaceExistingContents)
            keepable = false;
        word (13).rectangle (r.toFloat());
        operation (r.toFloat(), [&]
                   { renderer->fillRect (r, replaceExistingContents); });
    }
    void fillRect (const juce::Rectangle<float>& r) override
    {
        word (14).rectangle (r);
        operation (r, [&]
                   { renderer->fillRect (r); });
    }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        word (15).value (list.getNumRectangles());
        for (const auto& r : list)
            rectangle (r);
        operation (list.getBounds(), [&]
                   { renderer->fillRectList (list); });
    }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        word (16).path (p).transform (t);
        operation (p.getBoundsTransformed (t), [&]
                   { renderer->fillPath (p, t); });
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        word (17).image (image).transform (t);
        operation (image.getBounds().toFloat().transformedBy (t), [&]
                   { renderer->drawImage (image, t); });
    }
    void drawLine (const juce::Line<float>& line) override
    {
        word (18).value (line.getStartX()).value (line.getStartY()).value (line.getEndX()).value (line.getEndY());
        operation (juce::Rectangle<float> (line.getStart(), line.getEnd()), [&]
                   { renderer->drawLine (line); });
    }
    void setFont (const juce::Font& f) override
    {
        font = f;
        word (19).text (f.getTypefaceName()).text (f.getTypefaceStyle()).value (f.getHeight()).value (f.getHorizontalScale());
        value (f.getExtraKerningFactor()).value (f.getStyleFlags());
        if (renderer)
            renderer->setFont (f);
    }
    const juce::Font& getFont() override { return font; }
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        word (20).value (glyphNumber).transform (t);
        // A glyph lies within a few of its font's heights of where it stands.
        const auto h = font.getHeight() * juce::jmax (1.0f, font.getHorizontalScale());
        operation (juce::Rectangle<float> (-2.0f * h, -2.0f * h, 5.0f * h, 4.0f * h).transformedBy (t), [&]
                   { renderer->drawGlyph (glyphNumber, t); });
    }

private:
    struct State
    {
        juce::Rectangle<float> clip; ///< the clip's bounds, in the current units
        juce::AffineTransform transform;
    };
    State& state() { return states.back(); }

    //==============================================================================
    NotingContext& word (int w) { return value (w); }
    template <typename T>
    NotingContext& value (T v)
    {
        const auto at = out.size();
        out.resize (at + sizeof (T));
        std::memcpy (out.data() + at, &v, sizeof (T));
        return *this;
    }
    NotingContext& rectangle (juce::Rectangle<float> r) { return value (r.getX()).value (r.getY()).value (r.getWidth()).value (r.getHeight()); }
    NotingContext& transform (const juce::AffineTransform& t)
    {
        for (const auto m : { t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 })
            value (m);
        return *this;
    }
    NotingContext& text (const juce::String& s)
    {
        const auto* utf8 = s.toRawUTF8();
        const auto bytes = std::strlen (utf8);
        value (bytes);
        out.insert (out.end(), utf8, utf8 + bytes);
        return *this;
    }
    NotingContext& path (const juce::Path& p)
    {
        value (p.isUsingNonZeroWinding() ? 1 : 0);
        for (juce::Path::Iterator i (p); i.next();)
        {
            value ((int) i.elementType).value (i.x1).value (i.y1);
            if (i.elementType == juce::Path::Iterator::quadraticTo || i.elementType == juce::Path::Iterator::cubicTo)
                value (i.x2).value (i.y2);
            if (i.elementType == juce::Path::Iterator::cubicTo)
                value (i.x3).value (i.y3);
        }
        return *this;
    }
    NotingContext& image (const juce::Image& image)
    {
        // The pixels themselves: an image drawn into again in place is another image to the layers.
        value (image.getWidth()).value (image.getHeight()).value ((int) image.getFormat());
        if (! image.isValid())
            return *this;
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < data.height; ++y)
        {
            const auto* row = data.getLinePointer (y);
            out.insert (out.end(), row, row + (size_t) data.width * (size_t) data.pixelStride);
        }
        return *this;
    }

    //==============================================================================
    /** Has the renderer draw one operation within `area` (the current units) and moves what it
        drew from the scratch image to its layer. */
    template <typename Draw>
    void operation (juce::Rectangle<float> area, Draw&& draw)
    {
        if (! renderer || ! keepable)
            return;
        draw();
        const auto device = area.getIntersection (state().clip).transformedBy (state().transform).getSmallestIntegerContainer().expanded (2).getIntersection (scratch->getBounds());
        if (! device.isEmpty())
            harvest (device);
    }

    void harvest (juce::Rectangle<int> area)
    {
        const auto width = scratch->getWidth();
        int level = 0;
        {
            const juce::Image::BitmapData pixels (*scratch, juce::Image::BitmapData::readOnly);
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto* row = reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y));
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (row[x] != 0)
                        level = std::max (level, (int) top[(size_t) (y * width + x)] + 1);
            }
            if (level == 0)
                return;
            if (level > 250)
            {
                keepable = false;
                return;
            }
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto* row = reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y));
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (row[x] != 0)
                        top[(size_t) (y * width + x)] = (std::uint8_t) level;
            }
        }
        while ((int) layers->size() < level)
            layers->push_back ({ juce::Image (juce::Image::ARGB, scratch->getWidth(), scratch->getHeight(), true), {} });
        // The layer is clear wherever the operation drew (no layer from this one up holds those
        // pixels), and a pixel laid over a clear one keeps its value exactly: laying the area moves
        // the operation's pixels into the layer as they are.
        {
            juce::Graphics layer ((*layers)[(size_t) level - 1].image);
            layer.reduceClipRegion (area);
            layer.drawImageAt (*scratch, 0, 0);
        }
        scratch->clear (area);
    }

    std::vector<std::uint8_t>& out;
    std::vector<State> states;
    juce::Font font;
    bool keepable = true;
    juce::Image* scratch = nullptr;
    std::vector<LayerStack::Layer>* layers = nullptr;
    std::unique_ptr<juce::LowLevelGraphicsSoftwareRenderer> renderer;
    std::vector<std::uint8_t> top; ///< per scratch pixel, the highest layer holding it (0 none)
};

/** The pieces of a layer that hold its pixels. */
void cutIntoPieces (const juce::Image& full, std::vector<LayerStack::Layer>& pieces)
{
    for (const auto& piece : layPieces (drawnArea (full, full.getBounds())))
        pieces.push_back ({ full.getClippedImage (piece), piece.getPosition() });
}

/** Whether any pixel of the image is drawn. */
bool holdsAnything (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y));
        if (std::any_of (row, row + pixels.width, [] (juce::uint32 p)
                         { return p != 0; }))
            return true;
    }
    return false;
}
} // namespace

bool LayerStack::canLay (juce::Graphics& g) const
{
    // The layers hold device pixels at one a unit, and blend as the drawing's own operations would
    // where the software renderer lays them. A context gives no word of its transform beyond its
    // scale, nor of its clip's shape: a component the editor paints stands on whole pixels under a
    // clip of rectangles at that scale.
    auto& context = g.getInternalContext();
    return dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr && context.getPhysicalPixelScaleFactor() == 1.0f;
}

void LayerStack::build (juce::Rectangle<int> size, const Drawing& draw)
{
    ++drawings;
    layers.clear();
    layerCount = 0;
    kept = false;
    if (size.isEmpty())
        return;
    juce::Image scratch (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    std::vector<Layer> full;
    NotingContext context (note, size);
    context.drawInto (scratch, full);
    {
        juce::Graphics noted (context);
        draw (noted);
    }
    // Whatever an operation drew outside the area it was looked for in would stay in the scratch:
    // such a drawing is not kept.
    if (! context.isKeepable() || holdsAnything (scratch))
        return;
    for (const auto& layer : full)
        cutIntoPieces (layer.image, layers);
    layerCount = (int) full.size();
    kept = true;
}

void LayerStack::paint (juce::Graphics& g, juce::Rectangle<int> area, const Drawing& draw)
{
    const auto size = area.withZeroOrigin();
    if (! canLay (g))
        return draw (g);
    {
        NotingContext context (scratchNote, size);
        juce::Graphics noted (context);
        draw (noted);
    }
    // A drawing the layers cannot keep is drawn straight until it notes something else.
    if (scratchNote != note)
        build (size, draw);
    // Laid from what the drawing notes, the layers may no longer be those of the owner's key.
    keyed = false;
    if (! kept)
        return draw (g);
    lay (g);
}

void LayerStack::paint (juce::Graphics& g, juce::Rectangle<int> area, const CachedLayer::Key& ownerKey, const Drawing& draw)
{
    const auto size = area.withZeroOrigin();
    if (! canLay (g))
        return draw (g);
    // Compared in place and copied only when it changes: a pane laid at every frame allocates nothing.
    if (! keyed || ownerKey != key || size != keyedSize)
    {
        key = ownerKey;
        keyedSize = size;
        keyed = true;
        build (size, draw);
    }
    if (! kept)
        return draw (g);
    lay (g);
}

void LayerStack::lay (juce::Graphics& g) const
{
    // The layers hold their own opacity.
    const juce::Graphics::ScopedSaveState save (g);
    g.setOpacity (1.0f);
    // Most pieces lie outside the few rectangles a frame repaints.
    const auto clipBounds = g.getClipBounds();
    for (const auto& layer : layers)
        if (clipReaches (g, clipBounds, { layer.origin.x, layer.origin.y, layer.image.getWidth(), layer.image.getHeight() }))
            g.drawImageAt (layer.image, layer.origin.x, layer.origin.y);
}
} // namespace OMBRIX::UI
