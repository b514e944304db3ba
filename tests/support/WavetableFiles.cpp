/*
 * Writes sine wavetables and manifests to disk, and points the XDG variables at a fresh folder so
 * that the paths built here and those a processor looks up share one root.
 */
#include "support/WavetableFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace OMBRIX::Testing
{
bool writeWavetableFile (const juce::File& file, int numFrames, int harmonic, float amplitude)
{
    constexpr int frameSize = 2048;
    file.getParentDirectory().createDirectory();
    // A JUCE file stream opens an existing file at its end, so old bytes would stay in front of
    // the new WAV.
    file.deleteFile();

    juce::AudioBuffer<float> buffer (1, numFrames * frameSize);

    // The phase restarts with each frame. For harmonic 4 a cycle takes 512 samples, so sample 128
    // of a frame holds the full amplitude.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * harmonic * (i % frameSize) / frameSize));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());

    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 48000.0, 1, 32, {}, 0));

    if (writer == nullptr)
        return false;

    // The writer now owns the stream and deletes it; on the earlier return it was still ours to
    // delete.
    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

void writeManifest (const juce::File& packFolder, const juce::String& text)
{
    packFolder.createDirectory();
    packFolder.getChildFile ("manifest.json").replaceWithText (text);
}

// The folder is declared before the variables, so it exists when their paths are built and
// outlives them.
ScopedCatalogueFolders::ScopedCatalogueFolders()
    : dataHome ("XDG_DATA_HOME", (folder / "data").getFullPathName()),
      documents ("XDG_DOCUMENTS_DIR", (folder / "documents").getFullPathName()),
      dataDirs ("XDG_DATA_DIRS", (folder / "system").getFullPathName())
{
}

juce::File ScopedCatalogueFolders::nativeFactory() const { return folder / "data/OMBRIX/OMBRIX/Catalog/Wavetables"; }

juce::File ScopedCatalogueFolders::systemNativeFactory() const { return folder / "system/OMBRIX/OMBRIX/Catalog/Wavetables"; }

juce::File ScopedCatalogueFolders::userWavetables() const { return folder / "documents/OMBRIX/User Library/Wavetables"; }

juce::File ScopedCatalogueFolders::userForge() const { return folder / "documents/OMBRIX/User Library/Forge"; }
} // namespace OMBRIX::Testing
