/*
    Sample files for the tests of the sample loader: WAV, AIFF and FLAC files
    written by JUCE's own writers, and WAV files laid out byte by byte, for
    headers that no writer produces (three channels, lengths no file holds).
*/
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace OMBRIX::Testing
{
/** Writes the buffer through the format's writer at the rate and bit depth. */
inline juce::File writeSampleFile (const juce::File& file, juce::AudioFormat& format, const juce::AudioBuffer<float>& audio,
                                   double rate, int bits)
{
    file.deleteFile();
    file.getParentDirectory().createDirectory();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), rate, (unsigned int) audio.getNumChannels(), bits, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

inline juce::File writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate = 44100.0, int bits = 16)
{
    juce::WavAudioFormat wav;
    return writeSampleFile (file, wav, audio, rate, bits);
}

/** A sine of the given channels and frames, a different phase per channel. */
inline juce::AudioBuffer<float> makeTone (int channels, int frames, float step = 0.05f)
{
    juce::AudioBuffer<float> tone (channels, frames);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            tone.setSample (c, i, 0.5f * std::sin ((float) i * step + (float) c));

    return tone;
}

/** A canonical WAV header (format 1 PCM or 3 float) whose data chunk declares dataBytes. */
inline juce::MemoryBlock makeWavHeader (int channels, int bits, int formatTag, std::uint32_t rate, std::uint32_t dataBytes)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt ((int) (36 + dataBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort ((short) formatTag);
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * (std::uint32_t) (channels * bits / 8)));
    out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
    return out.getMemoryBlock();
}

/** Writes a header and then payloadBytes bytes of the fill value. */
inline juce::File writeRawWav (const juce::File& file, const juce::MemoryBlock& header, juce::int64 payloadBytes, char fill = 0)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    out.write (header.getData(), header.getSize());
    juce::HeapBlock<char> block (1 << 20);
    std::memset (block.get(), fill, 1 << 20);

    for (juce::int64 left = payloadBytes; left > 0; left -= 1 << 20)
        out.write (block.get(), (size_t) std::min<juce::int64> (left, 1 << 20));

    return file;
}
} // namespace OMBRIX::Testing
