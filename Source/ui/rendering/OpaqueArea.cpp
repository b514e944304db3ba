#include "ui/rendering/OpaqueArea.h"

#include <vector>

namespace OMBRIX::UI
{
namespace
{
/** The fewest pixels across and rows down a rectangle holds: each is a lay of its own, and a lay
    costs a clip of its own, about as dear as blending a hundred-odd pixels. */
constexpr int kNarrowest = 24, kFewestRows = 4;
/** The pixels a row may fall short of a rectangle's run at each end and still stack onto it, the
    rectangle trimmed to that row: a rounded corner's rows step in by a pixel or two each. */
constexpr int kTrimmedEnd = 4;

struct Run
{
    int x = 0, right = 0;
};

void findOpaqueRuns (const juce::PixelARGB* row, int from, int to, std::vector<Run>& runs)
{
    runs.clear();
    for (int x = from; x < to;)
    {
        while (x < to && row[x].getAlpha() != 255)
            ++x;
        const auto start = x;
        while (x < to && row[x].getAlpha() == 255)
            ++x;
        if (x - start >= kNarrowest)
            runs.push_back ({ start, x });
    }
}

/** A rectangle being stacked: its run so far and the first row it holds. */
struct Stack
{
    Run run;
    int top = 0;
};
} // namespace

juce::RectangleList<int> opaqueArea (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    juce::RectangleList<int> opaque;
    if (area.isEmpty() || image.getFormat() != juce::Image::ARGB)
        return opaque;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::vector<Stack> stacks, carried;
    std::vector<Run> runs;
    std::vector<bool> taken;
    const auto close = [&] (const Stack& stack, int bottom)
    {
        if (bottom - stack.top >= kFewestRows && stack.run.right - stack.run.x >= kNarrowest)
            opaque.addWithoutMerging ({ stack.run.x, stack.top, stack.run.right - stack.run.x, bottom - stack.top });
    };
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        findOpaqueRuns (reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y)), area.getX(), area.getRight(), runs);
        taken.assign (runs.size(), false);
        carried.clear();
        for (const auto& stack : stacks)
        {
            // Runs of a row lie apart, and a stack's run within one run of the row before: one run at
            // most can carry it on.
            auto carriedOn = false;
            for (size_t i = 0; i < runs.size() && ! carriedOn; ++i)
            {
                const auto& run = runs[i];
                if (taken[i] || run.x > stack.run.x + kTrimmedEnd || run.right < stack.run.right - kTrimmedEnd)
                    continue;
                const Run trimmed { juce::jmax (run.x, stack.run.x), juce::jmin (run.right, stack.run.right) };
                if (trimmed.right - trimmed.x < kNarrowest)
                    continue;
                taken[i] = true;
                carriedOn = true;
                carried.push_back ({ trimmed, stack.top });
            }
            if (! carriedOn)
                close (stack, y);
        }
        for (size_t i = 0; i < runs.size(); ++i)
            if (! taken[i])
                carried.push_back ({ runs[i], y });
        std::swap (stacks, carried);
    }
    for (const auto& stack : stacks)
        close (stack, area.getBottom());
    return opaque;
}
} // namespace OMBRIX::UI
