/*
    The size a PNG or JPEG image declares, read from its header before it is
    decoded. A downloaded image is small on the wire but may declare a huge
    canvas (a few megabytes of compressed zeros can unpack to gigabytes of
    pixels), so the size is checked first and such an image is never
    decoded.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace ombrix::store
{
enum class ArtworkImageFormat
{
    png,
    jpeg
};

struct ArtworkImageHeader
{
    ArtworkImageFormat format = ArtworkImageFormat::png;
    int width = 0, height = 0;
};

/** The largest canvas an artwork image may declare, in pixels. */
inline constexpr juce::int64 kMaxArtworkPixels = 4096 * 4096;

/** The format and size of a PNG (from its IHDR chunk) or a baseline or progressive JPEG (from its first
    start-of-frame segment); none for other bytes or a header cut short. */
std::optional<ArtworkImageHeader> readArtworkImageHeader (const void* data, size_t size);

/** Decodes the image when its header names a PNG or JPEG of at least 1x1 and at most kMaxArtworkPixels; an
    invalid image otherwise. Safe on any thread. */
juce::Image decodeArtworkImage (const juce::MemoryBlock& bytes);
} // namespace ombrix::store
