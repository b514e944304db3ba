/*
 * Turns a sample buffer into a content hash and a WAV file, and turns a saved relative path back
 * into the file it names. The hash and the file take their sample bits from the same conversion,
 * which zeroes non-finite values and fixes the byte order, so both describe the same audio. Names
 * pass through one sanitizer, and path resolution accepts a name only if that sanitizer leaves it
 * unchanged. No state is kept between calls; the hash stream lives for a single digest.
 */
#include "engine/samples/SampleCache.h"
#include "platform/Sha256.h"
#include "platform/UserFolders.h"

#include <array>
#include <cmath>
#include <cstring>

namespace OMBRIX::Sampling
{
namespace
{
constexpr char kHashTag[] = "OMBRIX_SAMPLE_HASH_V1"; // 21 characters and the terminating zero byte
// 22 tag bytes, 4 for the channels, 8 for the frames and 8 for the rate make 42. A change of
// layout changes every hash, and saved paths carry the hash as a folder name.
constexpr int kHashHeaderBytes = 42;

float canonicalSample (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }

std::uint32_t littleEndianBits (float v) noexcept
{
    std::uint32_t bits;
    const auto finite = canonicalSample (v);
    std::memcpy (&bits, &finite, sizeof bits);
    return juce::ByteOrder::swapIfBigEndian (bits);
}

/** Serves the hash input (header, then the interleaved sample bits) as a stream, converting a block of
    frames at a time, so the digest never needs a second copy of the sample. */
class HashInputStream : public juce::InputStream
{
public:
    // Keeps a reference to the buffer, which must outlive the stream, and stages the header so
    // that read() serves it before the first refill.
    HashInputStream (const juce::AudioBuffer<float>& b, double sampleRate) : buffer (b)
    {
        const auto channels = (std::uint32_t) b.getNumChannels();
        const auto frames = (std::uint64_t) b.getNumSamples();
        // The exact bits of the double go in, unrounded: 44100.0 and 44100.4 hash differently
        // although both give 44100 in the WAV header.
        std::uint64_t rateBits;
        std::memcpy (&rateBits, &sampleRate, sizeof rateBits);

        std::memcpy (staging.data(), kHashTag, sizeof kHashTag);
        putLittleEndian (staging.data() + 22, channels, 4);
        putLittleEndian (staging.data() + 26, frames, 8);
        putLittleEndian (staging.data() + 34, rateBits, 8);
        stagedBytes = kHashHeaderBytes;
        total = kHashHeaderBytes + 4 * (juce::int64) channels * (juce::int64) frames;
    }

    juce::int64 getTotalLength() override { return total; }
    bool isExhausted() override { return position >= total; }
    juce::int64 getPosition() override { return position; }
    // Forward only: refill() overwrites the staged block and nextFrame never goes back.
    bool setPosition (juce::int64) override { return false; }

    int read (void* destination, int maxBytes) override
    {
        auto* out = static_cast<std::uint8_t*> (destination);
        int written = 0;

        while (written < maxBytes && (stagedRead < stagedBytes || refill()))
        {
            const auto n = juce::jmin (maxBytes - written, stagedBytes - stagedRead);
            std::memcpy (out + written, staging.data() + stagedRead, (size_t) n);
            written += n;
            stagedRead += n;
            position += n;
        }

        return written;
    }

private:
    static constexpr int kFramesPerBlock = 2048;

    static void putLittleEndian (std::uint8_t* p, std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            p[i] = (std::uint8_t) (v >> (8 * i));
    }

    bool refill()
    {
        const auto frames = buffer.getNumSamples();

        if (nextFrame >= frames)
            return false;

        const auto channels = buffer.getNumChannels();
        // The last block takes what is left: 5000 frames are served as 2048, 2048 and 904.
        const auto n = juce::jmin (kFramesPerBlock, frames - nextFrame);
        auto* p = staging.data();

        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c, p += 4)
            {
                const auto bits = littleEndianBits (buffer.getSample (c, nextFrame + i));
                std::memcpy (p, &bits, 4);
            }

        nextFrame += n;
        stagedBytes = (int) (p - staging.data());
        stagedRead = 0;
        return true;
    }

    const juce::AudioBuffer<float>& buffer;
    // Sized for 2048 frames of two channels at 4 bytes each, 16384 bytes; the header occupies it
    // first.
    std::array<std::uint8_t, kFramesPerBlock * 2 * 4> staging {};
    int stagedBytes = 0, stagedRead = 0, nextFrame = 0;
    juce::int64 total = 0, position = 0;
};
} // namespace

juce::String sampleFileNameOf (const juce::String& path)
{
    // The later of the two separators wins, so "a\b/kick.wav" gives "kick.wav"; a path ending in a
    // separator gives an empty name.
    const auto separator = juce::jmax (path.lastIndexOfChar ('\\'), path.lastIndexOfChar ('/'));
    return separator < 0 ? path : path.substring (separator + 1);
}

