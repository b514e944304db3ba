/*
    How one slice of the atlas stack is painted: its tinted body with a
    diagonal gradient laid over the body's own bounds, and up to four strokes
    of its curve that make it glow when it is near or lit; the sculpted ribs
    across an estimated slice; and the plain material of the lower
    presentation levels, whose gradient is laid over the body the same way.
*/
#pragma once

#include "ui/atlas/AtlasPassContext.h"

namespace ombrix::ui
{
struct AtlasSliceStyle
{
    float focusDistance = 0.0f; ///< frames from the active frame, or 4 x |position - 0.5| in the front-lite stack
    float gain = 1.0f;
    float strokeScale = 1.0f;
    float nearnessSpan = 0.0f;
    float light = 0.0f;
    float meanNearness = 0.0f;
    bool frontReadable = true;
    bool isometric = false;
    bool denseBacking = false;
    bool showcase = false;
    bool crisp = false;
    int structureClass = 1;
    int keptSlice = -1; ///< the slice's index where the context keeps its outlines from paint to paint; -1 keeps none
};

/** The area a slice's gradients span: its body's bounds, or its curve's when the body is flat. */
juce::Rectangle<float> atlasSliceArea (const FrameSlice& slice);

/** The body, its gradient and the curve strokes of slice. */
void paintAtlasSlice (juce::Graphics& g, const FrameSlice& slice, const AtlasSliceStyle& style, const AtlasPassContext& context);

/** Short strokes across an estimated slice where its curve bends or climbs. */
void paintAtlasSliceRibs (juce::Graphics& g, const FrameSlice& slice, const AtlasSliceStyle& style,
                          const AtlasPassContext& context);

/** A mitered, butt-ended stroke of the slice's body (role 0) or curve (roles 1 to 4), as strokeAtlasPath
    draws it, its outline kept under the slice and role. */
void strokeAtlasSlicePath (juce::Graphics& g, const juce::Path& path, int keptSlice, int role, juce::Colour colour, float width,
                           const AtlasPassContext& context);

/** The plain body gradient of the lower levels from start to end with stops at two positions, over area. */
juce::ColourGradient atlasPlainBodyGradient (juce::Rectangle<float> area, juce::Colour start, juce::Colour end,
                                             float stop1, juce::Colour colour1, float stop2, juce::Colour colour2);
} // namespace ombrix::ui
