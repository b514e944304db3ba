/*
 * Turns each row into runs of pixels that are not zero and keeps one band open while the following
 * rows give the same runs. A row that differs closes the band into rectangles and opens the next.
 */
#include "ui/rendering/DrawnArea.h"

#include <vector>

namespace OMBRIX::UI
{
namespace
{
/** Clear pixels between two runs of a row up to which the runs are laid as one: fewer, longer
    rectangles cost the clip less than the few clear pixels cost the lay. */
constexpr int kJoinedGap = 8;

// right is one past the last pixel, so right - x is the width.
struct Run
{
    int x = 0, right = 0;
    bool operator== (const Run& o) const noexcept { return x == o.x && right == o.right; }
};

void findRuns (const juce::PixelARGB* row, int from, int to, std::vector<Run>& runs)
{
    runs.clear();
    for (int x = from; x < to;)
    {
        while (x < to && row[x].getNativeARGB() == 0)
            ++x;
        if (x == to)
            break;
        const auto start = x;
        while (x < to && row[x].getNativeARGB() != 0)
            ++x;
        // After a run ending at 10, one starting at 18 is joined to it, while one starting at 19
        // stands alone.
        if (! runs.empty() && start - runs.back().right <= kJoinedGap)
            runs.back().right = x;
        else
            runs.push_back ({ start, x });
    }
}
} // namespace

juce::RectangleList<int> drawnArea (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    juce::RectangleList<int> drawn;
    if (area.isEmpty())
        return drawn;
    // Must come before the rows are read, as they are read as four-byte ARGB pixels.
    if (image.getFormat() != juce::Image::ARGB)
        return juce::RectangleList<int> (area);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::vector<Run> band, runs;
    int bandTop = area.getY();
    const auto closeBand = [&] (int bottom)
    {
        for (const auto& run : band)
            drawn.addWithoutMerging ({ run.x, bandTop, run.right - run.x, bottom - bandTop });
    };
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        findRuns (reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y)), area.getX(), area.getRight(), runs);
        if (runs == band)
            continue;
        // The old band is laid before the swap, while band and bandTop still describe it; an empty
        // band adds nothing.
        closeBand (y);
        std::swap (band, runs);
        bandTop = y;
    }
    // No differing row follows the last band, so it is closed here.
    closeBand (area.getBottom());
    return drawn;
}
} // namespace OMBRIX::UI
