#include "ui/rendering/SoftwareRendererAccess.h"

namespace OMBRIX::UI
{
namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;
using ClipRegions = juce::RenderingHelpers::ClipRegions<RendererState>;

/** The renderer keeps its current state to itself; a member pointer named through a derived class
    reaches it without touching the renderer's layout. */
struct RendererAccess : Renderer
{
    static RendererState& currentState (Renderer& renderer) noexcept { return *(renderer.*(&RendererAccess::stack)); }
};
} // namespace

RendererState* softwareRendererStateOf (juce::Graphics& g) noexcept
{
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    return renderer == nullptr ? nullptr : &RendererAccess::currentState (*renderer);
}

bool buildClippedEdgeTable (const RendererState& state, const juce::Path& path, std::optional<juce::EdgeTable>& table)
{
    table.reset();
    if (state.clip == nullptr || path.isEmpty())
        return true;
    const auto transform = state.transform.getTransformWith ({});
    const auto clipBounds = state.clip->getClipBounds();
    const auto pathBounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer();
    if (! pathBounds.intersects (clipBounds))
        return true;

    // The renderer builds the table over the whole clip, but only the clip's edges that the path
    // crosses change its crossings: over the clip's part around the path (a pixel's margin for the
    // rounding of the flattened curve) every row and crossing comes out the same, for less work.
    table.emplace (clipBounds.getIntersection (pathBounds.expanded (1)), path, transform);
    if (auto* list = dynamic_cast<const ClipRegions::RectangleListRegion*> (state.clip.get()))
    {
        juce::RectangleList<int> outside (table->getMaximumBounds());
        if (outside.subtract (list->clip))
            for (const auto& r : outside)
                table->excludeRectangle (r);
    }
    else if (auto* shape = dynamic_cast<const ClipRegions::EdgeTableRegion*> (state.clip.get()))
    {
        table->clipToEdgeTable (shape->edgeTable);
    }
    else
    {
        table.reset();
        return false;
    }
    if (table->isEmpty())
        table.reset();
    return true;
}

void narrowClipAround (juce::Graphics& g, juce::Rectangle<float> area)
{
    auto* state = softwareRendererStateOf (g);
    if (state == nullptr || state->clip == nullptr)
        return;
    const auto device = area.transformedBy (state->transform.getTransform()).getSmallestIntegerContainer().expanded (1);
    state->cloneClipIfMultiplyReferenced();
    state->clip = state->clip->clipToRectangle (device);
}

bool translatedRectangleClip (const RendererState& state, juce::Point<int> origin, juce::Point<int>& deviceOrigin, juce::Rectangle<int>& clip)
{
    if (! state.transform.isOnlyTranslated)
        return false;
    deviceOrigin = origin + state.transform.offset;
    clip = {};
    if (state.clip == nullptr)
        return true;
    auto* list = dynamic_cast<const ClipRegions::RectangleListRegion*> (state.clip.get());
    if (list == nullptr || list->clip.getNumRectangles() > 1)
        return false;
    clip = list->clip.getBounds();
    return true;
}

const juce::RectangleList<int>* deviceClipRectangles (const RendererState& state) noexcept
{
    static const juce::RectangleList<int> nothing;
    if (! state.transform.isOnlyTranslated)
        return nullptr;
    if (state.clip == nullptr)
        return &nothing;
    auto* list = dynamic_cast<const ClipRegions::RectangleListRegion*> (state.clip.get());
    return list != nullptr ? &list->clip : nullptr;
}
} // namespace OMBRIX::UI
