/*
 * Turns MP3 bytes held in memory into a two-channel float buffer at the caller's rate. JUCE's
 * reader does the decoding, but the length comes from a separate walk over the frame headers, and
 * that count sizes the buffer and decides the limits. Audio is then pulled block by block from the
 * reader through a resampler, with staleness and elapsed time checked between blocks. A result
 * carries either a stop flag, a failure sentence or the audio.
 */
#include "processor/PreviewDecode.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <optional>

namespace ombrix::online
{
namespace
{
PreviewDecodeResult failed (const juce::String& why)
{
    PreviewDecodeResult result;
    result.failure = why;
    return result;
}

PreviewDecodeResult stopped()
{
    PreviewDecodeResult result;
    result.stopped = true;
    return result;
}

/** One MPEG audio layer III frame header, when the four bytes are one. */
struct FrameHeader
{
    // bytes is the whole frame including its header, so adding it to a frame's position lands on
    // the next header.
    int sampleRate = 0, samples = 0, bytes = 0, version = 0;
};

std::optional<FrameHeader> readLayer3Header (const juce::uint8* h)
{
    // A header opens with eleven set bits: all of the first byte and the top three of the second.
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0)
        return std::nullopt;
    const auto version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const auto layer = (h[1] >> 1) & 3;   // 1: layer III
    const auto bitrateIndex = h[2] >> 4;
    const auto rateIndex = (h[2] >> 2) & 3;
    // Reserved values are refused, and so is bitrate index 0 (free format), which gives no rate to
    // compute a frame length from. It also keeps the table lookups below in range.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    static constexpr int mpeg1Kbps[] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
    static constexpr int mpeg2Kbps[] = { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 };
    static constexpr int rates[] = { 44100, 48000, 32000 };
    const auto mpeg1 = version == 3;
    FrameHeader header;
    header.version = version;
    // MPEG-2 halves the MPEG-1 rate and 2.5 quarters it: 44100 becomes 22050 or 11025.
    header.sampleRate = rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1
                                                                      : 2);
    header.samples = mpeg1 ? 1152 : 576;
    const auto bitsPerSecond = (mpeg1 ? mpeg1Kbps : mpeg2Kbps)[bitrateIndex] * 1000;
    // Integer division drops the fraction and the padding bit adds one byte: 128 kbps at 44100 Hz
    // gives 417, or 418 when padded.
    header.bytes = (mpeg1 ? 144 : 72) * bitsPerSecond / header.sampleRate + ((h[2] >> 1) & 1);
    return header;
}

/** The samples per channel of the complete layer III frames, counted by walking their headers from the
    first one (after an ID3v2 tag); bytes that break the chain are skipped until the next frame of the same
    kind. JUCE's reader only estimates the length from the file size and the first frame (counting 1152
    samples a frame, twice the 576 of an MPEG-2 frame), so its own figure may be far off either way. */
juce::int64 countLayer3Samples (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();
    size_t pos = 0;
    // The tag size is four bytes of seven bits each, so 0, 0, 2, 1 means 257. It leaves out the
    // ten-byte tag header and the optional ten-byte footer, which are added here.
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3')
        pos = 10 + (((size_t) data[6] & 0x7f) << 21 | ((size_t) data[7] & 0x7f) << 14 | ((size_t) data[8] & 0x7f) << 7 | ((size_t) data[9] & 0x7f))
              + ((data[5] & 0x10) != 0 ? 10 : 0);

    std::optional<FrameHeader> first;
    juce::int64 samples = 0;
    while (pos + 4 <= size)
    {
        const auto header = readLayer3Header (data + pos);
        if (header.has_value() && (! first.has_value() || (header->version == first->version && header->sampleRate == first->sampleRate)))
        {
            // A last frame cut short by the end of the data is not counted.
            if (pos + (size_t) header->bytes > size)
                break;
            if (! first.has_value())
                first = header;
            samples += header->samples;
            pos += (size_t) header->bytes;
        }
        else
        {
            ++pos;
        }
    }
    return samples;
}
} // namespace

PreviewDecodeResult decodePreview (const juce::MemoryBlock& bytes, double outputRate, const std::function<bool()>& isStale,
                                   const std::function<double()>& nowMs)
{
    juce::MP3AudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (bytes, true), true));
    // Written as a negated range so that a NaN rate is refused too.
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2 || ! (reader->sampleRate >= 8000.0 && reader->sampleRate <= 192000.0))
        return failed ("Preview MP3 is malformed or unsupported.");
    reader->lengthInSamples = countLayer3Samples (bytes);

    const auto seconds = (double) reader->lengthInSamples / reader->sampleRate;
    if (! std::isfinite (seconds) || seconds <= 0.0 || seconds > PreviewDecodeRules::kMaxSeconds)
        return failed ("Preview exceeds the 60 second limit.");

    // Rounded up to keep the last partial sample: one 1152-sample frame at 44100 Hz becomes 1254
    // samples at 48000 Hz. A zero outputRate gives length 0 and fails below, before anything
    // divides by it. The upper limit also makes the later casts to int lossless.
    const auto length = (juce::int64) std::ceil (outputRate * seconds);
    if (length < 1 || length > PreviewDecodeRules::kMaxSamples)
        return failed ("Decoded preview exceeds the memory limit.");

    auto audio = std::make_unique<juce::AudioBuffer<float>> (2, (int) length);
    audio->clear();

    // Neither the source nor the resampler owns its input, so reader must outlive both.
    juce::AudioFormatReaderSource source (reader.get(), false);
    juce::ResamplingAudioSource resampler (&source, false, 2);
    // Input samples consumed per output sample, 0.91875 for 44100 to 48000 Hz.
    resampler.setResamplingRatio (reader->sampleRate / outputRate);
    resampler.prepareToPlay (PreviewDecodeRules::kBlockSamples, outputRate);

    const auto now = [&nowMs]
    { return nowMs ? nowMs() : juce::Time::getMillisecondCounterHiRes(); };
    const auto started = now();
    for (int done = 0; done < (int) length;)
    {
        // Asked before the time budget, so a superseded decode ends without a failure sentence.
        if (isStale())
            return stopped();
        if (now() - started > PreviewDecodeRules::kBudgetMs)
            return failed ("Preview decode timed out.");
        // The last block is shortened to fit: 10000 samples are decoded as 4096, 4096 and 1808.
        const auto count = juce::jmin (PreviewDecodeRules::kBlockSamples, (int) length - done);
        resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (audio.get(), done, count));
        done += count;
    }
    resampler.releaseResources();

    if (reader->numChannels == 1)
        audio->copyFrom (1, 0, *audio, 0, 0, (int) length);

    PreviewDecodeResult result;
    result.audio = std::move (audio);
    return result;
}
} // namespace ombrix::online
