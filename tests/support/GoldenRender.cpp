/*
 * Stores float renders as 32-bit WAV files and measures how a fresh render differs from a stored
 * one. Writing goes through a temporary file that is read back and compared with the render before
 * it takes the target's place, so the writer relies on the reader and the comparison below it.
 * Samples are compared by their bits, and the size of a difference is worked out only for samples
 * whose bits differ. File functions report failure by returning false and filling the caller's
 * error string.
 */
#include "support/GoldenRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>

namespace OMBRIX::Testing
{
namespace
{
// Compares bits, so channels that differ only in the sign of a zero are kept apart and the file is
// not folded to mono. A one-channel render passes without a comparison.
bool channelsAllEqual (const juce::AudioBuffer<float>& render)
{
    const auto bytes = sizeof (float) * (size_t) render.getNumSamples();

    for (int channel = 1; channel < render.getNumChannels(); ++channel)
        if (std::memcmp (render.getReadPointer (0), render.getReadPointer (channel), bytes) != 0)
            return false;

    return true;
}

// Unlike ==, this tells 0.0 from -0.0 and takes a NaN as equal to a NaN with the same bits.
bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// A NaN sample leaves the peak as it was, since std::max keeps its first argument when the
// comparison is false.
float peakOf (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            peak = std::max (peak, std::abs (buffer.getSample (channel, i)));

    return peak;
}
} // namespace

juce::File goldenRenderFolder()
{
    const auto configured = juce::SystemStats::getEnvironmentVariable ("OMBRIX_GOLDEN_DIR", {});
    return juce::File (configured.isNotEmpty() ? configured : juce::String (OMBRIX_GOLDEN_RENDER_DIR));
}

bool regeneratingGoldenRender (const juce::String& name, bool keptFromOldCode)
{
    const auto wanted = juce::SystemStats::getEnvironmentVariable ("OMBRIX_REGENERATE_GOLDENS", {}).trim();

    if (wanted == "1")
        return ! keptFromOldCode;

    // A list overrides keptFromOldCode: "fx_eq, fx_delay" regenerates those two whatever their
    // flag, the blank after the comma being trimmed. Names must match in full, case included.
    auto names = juce::StringArray::fromTokens (wanted, ",", {});
    names.trim();
    return names.contains (name);
}

bool writeGoldenRender (const juce::File& file, const juce::AudioBuffer<float>& render, double sampleRate,
                        juce::String& error)
{
    // With one channel the writer takes only channel 0, which stands for the rest because their
    // bits are equal.
    const auto numChannels = channelsAllEqual (render) ? 1 : render.getNumChannels();

    if (! file.getParentDirectory().createDirectory())
    {
        error = "cannot create " + file.getParentDirectory().getFullPathName();
        return false;
    }

    // The temporary sits beside the target and is deleted on every early return, so a failed write
    // leaves the old golden untouched.
    juce::TemporaryFile temporary (file);

    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

        if (! stream->openedOk())
        {
            error = "cannot write " + temporary.getFile().getFullPathName();
            return false;
        }

        juce::WavAudioFormat wav;
        // The stream stays owned here until the writer exists: when creation fails the writer has
        // not taken it and the unique_ptr still frees it. Skipping the release after success would
        // delete it twice.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                              32, {}, 0));

        if (writer == nullptr)
        {
            error = "no 32-bit float WAV writer";
            return false;
        }

        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (render, 0, render.getNumSamples()))
        {
            error = "writing " + temporary.getFile().getFullPathName() + " failed";
            return false;
        }
    }

    // Validate the written file before it replaces the old one.
    juce::AudioBuffer<float> check;
    double checkRate = 0.0;

    if (! readGoldenRender (temporary.getFile(), check, checkRate, error))
        return false;

    // The file may be mono while the render is stereo; passing it as the golden lets its one
    // channel stand for both. The rate is checked separately because the comparison sees samples
    // only.
    if (! compareWithGolden (check, render).identical() || checkRate != sampleRate)
    {
        error = "the written file does not read back as the render";
        return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot move the render into " + file.getFullPathName();
        return false;
    }

    return true;
}

