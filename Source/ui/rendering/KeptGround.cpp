#include "ui/rendering/KeptGround.h"

namespace OMBRIX::UI
{
KeptGround::KeptGround (juce::Component& c) : owner (c)
{
    owner.addComponentListener (this);
}

KeptGround::~KeptGround()
{
    owner.removeComponentListener (this);
}

void KeptGround::followPlace()
{
    auto steady = false;
    const auto found = findPlace (steady);
    owner.setOpaque (keeps && found && steady);
}

bool KeptGround::findPlace (bool& steady)
{
    chain.clear();
    place.clear();
    steady = true;
    const auto add = [this] (juce::int64 v)
    { place.push_back (v); };
    const auto addArea = [&add] (juce::Rectangle<int> r)
    {
        add (r.getX());
        add (r.getY());
        add (r.getWidth());
        add (r.getHeight());
    };
    // The owner's bounds, in the coordinates of the component whose children are looked at.
    auto area = owner.getBounds();
    addArea (area);
    for (auto* c = &owner;;)
    {
        auto* parent = c->getParentComponent();
        // A turned or faded component is not drawn over what lies beneath pixel for pixel.
        if (parent == nullptr || c->isTransformed() || c->getAlpha() < 1.0f || c->getComponentEffect() != nullptr)
            return false;
        chain.push_back (c);
        add ((juce::int64) (juce::pointer_sized_int) parent);
        addArea (c->getBounds());
        for (auto* behind : parent->getChildren())
        {
            if (behind == c)
                break;
            if (! behind->isVisible() || ! behind->getBounds().intersects (area))
                continue;
            // A group's frame changes only with the looks; any other view behind may move at any time.
            if (dynamic_cast<juce::GroupComponent*> (behind) == nullptr)
                steady = false;
            add ((juce::int64) (juce::pointer_sized_int) behind);
            addArea (behind->getBounds());
        }
        if (parent->isOpaque())
        {
            chain.push_back (parent);
            add (parent->getWidth());
            add (parent->getHeight());
            return true;
        }
        area += parent->getPosition();
        c = parent;
    }
}

void KeptGround::paintBeneath (juce::Graphics& g) const
{
    // From the opaque ancestor down: each paints itself, then the views behind the next of the chain,
    // as the window paints them.
    const juce::Graphics::ScopedSaveState whole (g);
    auto offset = juce::Point<int>();
    for (size_t i = 1; i < chain.size(); ++i)
        offset += chain[i - 1]->getPosition();
    g.setOrigin (-offset);
    for (auto i = chain.size() - 1; i > 0; --i)
    {
        auto* level = chain[i];
        auto* next = chain[i - 1];
        {
            const juce::Graphics::ScopedSaveState own (g);
            level->paint (g);
        }
        for (auto* behind : level->getChildren())
        {
            if (behind == next)
                break;
            if (! behind->isVisible() || ! g.clipRegionIntersects (behind->getBounds()))
                continue;
            const juce::Graphics::ScopedSaveState child (g);
            g.setOrigin (behind->getPosition());
            g.reduceClipRegion (behind->getLocalBounds());
            if (auto* cached = behind->getCachedComponentImage())
                cached->paint (g);
            else
                behind->paintEntireComponent (g, false);
        }
        g.setOrigin (next->getPosition());
        g.reduceClipRegion (next->getLocalBounds());
    }
}

const juce::Image& KeptGround::take (juce::Graphics& g)
{
    static const juce::Image none;
    // Opaque at this paint, the owner was painted over nothing: what lies beneath is its to lay.
    const auto wasOpaque = owner.isOpaque();
    auto steady = false;
    const auto found = findPlace (steady);
    const auto keep = keeps && found && steady;
    // Set or cleared, the flag repaints the owner: the next paint is the window's as the flag says.
    owner.setOpaque (keep);
    if (! found || ! wasOpaque)
        return none;
    if (! keep || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        paintBeneath (g);
        return none;
    }
    if (place != placeKey || image.getBounds() != owner.getLocalBounds())
    {
        placeKey = place;
        image = juce::Image (juce::Image::RGB, juce::jmax (1, owner.getWidth()), juce::jmax (1, owner.getHeight()), true);
        juce::Graphics into (image);
        paintBeneath (into);
        ++takings;
    }
    return image;
}

void KeptGround::lay (juce::Graphics& g)
{
    if (const auto& kept = take (g); kept.isValid())
    {
        // The image is opaque: laid, its pixels are copied.
        const juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (1.0f);
        g.drawImageAt (kept, 0, 0);
    }
}
} // namespace OMBRIX::UI
