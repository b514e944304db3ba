#include "engine/samples/SampleFileCompleteness.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace OMBRIX::Sampling
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// A FLAC frame or an Ogg page is below 64 KiB in the files readers write; the tail read covers either.
constexpr juce::int64 kTailBytes = 1 << 20;

Bytes tailOf (const juce::File& file, juce::int64 maxBytes)
{
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    const auto start = std::max<juce::int64> (0, in.getTotalLength() - maxBytes);
    Bytes tail ((size_t) (in.getTotalLength() - start));
    in.setPosition (start);
    return in.read (tail.data(), (int) tail.size()) == (int) tail.size() ? tail : Bytes();
}

std::uint8_t crc8 (const std::uint8_t* data, size_t size)
{
    std::uint8_t crc = 0;

    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];

        for (int bit = 0; bit < 8; ++bit)
            crc = (std::uint8_t) ((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
    }

    return crc;
}

std::uint16_t crc16Step (std::uint16_t crc, std::uint8_t byte) noexcept
{
    crc ^= (std::uint16_t) (byte << 8);

    for (int bit = 0; bit < 8; ++bit)
        crc = (std::uint16_t) ((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);

    return crc;
}

std::uint32_t oggCrc (const std::uint8_t* data, size_t size)
{
    std::uint32_t crc = 0;

    for (size_t i = 0; i < size; ++i)
    {
        // The checksum field itself counts as zeros.
        crc ^= (std::uint32_t) (i >= 22 && i < 26 ? 0 : data[i]) << 24;

        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }

    return crc;
}

/** Drops the ID3v1 and APEv2 tags that some taggers append to a file after its audio: they do not
    belong to the stream, and the file is whole without them. */
void dropAppendedTags (Bytes& tail)
{
    const auto endsWith = [&tail] (size_t from, const char* text, size_t size)
    { return tail.size() >= from && std::memcmp (tail.data() + tail.size() - from, text, size) == 0; };

    if (endsWith (128, "TAG", 3))
        tail.resize (tail.size() - 128);

    if (endsWith (32, "APETAGEX", 8))
    {
        const auto* footer = tail.data() + tail.size() - 32;
        const auto size = (size_t) juce::ByteOrder::littleEndianInt (footer + 12);
        const auto withHeader = (juce::ByteOrder::littleEndianInt (footer + 20) & 0x80000000u) != 0;
        const auto total = size + (withHeader ? 32u : 0u);
        tail.resize (total <= tail.size() ? tail.size() - total : 0);
    }
}

/** The frame header at `at`, when its fields and CRC hold: the first sample of the frame and its block
    size. `fixedBlock` is the stream information's block size, by which fixed-size frames are numbered. */
bool readFlacFrameHeader (const Bytes& d, size_t at, std::int64_t fixedBlock, std::int64_t& first, std::int64_t& block)
{
    const auto left = d.size() - at;
    const auto* h = d.data() + at;

    if (left < 6 || h[0] != 0xff || (h[1] & 0xfe) != 0xf8 || (h[2] >> 4) == 0 || (h[2] & 0x0f) == 0x0f
        || (h[3] >> 4) > 10 || (h[3] & 1) != 0)
        return false;

    // The frame or sample number, coded as in UTF-8 with up to seven bytes.
    size_t n = 4;
    std::int64_t number = h[n];
    int more = 0;

    if ((h[n] & 0x80) != 0)
    {
        while (more < 7 && (h[n] & (0x40 >> more)) != 0)
            ++more;

        if (more == 0 || more > 6)
            return false;

        number = h[n] & (0x3f >> more);
    }

    for (int i = 0; i < more; ++i)
    {
        if (++n >= left || (h[n] & 0xc0) != 0x80)
            return false;

        number = (number << 6) | (h[n] & 0x3f);
    }

    ++n;
    const auto sizeCode = h[2] >> 4, rateCode = h[2] & 0x0f;
    const auto sizeBytes = sizeCode == 6 ? 1u : sizeCode == 7 ? 2u
                                                              : 0u;
    const auto rateBytes = rateCode == 12 ? 1u : rateCode == 13 || rateCode == 14 ? 2u
                                                                                  : 0u;

    if (n + sizeBytes + rateBytes >= left)
        return false;

    std::int64_t coded = 0;

    for (size_t i = 0; i < sizeBytes; ++i)
        coded = (coded << 8) | h[n + i];

    n += sizeBytes + rateBytes;

    if (crc8 (h, n) != h[n])
        return false;

    block = sizeCode == 1 ? 192 : sizeCode <= 5 ? 576 << (sizeCode - 2)
                              : sizeCode <= 7   ? coded + 1
                                                : 256 << (sizeCode - 8);
    first = (h[1] & 1) != 0 ? number : number * fixedBlock;
    return true;
}

/** The file's bytes in order, read a mebibyte at a time, with as much of what lies ahead in view as the
    walks need: a FLAC frame header, or a whole Ogg page. */
class ByteWindow
{
public:
    explicit ByteWindow (const juce::File& file) : in (file), total (in.openedOk() ? in.getTotalLength() : 0) {}

    bool openedOk() const noexcept { return in.openedOk(); }
    juce::int64 size() const noexcept { return total; }

    /** The byte at a position within the file; the window must hold it (see has). */
    std::uint8_t operator[] (juce::int64 position) const noexcept { return bytes[(size_t) (position - start)]; }

    /** Makes the window hold [position, position + count) as far as the file reaches; true when it all does. */
    bool has (juce::int64 position, juce::int64 count)
    {
        if (position < 0 || count < 0 || position + count > total)
            return false;

        if (position >= start && position + count <= start + (juce::int64) bytes.size())
            return true;

        return load (position) && position + count <= start + (juce::int64) bytes.size();
    }

private:
    bool load (juce::int64 position)
    {
        // Keep a little behind the position (a walk looks back at a frame's last bytes) and what lies ahead of
        // it in the window, then read on behind that.
        const auto from = std::max<juce::int64> (0, position - kBehindBytes);
        const auto windowEnd = start + (juce::int64) bytes.size();

        if (from >= start && from <= windowEnd)
        {
            bytes.erase (bytes.begin(), bytes.begin() + (std::ptrdiff_t) (from - start));
        }
        else
        {
            bytes.clear();

            if (! in.setPosition (from))
                return false;
        }

        start = from;
        const auto wanted = (int) std::min<juce::int64> (kChunkBytes, total - (start + (juce::int64) bytes.size()));
        const auto had = bytes.size();
        bytes.resize (had + (size_t) std::max (0, wanted));

        if (wanted > 0 && (! in.setPosition (start + (juce::int64) had) || in.read (bytes.data() + had, wanted) != wanted))
        {
            bytes.resize (had);
            return false;
        }

        return true;
    }

    static constexpr juce::int64 kBehindBytes = 16;
    static constexpr int kChunkBytes = 1 << 20;
    juce::FileInputStream in;
    juce::int64 total = 0, start = 0;
    Bytes bytes;
};

/** The length of the stream's audio in the file: the whole file, less the ID3v1 and APEv2 tags that some
    taggers append after a FLAC stream. */
juce::int64 flacStreamEnd (const juce::File& file)
{
    auto tail = tailOf (file, kTailBytes);
    const auto whole = tail.size();
    dropAppendedTags (tail);
    return file.getSize() - (juce::int64) (whole - tail.size());
}

/** Walks every frame of a FLAC stream: from the first after the metadata, each header's CRC holds and
    names the sample that follows the frame before it, each frame's CRC holds up to the next header, and
    the last ends where the stream ends, reaching its declared length. A frame whose CRC fails, or a stream
    that loses its sync, fails the walk. */
bool flacFramesAreWhole (const juce::File& file, std::int64_t declaredFrames)
{
    ByteWindow d (file);
    const auto end = flacStreamEnd (file);

    // An ID3v2 tag some taggers put first is no part of the stream.
    juce::int64 at = 0;

    if (d.has (0, 10) && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
        at = 10 + ((juce::int64) (d[6] & 0x7f) << 21 | (juce::int64) (d[7] & 0x7f) << 14 | (juce::int64) (d[8] & 0x7f) << 7 | (d[9] & 0x7f))
             + ((d[5] & 0x10) != 0 ? 10 : 0);

    if (! d.openedOk() || end > d.size() || ! d.has (at, 42) || d[at] != 'f' || d[at + 1] != 'L' || d[at + 2] != 'a' || d[at + 3] != 'C')
        return false;

    // The stream information is the first metadata block; its first field is the (fixed) block size.
    const auto fixedBlock = (std::int64_t) ((d[at + 8] << 8) | d[at + 9]);
    at += 4;

    for (auto last = false; ! last;)
    {
        if (! d.has (at, 4))
            return false;

        last = (d[at] & 0x80) != 0;
        at += 4 + ((juce::int64) d[at + 1] << 16 | (juce::int64) d[at + 2] << 8 | (juce::int64) d[at + 3]);
    }

    // A header is at most 16 bytes; a frame of the largest block at 32 bits on eight channels under 3 MiB.
    constexpr juce::int64 kHeaderBytes = 16, kLongestFrame = 3 << 20;
    std::int64_t expected = 0;

    const auto headerAt = [&] (juce::int64 position, std::int64_t& first, std::int64_t& block)
    {
        const auto count = std::min (kHeaderBytes, end - position);

        if (count < 6 || ! d.has (position, count) || d[position] != 0xff || (d[position + 1] & 0xfe) != 0xf8)
            return false;

        Bytes header ((size_t) count);

        for (juce::int64 i = 0; i < count; ++i)
            header[(size_t) i] = d[position + i];

        return readFlacFrameHeader (header, 0, fixedBlock, first, block);
    };

    while (at < end)
    {
        std::int64_t first = 0, block = 0;

        if (! headerAt (at, first, block) || first != expected)
            return false;

        // The frame ends where its CRC holds over the bytes before a header that names the next sample.
        std::uint16_t crc = 0, crcTwoBack = 0, crcOneBack = 0;
        auto next = (juce::int64) -1;
        auto position = at;

        for (; position < end && position - at <= kLongestFrame; ++position)
        {
            if (! d.has (position, 1))
                return false;

            if (position - at >= 8 && d[position] == 0xff)
            {
                std::int64_t nextFirst = 0, nextBlock = 0;
                const auto footer = (std::uint16_t) (d[position - 2] << 8 | d[position - 1]);

                if (crcTwoBack == footer && headerAt (position, nextFirst, nextBlock) && nextFirst == first + block)
                {
                    next = position;
                    break;
                }
            }

            crcTwoBack = crcOneBack;
            crcOneBack = crc;
            crc = crc16Step (crc, d[position]);
        }

        if (next < 0)
        {
            // The last frame: its CRC holds up to the stream's end, which it reaches.
            return position == end && end - at >= 8 && d.has (end - 2, 2)
                   && crcTwoBack == (std::uint16_t) (d[end - 2] << 8 | d[end - 1]) && first + block >= declaredFrames;
        }

        expected = first + block;
        at = next;
    }

    return false;
}

/** Walks every page of an Ogg stream from the file's first byte: each page begins where the one before
    ended, its CRC holds and its sequence number follows the last of its stream; the last page ends the
    file and its stream. A page whose CRC fails, or a gap between pages, fails the walk. */
bool oggPagesAreWhole (const juce::File& file)
{
    ByteWindow d (file);
    juce::int64 at = 0;
    std::map<std::uint32_t, std::uint32_t> sequenceOf;
    auto endsStream = false;

    if (! d.openedOk() || d.size() == 0)
        return false;

    while (at < d.size())
    {
        if (! d.has (at, 27) || d[at] != 'O' || d[at + 1] != 'g' || d[at + 2] != 'g' || d[at + 3] != 'S' || d[at + 4] != 0)
            return false;

        const auto segments = (juce::int64) d[at + 26];

        if (! d.has (at, 27 + segments))
            return false;

        auto size = 27 + segments;

        for (juce::int64 s = 0; s < segments; ++s)
            size += d[at + 27 + s];

        if (! d.has (at, size))
            return false;

        Bytes page ((size_t) size);

        for (juce::int64 i = 0; i < size; ++i)
            page[(size_t) i] = d[at + i];

        const auto little = [&page] (size_t from)
        { return (std::uint32_t) page[from] | (std::uint32_t) page[from + 1] << 8 | (std::uint32_t) page[from + 2] << 16 | (std::uint32_t) page[from + 3] << 24; };

        if (oggCrc (page.data(), page.size()) != little (22))
            return false;

        const auto serial = little (14), sequence = little (18);
        const auto known = sequenceOf.find (serial);

        if (known != sequenceOf.end() && sequence != known->second + 1)
            return false;

        sequenceOf[serial] = sequence;
        endsStream = (page[5] & 0x04) != 0;
        at += size;
    }

    return endsStream;
}
} // namespace

bool holdsItsDeclaredAudio (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const auto name = reader.getFormatName();

    if (name == juce::WavAudioFormat().getFormatName() || name == juce::AiffAudioFormat().getFormatName())
        return reader.lengthInSamples * (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8) <= file.getSize();

    if (name == juce::FlacAudioFormat().getFormatName())
        return flacFramesAreWhole (file, reader.lengthInSamples);

    if (name == juce::OggVorbisAudioFormat().getFormatName())
        return oggPagesAreWhole (file);

    return true;
}
} // namespace OMBRIX::Sampling