bool readGoldenRender (const juce::File& file, juce::AudioBuffer<float>& render, double& sampleRate,
                       juce::String& error)
{
    // Emptied first, so a missing or rejected file cannot leave the caller's earlier samples in
    // place. The sample rate is set only on success.
    render.setSize (0, 0);

    if (! file.existsAsFile())
    {
        error = "no golden render " + file.getFullPathName()
                + " (OMBRIX_REGENERATE_GOLDENS=1 writes it)";
        return false;
    }

    juce::WavAudioFormat wav;
    // The true argument makes the format delete the stream if it cannot parse it, so releasing
    // ownership here leaks nothing.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr || ! reader->usesFloatingPointData || reader->bitsPerSample != 32)
    {
        error = file.getFullPathName() + " is not a 32-bit float WAV";
        return false;
    }

    render.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    if (! reader->read (&render, 0, (int) reader->lengthInSamples, 0, true, true))
    {
        render.setSize (0, 0);
        error = "cannot read " + file.getFullPathName();
        return false;
    }

    sampleRate = reader->sampleRate;
    return true;
}

juce::String RenderDifference::describe() const
{
    // The shape comes first because a mismatch leaves the sample count at 0, which would otherwise
    // read as identical.
    if (! sameShape)
        return "the render's length or channel count differs from the golden's";

    if (differingSamples == 0)
        return "identical (largest difference -inf dB)";

    return juce::String (differingSamples) + " samples differ, the first at " + juce::String (firstDifference)
           + "; largest difference " + juce::String (largestDifference, 9) + " = "
           + juce::String (relativeDb, 1) + " dB relative to the golden's peak " + juce::String (goldenPeak, 6);
}

RenderDifference compareWithGolden (const juce::AudioBuffer<float>& golden, const juce::AudioBuffer<float>& render)
{
    RenderDifference difference;
    difference.goldenPeak = peakOf (golden);
    // A mono golden fits any channel count, but a stereo golden does not fit a mono render.
    difference.sameShape = golden.getNumSamples() == render.getNumSamples()
                           && (golden.getNumChannels() == 1 || golden.getNumChannels() == render.getNumChannels())
                           && golden.getNumChannels() > 0;

    if (! difference.sameShape)
        return difference;

    for (int channel = 0; channel < render.getNumChannels(); ++channel)
    {
        const auto* expected = golden.getReadPointer (golden.getNumChannels() == 1 ? 0 : channel);
        const auto* actual = render.getReadPointer (channel);

        for (int i = 0; i < render.getNumSamples(); ++i)
        {
            if (sameBits (expected[i], actual[i]))
                continue;

            ++difference.differingSamples;

            // Channels are scanned one after another, so a later one can lower the position: first
            // differences at 900 in channel 0 and 40 in channel 1 give 40.
            if (difference.firstDifference < 0 || i < difference.firstDifference)
                difference.firstDifference = i;

            const auto delta = std::abs (expected[i] - actual[i]);
            // A NaN delta would be dropped by std::max, so it counts as infinite and no finite
            // tolerance can accept it.
            difference.largestDifference = std::max (difference.largestDifference,
                                                     std::isnan (delta) ? std::numeric_limits<float>::infinity() : delta);
        }
    }

    if (difference.differingSamples > 0)
    {
        // A golden peak of 0.5 and a largest difference of 0.00005 give 20 * log10 (0.0001) = -80
        // dB. A silent golden is measured against 1.0, which avoids dividing by zero.
        const auto reference = difference.goldenPeak > 0.0f ? (double) difference.goldenPeak : 1.0;
        difference.relativeDb = difference.largestDifference > 0.0f
                                    ? 20.0 * std::log10 ((double) difference.largestDifference / reference)
                                    : -std::numeric_limits<double>::infinity(); // only the sign of a zero differs
    }

    return difference;
}
} // namespace OMBRIX::Testing
