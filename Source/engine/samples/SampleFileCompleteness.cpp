#include "engine/samples/SampleFileCompleteness.h"

#include <cstdint>
#include <cstring>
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

std::uint16_t crc16 (const std::uint8_t* data, size_t size)
{
    std::uint16_t crc = 0;

    for (size_t i = 0; i < size; ++i)
    {
        crc ^= (std::uint16_t) (data[i] << 8);

        for (int bit = 0; bit < 8; ++bit)
            crc = (std::uint16_t) ((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
    }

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

bool flacReachesItsLength (const juce::File& file, std::int64_t declaredFrames)
{
    juce::FileInputStream in (file);
    std::uint8_t head[10] = {};

    if (! in.openedOk() || in.read (head, 10) != 10)
        return false;

    // The stream information is the first metadata block; its first field is the (fixed) block size.
    const auto fixedBlock = (std::int64_t) ((head[8] << 8) | head[9]);
    auto tail = tailOf (file, kTailBytes);

    dropAppendedTags (tail);

    if (tail.size() < 8)
        return false;

    const auto footer = (std::uint16_t) ((tail[tail.size() - 2] << 8) | tail[tail.size() - 1]);

    for (auto at = tail.size() - 8; at-- > 0;)
    {
        std::int64_t first = 0, block = 0;

        if (readFlacFrameHeader (tail, at, fixedBlock, first, block) && crc16 (tail.data() + at, tail.size() - 2 - at) == footer)
            return first + block >= declaredFrames;
    }

    return false;
}

bool oggEndsItsStream (const juce::File& file)
{
    const auto tail = tailOf (file, 27 + 255 + 255 * 255);

    for (auto at = tail.size() < 27 ? 0 : tail.size() - 27 + 1; at-- > 0;)
    {
        const auto* p = tail.data() + at;

        if (p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S' || p[4] != 0)
            continue;

        size_t size = 27 + p[26];

        for (size_t s = 0; s < p[26] && 27 + s < tail.size() - at; ++s)
            size += p[27 + s];

        if (at + size != tail.size())
            continue;

        const auto stored = (std::uint32_t) p[22] | (std::uint32_t) p[23] << 8 | (std::uint32_t) p[24] << 16 | (std::uint32_t) p[25] << 24;

        if (oggCrc (p, size) == stored)
            return (p[5] & 0x04) != 0;
    }

    return false;
}
} // namespace

bool holdsItsDeclaredAudio (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const auto name = reader.getFormatName();

    if (name == juce::WavAudioFormat().getFormatName() || name == juce::AiffAudioFormat().getFormatName())
        return reader.lengthInSamples * (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8) <= file.getSize();

    if (name == juce::FlacAudioFormat().getFormatName())
        return flacReachesItsLength (file, reader.lengthInSamples);

    if (name == juce::OggVorbisAudioFormat().getFormatName())
        return oggEndsItsStream (file);

    return true;
}
} // namespace OMBRIX::Sampling
