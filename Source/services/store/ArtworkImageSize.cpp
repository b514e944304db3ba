/*
 * Reads a PNG's or JPEG's declared size by walking its leading bytes, and decodes pixels only
 * after that size passes. readArtworkImageHeader() picks the format by signature and hands a JPEG
 * to readJpeg(), which steps through segments to the first frame header. decodeArtworkImage()
 * relies on that result both for the limit and for choosing the decoder.
 */
#include "services/store/ArtworkImageSize.h"

namespace ombrix::store
{
namespace
{
int bigEndian16 (const juce::uint8* p) { return (p[0] << 8) | p[1]; }

// Widened to 64 bits before shifting, so a top byte of 0x80 or more stays positive: FF FF FF FF
// gives 4294967295.
juce::int64 bigEndian32 (const juce::uint8* p)
{
    return ((juce::int64) p[0] << 24) | ((juce::int64) p[1] << 16) | ((juce::int64) p[2] << 8) | (juce::int64) p[3];
}

bool isStartOfFrame (juce::uint8 marker)
{
    // C0..CF except the table and arithmetic-coding markers C4, C8 and CC.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ArtworkImageHeader> readJpeg (const juce::uint8* p, size_t size)
{
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (p[at] != 0xFF)
            return std::nullopt;
        const auto marker = p[at + 1];
        if (marker == 0xFF) // fill byte
        {
            // One byte only, so in FF FF E0 the second FF becomes the prefix of marker E0.
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            // These markers stand alone, with no length field after them.
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image, or entropy-coded data before any frame
            return std::nullopt;
        const auto length = (size_t) bigEndian16 (p + at + 2);
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame (marker))
        {
            // Height sits at offset 5 and width at 7, so nine bytes must be present.
            if (at + 9 > size || length < 7)
                return std::nullopt;
            return ArtworkImageHeader { ArtworkImageFormat::jpeg, bigEndian16 (p + at + 7), bigEndian16 (p + at + 5) };
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on 18.
        at += 2 + length;
    }
    return std::nullopt;
}
} // namespace

std::optional<ArtworkImageHeader> readArtworkImageHeader (const void* data, size_t size)
{
    const auto* p = static_cast<const juce::uint8*> (data);
    if (p == nullptr)
        return std::nullopt;
    static constexpr juce::uint8 pngSignature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    if (size >= 24 && std::memcmp (p, pngSignature, sizeof (pngSignature)) == 0)
    {
        if (std::memcmp (p + 12, "IHDR", 4) != 0)
            return std::nullopt;
        const auto width = bigEndian32 (p + 16), height = bigEndian32 (p + 20);
        if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
            return std::nullopt;
        return ArtworkImageHeader { ArtworkImageFormat::png, (int) width, (int) height };
    }
    if (size >= 4 && p[0] == 0xFF && p[1] == 0xD8)
        return readJpeg (p, size);
    return std::nullopt;
}

juce::Image decodeArtworkImage (const juce::MemoryBlock& bytes)
{
    const auto header = readArtworkImageHeader (bytes.getData(), bytes.getSize());
    // The product is taken in 64 bits, as 65536 x 65536 would overflow an int.
    if (! header.has_value() || header->width < 1 || header->height < 1
        || (juce::int64) header->width * header->height > kMaxArtworkPixels)
        return {};
    juce::MemoryInputStream in (bytes, false);
    if (header->format == ArtworkImageFormat::png)
        return juce::PNGImageFormat().decodeImage (in);
    return juce::JPEGImageFormat().decodeImage (in);
}
} // namespace ombrix::store
