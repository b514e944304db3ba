/*
    DrawingContexts: the clips, origins and transforms under which the
    tests of our own fillers hold them to the renderer's pixels: the whole
    image, a rectangle, a list of rectangles, a shape, a moved origin (alone
    and under a clip), a scale, and a clip with nothing left in it.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace OMBRIX::Testing
{
struct DrawingContext
{
    const char* name;
    std::function<void (juce::Graphics&)> prepare;
};

/** A clip of four rectangles that abut in some rows and leave gaps in others (for pictures of 96 x 64 or more). */
inline void reduceToRectanglesWithHoles (juce::Graphics& g)
{
    juce::RectangleList<int> list;
    list.add ({ 0, 0, 20, 30 });
    list.add ({ 20, 10, 9, 30 }); // abuts the first in some rows
    list.add ({ 35, 5, 30, 12 }); // a gap in the same rows
    list.add ({ 40, 30, 50, 40 });
    g.reduceClipRegion (list);
}

/** Contexts for a picture of about 180 x 130 pixels. */
inline std::vector<DrawingContext> drawingContexts()
{
    return {
        { "whole image", [] (juce::Graphics&) {} },
        { "rectangle clip", [] (juce::Graphics& g)
          { g.reduceClipRegion (31, 22, 90, 61); } },
        { "clip of several rectangles", [] (juce::Graphics& g)
          {
              g.excludeClipRegion ({ 60, 40, 40, 25 });
              g.excludeClipRegion ({ 0, 0, 173, 9 });
          } },
        { "clip of a shape", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addStar ({ 86.0f, 60.0f }, 7, 20.0f, 58.0f, 0.3f);
              g.reduceClipRegion (p);
          } },
        { "moved origin", [] (juce::Graphics& g)
          { g.setOrigin ({ 7, -5 }); } },
        { "moved origin under a clip", [] (juce::Graphics& g)
          {
              g.reduceClipRegion (5, 4, 160, 110);
              g.setOrigin ({ 7, -5 });
          } },
        { "scaled", [] (juce::Graphics& g)
          { g.addTransform (juce::AffineTransform::scale (1.25f).translated (-9.5f, 3.25f)); } },
        { "no clip left", [] (juce::Graphics& g)
          { g.reduceClipRegion (500, 500, 10, 10); } },
    };
}
} // namespace OMBRIX::Testing
