#include "ui/modulation/CableUnderlay.h"

#include "ui/rendering/SoftwareRendererAccess.h"

#include <cstring>

namespace OMBRIX::UI
{
namespace
{
/** Copies the pixels of `from` in `source` to `to` in `target`, as they are (same pixel format). */
void copyArea (juce::Image source, juce::Rectangle<int> from, juce::Image target, juce::Point<int> to)
{
    const juce::Image::BitmapData in (source, from.getX(), from.getY(), from.getWidth(), from.getHeight(),
                                      juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (target, to.x, to.y, from.getWidth(), from.getHeight(), juce::Image::BitmapData::writeOnly);
    const auto bytes = (size_t) (from.getWidth() * in.pixelStride);
    for (int y = 0; y < from.getHeight(); ++y)
        std::memcpy (out.getLinePointer (y), in.getLinePointer (y), bytes);
}
} // namespace

/** On the parent: sees every repaint through it, its own and its children's. */
class CableUnderlay::ParentWatch : public juce::CachedComponentImage
{
public:
    explicit ParentWatch (std::shared_ptr<CableUnderlay> u) : underlay (std::move (u)) {}

    void paint (juce::Graphics& g) override
    {
        if (auto* p = underlay->parent.getComponent())
            p->paintEntireComponent (g, false);
    }
    bool invalidateAll() override
    {
        underlay->dropAll();
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        underlay->drop (area);
        return true;
    }
    void releaseResources() override { underlay->dropAll(); }

private:
    std::shared_ptr<CableUnderlay> underlay;
};

/** On the content: paints it, laying back what is kept. Its repaints reach the parent's watch. */
class CableUnderlay::ContentImage : public juce::CachedComponentImage
{
public:
    explicit ContentImage (std::shared_ptr<CableUnderlay> u) : underlay (std::move (u)) {}

    void paint (juce::Graphics& g) override { underlay->paintContent (g); }
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override
    {
        underlay->dropAll();
        underlay->pixels = {};
    }

private:
    std::shared_ptr<CableUnderlay> underlay;
};

//==============================================================================
CableUnderlay::CableUnderlay (juce::Component& p, juce::Component& c) : parent (&p), content (&c) {}

std::shared_ptr<CableUnderlay> CableUnderlay::install (juce::Component& parent, juce::Component& content)
{
    jassert (content.getParentComponent() == &parent);
    std::shared_ptr<CableUnderlay> underlay (new CableUnderlay (parent, content));
    auto* watch = new ParentWatch (underlay);
    underlay->watch = watch;
    parent.setCachedComponentImage (watch);
    content.setCachedComponentImage (new ContentImage (underlay));
    return underlay;
}

void CableUnderlay::repaintForCables (juce::Component& target, const juce::RectangleList<int>& areas,
                                      const juce::RectangleList<int>& cables)
{
    wanted.clear();
    if (auto* c = content.getComponent())
    {
        for (const auto& r : cables)
            wanted.add (c->getLocalArea (&target, r.toFloat()).getSmallestIntegerContainer());
        wanted.clipTo (c->getLocalBounds());
    }
    valid.clipTo (wanted);
    if (wanted.isEmpty())
        pixels = {};

    // What lies beneath the cables stays as it is: these repaints keep the kept pixels.
    const juce::ScopedValueSetter<bool> cablesOnly (cablesRepainting, true);
    for (const auto& r : areas)
        target.repaint (r);
}

void CableUnderlay::drop (juce::Rectangle<int> areaInParent)
{
    if (cablesRepainting || (valid.isEmpty() && ! painting))
        return;
    auto* c = content.getComponent();
    auto* p = parent.getComponent();
    if (c == nullptr || p == nullptr)
    {
        valid.clear();
        return;
    }
    const auto area = c->getLocalArea (p, areaInParent.toFloat()).getSmallestIntegerContainer();
    valid.subtract (area);
    if (painting)
        dropped.add (area);
}

void CableUnderlay::dropAll()
{
    if (cablesRepainting)
        return;
    valid.clear();
    if (painting)
        if (auto* c = content.getComponent())
            dropped.add (c->getLocalBounds());
}

void CableUnderlay::paintUnkept (juce::Graphics& g)
{
    const juce::ScopedValueSetter<bool> inPaint (painting, true);
    content->paintEntireComponent (g, false);
}

void CableUnderlay::paintContent (juce::Graphics& g)
{
    if (content == nullptr)
        return;

    // Whoever replaced the parent's watch took away what tells of repaints beneath the cables.
    const auto watched = parent != nullptr && parent->getCachedComponentImage() == watch;
    auto* state = softwareRendererStateOf (g);
    const auto* rectangles = state != nullptr ? deviceClipRectangles (*state) : nullptr;
    if (! watched || wanted.isEmpty() || rectangles == nullptr)
    {
        valid.clear();
        content->paintEntireComponent (g, false);
        return;
    }

    const auto target = state->image; // the state itself goes with the next restore
    const auto offset = state->transform.offset;
    auto clip = *rectangles;
    const auto bounds = content->getLocalBounds();
    if (pixels.isNull() || pixels.getFormat() != target.getFormat() || pixels.getBounds() != bounds)
    {
        pixels = juce::Image (target.getFormat(), juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), false);
        valid.clear();
    }

    clip.clipTo (target.getBounds());
    clip.offsetAll (-offset);
    clip.clipTo (bounds);
    auto laid = clip;
    laid.clipTo (valid);
    auto fresh = clip;
    fresh.subtract (valid);

    for (const auto& r : laid)
        copyArea (pixels, r, target, r.getPosition() + offset);
    if (fresh.isEmpty())
        return;

    dropped.clear();
    if (laid.isEmpty())
        paintUnkept (g);
    else
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (fresh);
        paintUnkept (g);
    }

    // Kept as painted, the parent's pixels beneath and all: what the cables are drawn over.
    fresh.clipTo (wanted);
    for (const auto& r : fresh)
        copyArea (target, r + offset, pixels, r.getPosition());
    valid.add (fresh);
    valid.subtract (dropped);
}
} // namespace OMBRIX::UI
