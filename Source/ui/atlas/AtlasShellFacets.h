/*
    The atlas's shell: a translucent skin of triangles stretched between
    neighbouring frame slices, shown only when a showcase asks for it. The
    builder tessellates with strides that keep the count small (coarser in
    low cadence, only around the active frame in a restrained showcase),
    colours and lights each facet from the table's per-frame measures and
    sorts them far to near; the painter only fills and strokes them.
*/
#pragma once

#include "ui/atlas/AtlasPassContext.h"

namespace ombrix::ui
{
struct ShellFacet
{
    juce::Path triangle;
    float nearness = 0.0f; ///< mean nearness of the corners
    float edgeStrength = 0.0f;
    bool highlight = false; ///< catches the specular highlight
    juce::Colour fillColour, edgeColour;
};

/** What the shell depends on besides the pass context. */
struct AtlasShellInputs
{
    const OMBRIX::Processor::WavetablePreview* display = nullptr; ///< the display grid the slices were built from
    int hostKind = 0;
    bool lowCadence = false;
};

/** facets becomes the shell over the context's slices, far to near; empty unless a showcase draws a shell. */
void buildShellFacets (const AtlasPassContext& context, const AtlasShellInputs& inputs, std::vector<ShellFacet>& facets);

/** Fills and strokes facets in order, with a thin ink stroke over the highlights. */
void paintShellFacets (juce::Graphics& g, const std::vector<ShellFacet>& facets, const AtlasPassContext& context);
} // namespace ombrix::ui
