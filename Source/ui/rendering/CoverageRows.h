/*
    CoverageRows: a single-channel coverage image laid at a whole-pixel
    position, iterated as the renderer iterates the edge table it makes of
    an image's alpha under a clip of one rectangle: each run of one level
    starts with a pixel at that level and goes on as a run at it. Fillers
    of the renderer's kind (and ours) take it in place of an edge table.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace OMBRIX::UI
{
class CoverageRows
{
public:
    /** The coverage whose top-left pixel lies at `origin` (device pixels), shown within `clip`. */
    CoverageRows (const juce::Image::BitmapData& coverage, juce::Point<int> origin, juce::Rectangle<int> clip) noexcept
        : mask (coverage), at (origin), area (clip.getIntersection ({ origin.x, origin.y, coverage.width, coverage.height }))
    {
    }

    template <typename Callback>
    void iterate (Callback& callback) const noexcept
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto* levels = mask.getLinePointer (y - at.y) - at.x;
            bool rowStarted = false;
            for (int x = area.getX(); x < area.getRight();)
            {
                // Most of a ring's coverage is empty: skip it eight pixels at a time.
                juce::uint64 word = 0;
                while (x + 8 <= area.getRight() && (std::memcpy (&word, levels + x, 8), word == 0))
                    x += 8;
                if (x >= area.getRight())
                    break;
                const int level = levels[x];
                auto end = x + 1;
                while (end < area.getRight() && levels[end] == level)
                    ++end;
                if (level > 0)
                {
                    if (! rowStarted)
                    {
                        callback.setEdgeTableYPos (y);
                        rowStarted = true;
                    }
                    if (level >= 255)
                        callback.handleEdgeTablePixelFull (x);
                    else
                        callback.handleEdgeTablePixel (x, level);
                    if (end - x > 1)
                        callback.handleEdgeTableLine (x + 1, end - x - 1, level);
                }
                x = end;
            }
        }
    }

private:
    const juce::Image::BitmapData& mask;
    const juce::Point<int> at;
    const juce::Rectangle<int> area;
};
} // namespace OMBRIX::UI