juce::String sanitizeSampleFileName (const juce::String& fileName)
{
    auto name = sampleFileNameOf (fileName).trim();

    if (name.isEmpty())
        name = "sample.wav";

    for (auto c : juce::String ("\\/:*?\"<>|"))
        name = name.replaceCharacter (c, '_');

    if (! name.endsWithIgnoreCase (".wav"))
    {
        const auto dot = name.lastIndexOfChar ('.');

        // A dot at the very front starts no extension: "loop.aif" becomes "loop.wav", but ".aif"
        // becomes ".aif.wav".
        if (dot > 0)
            name = name.substring (0, dot);

        name += ".wav";
    }

    return name;
}

juce::String computeSampleContentHash (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    HashInputStream stream (buffer, sampleRate);
    return Platform::Sha256::hexOf (stream);
}

bool contentHashesMatch (const juce::String& a, const juce::String& b)
{
    // Testing one side is enough, since an empty b cannot equal a non-empty a.
    return a.isNotEmpty() && a.equalsIgnoreCase (b);
}

bool isContentHash (const juce::String& text)
{
    return text.length() == 64 && text.containsOnly ("0123456789abcdefABCDEF");
}

bool writeSampleCacheWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate,
                          juce::String& error)
{
    const auto channels = buffer.getNumChannels();
    const auto frames = buffer.getNumSamples();

    if ((channels != 1 && channels != 2) || frames < 1)
    {
        error = "Invalid canonical sample buffer.";
        return false;
    }

    const auto folder = file.getParentDirectory();

    if (OMBRIX::Platform::makeFolder (folder).failed())
    {
        error = "Could not create sample cache directory: " + folder.getFullPathName();
        return false;
    }

    // A unique name beside the target: two instances caching the same sample never share a half-written file.
    juce::TemporaryFile staged (file, juce::TemporaryFile::useHiddenFile);
    auto stream = staged.getFile().createOutputStream();

    if (stream == nullptr || ! stream->openedOk())
    {
        error = "Could not open sample cache file for writing: " + file.getFullPathName();
        return false;
    }

    // Bounded before the cast below, because converting a NaN or an out-of-range double to an
    // integer is undefined; a non-finite rate is written as 0.
    const auto rate = std::isfinite (sampleRate) ? juce::jlimit (0.0, 4294967295.0, std::nearbyint (sampleRate)) : 0.0;
    const auto rateHz = (std::uint32_t) rate;
    const auto dataBytes = (std::uint32_t) channels * (std::uint32_t) frames * 4u;

    stream->write ("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1000 stereo frames are 8000 data bytes, 8036
    // here and 8044 in the whole file.
    stream->writeInt ((int) (36u + dataBytes));
    stream->write ("WAVEfmt ", 8);
    stream->writeInt (16);
    stream->writeShort (3);
    stream->writeShort ((short) channels);
    stream->writeInt ((int) rateHz);
    stream->writeInt ((int) ((std::uint64_t) channels * 4u * rateHz));
    stream->writeShort ((short) (channels * 4));
    stream->writeShort (32);
    stream->write ("data", 4);
    stream->writeInt ((int) dataBytes);

    constexpr int chunkFrames = 4096;
    std::uint32_t chunk[chunkFrames * 2];

    for (int start = 0; start < frames; start += chunkFrames)
    {
        const auto n = juce::jmin (chunkFrames, frames - start);

        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                chunk[i * channels + c] = littleEndianBits (buffer.getSample (c, start + i));

        // A failed write only ends the loop; the status and size check below turns it into an
        // error.
        if (! stream->write (chunk, (size_t) n * (size_t) channels * 4u))
            break;
    }

    // Flushing first lets the status cover bytes still buffered, and the reset closes the file
    // before it is measured and renamed.
    stream->flush();
    const auto status = stream->getStatus();
    stream.reset();

    if (status.failed() || staged.getFile().getSize() != 44 + (juce::int64) dataBytes)
    {
        error = "Failed while writing sample cache file: " + file.getFullPathName() + ": "
                + (status.failed() ? status.getErrorMessage() : juce::String ("the file is incomplete"));
        return false;
    }

    if (! staged.overwriteTargetFileWithTemporary())
    {
        error = "Could not open sample cache file for writing: " + file.getFullPathName();
        return false;
    }

    return true;
}

juce::File resolveCachedSamplePath (const juce::File& dataRoot, const juce::String& relativePath,
                                    const juce::String& contentHash)
{
    if (dataRoot == juce::File() || ! isContentHash (contentHash))
        return {};

    const auto parts = juce::StringArray::fromTokens (relativePath, "/", {});

    // Empty tokens count, so a leading or doubled "/" gives the wrong number of parts. A name the
    // sanitizer would alter, such as "..", is refused, and the leading-dot test catches names it
    // leaves alone, such as ".x.wav".
    if (parts.size() != 4 || parts[0] != "Samples" || parts[1] != "User" || ! isContentHash (parts[2])
        || ! parts[2].equalsIgnoreCase (contentHash) || parts[3] != sanitizeSampleFileName (parts[3])
        || parts[3].startsWithChar ('.'))
        return {};

    const auto cacheFolder = dataRoot.getChildFile (kSampleCacheFolder);
    const auto file = cacheFolder.getChildFile (parts[2]).getChildFile (parts[3]);
    // Existence is not checked here, so the result may name a file that is not there.
    return file.isAChildOf (cacheFolder) ? file : juce::File();
}
} // namespace OMBRIX::Sampling
