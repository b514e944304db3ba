/*
    The atlas's kept stage: the rectangular stage, the density field and
    the plain stack drawn once into an opaque image of the stage's area and
    copied from it for as long as nothing they read has changed. While a
    note holds, the stack's colours and curves mostly stand still between
    frames, so a frame copies one image instead of filling and stroking
    every slice. The owner keys the image on everything the drawing reads
    (the looks of the stage and the stack, the geometry's revisions) and
    keeps it only where copying it gives the pixels of drawing straight: an
    opaque stage at whole pixels under a context of one pixel a unit, so
    that nothing under the view shows through the stage. The image is RGB,
    which the renderer copies rather than blends; the outer half of the
    stage's frame, the only drawing outside the stage, is drawn straight.
    Message thread only.
*/
#pragma once

#include "ui/atlas/AtlasStageBackdrop.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace ombrix::ui
{
class AtlasKeptStage
{
public:
    AtlasKeptStage() = default;

    /** Whether a stage of look over layout, drawn into g, may be kept: copying it gives the pixels of
        drawing it straight. */
    static bool canKeep (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look) noexcept;

    /** Lays the stage of look over layout into g, with what drawOnStage (a callable taking a Graphics
        clipped to the stage) draws over it, from the image kept for key; draws the image afresh when
        the key or the stage's area changed. Only for a stage that canKeep. */
    template <typename DrawOnStage>
    void lay (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look, std::uint64_t key, DrawOnStage&& drawOnStage)
    {
        const auto where = layout.bounds.toNearestInt();
        if (needsDrawing (where, key))
        {
            juce::Graphics k (image);
            k.setOrigin (-where.getPosition());
            drawAtlasRectStage (k, layout, look);
            k.reduceClipRegion (where);
            drawOnStage (k);
        }
        if (! image.isValid())
            return;
        g.drawImageAt (image, where.getX(), where.getY());
        juce::Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (where);
        drawAtlasRectStageFrame (g, layout, look);
    }

    /** Drops the image, for a view that hides. */
    void release() noexcept;

    /** Times the image was drawn since the last release. */
    int drawings() const noexcept { return drawn; }

private:
    bool needsDrawing (juce::Rectangle<int> area, std::uint64_t key);

    juce::Image image;
    juce::Rectangle<int> area;
    std::uint64_t key = 0;
    bool valid = false;
    int drawn = 0;

    JUCE_DECLARE_NON_COPYABLE (AtlasKeptStage)
};
} // namespace ombrix::ui
