/*
 * Compares two images pixel by pixel and sums up the result in counts, the largest channel
 * difference and the first place that differs, which describe() turns into a line of text. The
 * noise generator supplies repeatable backgrounds for such comparisons.
 */
#include "support/ImageDifference.h"

#include <cstdlib>

namespace OMBRIX::Testing
{
juce::String ImageDifference::describe() const
{
    if (! sameSize)
        return "the images differ in size";
    if (differing == 0)
        return "identical";
    return juce::String (differing) + " pixels differ, by at most " + juce::String (largest) + ", the first at ("
           + juce::String (first.x) + ", " + juce::String (first.y) + ")";
}

ImageDifference compareImages (const juce::Image& a, const juce::Image& b)
{
    ImageDifference d;
    // Different sizes end the comparison at once. Largest is set to 255 so that a test checking
    // only the tolerance fails as well, while differing stays 0.
    if (a.getBounds() != b.getBounds())
    {
        d.sameSize = false;
        d.largest = 255;
        return d;
    }
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int channels[] { std::abs ((int) p.getAlpha() - (int) q.getAlpha()), std::abs ((int) p.getRed() - (int) q.getRed()),
                                   std::abs ((int) p.getGreen() - (int) q.getGreen()), std::abs ((int) p.getBlue() - (int) q.getBlue()) };
            auto worst = 0;
            for (const auto c : channels)
                worst = juce::jmax (worst, c);
            if (worst == 0)
                continue;
            // True only for the first difference met, going row by row from the top left.
            if (d.differing++ == 0)
                d.first = { x, y };
            d.largest = juce::jmax (d.largest, worst);
            // Strictly more than two: a worst channel of 2 is not counted, one of 3 is.
            d.beyondTwoLevels += worst > 2 ? 1 : 0;
        }
    return d;
}

juce::Image noisyPicture (juce::Image::PixelFormat format, int width, int height, juce::int64 seed)
{
    // Left uncleared because the loops write every pixel. The same seed and size give the same
    // picture.
    juce::Image picture (format, width, height, false);
    juce::Random random (seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return picture;
}
} // namespace OMBRIX::Testing
