/*
    ImageDifference: how far two drawings lie apart, channel by channel, for
    the tests that prove a cached drawing gives the pixels a direct one
    gives.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::Testing
{
struct ImageDifference
{
    bool sameSize = true;
    int largest = 0;                   ///< the largest difference of one channel (0..255)
    int differing = 0;                 ///< pixels that differ in any channel
    int beyondTwoLevels = 0;           ///< pixels that differ by more than two levels in a channel
    juce::Point<int> first { -1, -1 }; ///< the first differing pixel

    /** One line for a test log. */
    juce::String describe() const;
};

/** Compares two images pixel by pixel (ARGB, unpremultiplied as getPixelAt gives them). */
ImageDifference compareImages (const juce::Image& a, const juce::Image& b);

/** An opaque picture of a random colour at every pixel, for a translucent drawing laid over it to
    blend every level. */
juce::Image noisyPicture (juce::Image::PixelFormat format, int width, int height, juce::int64 seed);
} // namespace OMBRIX::Testing
