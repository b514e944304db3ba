#include "ui/visualisers/HalfTurnCopy.h"

namespace OMBRIX::UI
{
namespace
{
/** Pixels of `columns` in row y take those half a turn away. */
void copyRowHalfTurned (juce::Image::BitmapData& pixels, int y, juce::Range<int> columns)
{
    const auto* source = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (pixels.width - 1 - columns.getStart(), pixels.height - 1 - y));
    auto* dest = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (columns.getStart(), y));
    for (int x = columns.getStart(); x < columns.getEnd(); ++x)
        *dest++ = *source--;
}
} // namespace

int firstHalfTurnedRow (int height) noexcept
{
    return (height + 1) / 2;
}

void copyUpperHalfTurned (juce::Image& image, juce::Rectangle<int> area)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    const auto w = image.getWidth(), h = image.getHeight();
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty() || image.getFormat() != juce::Image::ARGB)
        return;
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto columns = area.getHorizontalRange();
    // The middle row of an odd height turns onto itself: its right half takes its left half.
    if (const auto middle = (h - 1) / 2; h % 2 != 0 && area.getVerticalRange().contains (middle))
        copyRowHalfTurned (pixels, middle, columns.getIntersectionWith ({ firstHalfTurnedRow (w), w }));
    for (int y = juce::jmax (area.getY(), firstHalfTurnedRow (h)); y < area.getBottom(); ++y)
        copyRowHalfTurned (pixels, y, columns);
}
} // namespace OMBRIX::UI
