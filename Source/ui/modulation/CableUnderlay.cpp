#include "ui/modulation/CableUnderlay.h"

#include <cmath>

namespace OMBRIX::UI
{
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
    if (cablesRepainting || (wanted.isEmpty() && ! painting))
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
    changed.add (area.getIntersection (wanted.getBounds()));
    if (painting)
        dropped.add (area);
}

void CableUnderlay::dropAll()
{
    if (cablesRepainting)
        return;
    valid.clear();
    if (auto* c = content.getComponent())
    {
        changed = wanted;
        if (painting)
            dropped.add (c->getLocalBounds());
    }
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
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! watched || wanted.isEmpty() || std::abs (scale - 1.0f) > 1.0e-4f)
    {
        valid.clear();
        content->paintEntireComponent (g, false);
        return;
    }

    const auto bounds = content->getLocalBounds();
    if (pixels.isNull() || pixels.getBounds() != bounds)
    {
        pixels = juce::Image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
        valid.clear();
    }

    const auto clipBounds = g.getClipBounds();
    auto beneath = wanted;
    beneath.clipTo (clipBounds);
    auto fresh = beneath;
    fresh.subtract (valid);
    // What changed since the last paint is painted as always, and kept once it has stood still for
    // a paint: beneath a view that moves on every tick, keeping it would cost a paint for nothing.
    auto unsettled = fresh;
    unsettled.clipTo (changed);
    fresh.subtract (unsettled);
    changed.subtract (unsettled);
    if (! fresh.isEmpty())
    {
        // Painted across the content's whole width: a shape's edge table spans the clip's bounds,
        // and its pixels at their left and right edges differ by a level from a paint that reaches
        // further, as the screen's does.
        juce::RectangleList<int> rows;
        for (const auto& r : fresh)
            rows.add (r.withX (bounds.getX()).withWidth (bounds.getWidth()));
        dropped.clear();
        {
            juce::Graphics layer (pixels);
            layer.reduceClipRegion (rows);
            auto& context = layer.getInternalContext();
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
            paintUnkept (layer);
        }
        rows.clipTo (wanted);
        rows.subtract (changed);
        valid.add (rows);
        valid.subtract (dropped);
    }

    // Laid a piece at a time: the renderer lays an image through the region of its whole area under
    // the clip, which for the content's size and a clip of many small rectangles costs more than
    // the pixels laid.
    auto laid = beneath;
    laid.subtract (unsettled);
    for (const auto& r : laid)
        g.drawImageAt (pixels.getClippedImage (r), r.getX(), r.getY());

    juce::RectangleList<int> rest (clipBounds);
    rest.subtract (laid);
    if (! rest.isEmpty())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (rest);
        paintUnkept (g);
    }
}
} // namespace OMBRIX::UI
