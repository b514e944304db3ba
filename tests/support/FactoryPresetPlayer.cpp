/*
 * Builds the phrase, the file list and the loaded instrument that tests play the factory library
 * with. A load validates the file's state tree, creates a harness, waits for the preset index to
 * settle, loads through the preset manager and then waits for the first oscillator's sample. Its
 * checks are non-fatal expectations, so a harness comes back even after a failed one.
 */
#include "support/FactoryPresetPlayer.h"

#include "processor/samples/OscillatorSamples.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
RenderScore factoryHostPhrase (double sampleRate)
{
    RenderScore score;
    const auto at = [sampleRate] (double seconds)
    { return (int) std::lround (seconds * sampleRate); };
    // The C3 ends on the very sample where the chord starts, sample 48000 at 48 kHz, so the phrase
    // has no gap.
    score.noteOn (0, 48, 0.8f).noteOff (at (1.0), 48);

    for (const auto note : { 60, 64, 67, 71 })
        score.noteOn (at (1.0), note, 0.8f).noteOff (at (kFactoryHostPhraseReleaseSeconds), note);

    return score;
}

std::vector<ombrix::EmbeddedFactoryFile> embeddedFactoryPresets()
{
    auto files = ombrix::getEmbeddedFactoryPresetFiles();
    // Keeps the names that end in the preset extension; a side-car's name goes on after it and
    // drops out.
    files.erase (std::remove_if (files.begin(), files.end(), [] (const ombrix::EmbeddedFactoryFile& file)
                                 { return ! file.fileName.endsWith (ombrix::kPresetFileExtension); }),
                 files.end());
    return files;
}

std::unique_ptr<RenderHarness> loadInstalledFactoryPreset (const juce::File& file, const RenderSetup& setup,
                                                           juce::String& name)
{
    const auto state = ombrix::loadPresetStateTree (file);
    const auto verdict = ombrix::validatePresetState (state);
    EXPECT_EQ (verdict.code, 0) << file.getFileName() << ": " << verdict.message;

    // The instance's start-up scan is let finish first, so the loads do not wait on it.
    auto harness = std::make_unique<RenderHarness> (setup);
    EXPECT_TRUE (waitForScanToSettle (harness->getProcessor().getPresetManager().getIndex()));
    auto info = ombrix::readPresetMetadata (file);
    // Set by hand before the load, which takes the source type from this record.
    info.sourceType = ombrix::PresetSourceType::Factory;
    juce::String error;
    EXPECT_TRUE (harness->getProcessor().getPresetManager().loadPreset (info, 0, &error)) << file.getFileName() << ": " << error;
    EXPECT_EQ (harness->getProcessor().getPresetManager().getCurrentPresetName(), info.name);

    // A sample comes back from the sample cache on the asset thread.
    const auto& samples = harness->getProcessor().getOscillatorSamples();
    // Gives up after 1000 rounds of 5 ms, about 5 s; the message loop runs meanwhile.
    for (int i = 0; i < 1000 && samples.getOscillatorSampleInfo (1).status == OMBRIX::Processor::OscSampleStatus::Loading; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    const auto sampleStatus = samples.getOscillatorSampleInfo (1).status;
    // Empty passes too, as a preset need not play a sample.
    EXPECT_TRUE (sampleStatus == OMBRIX::Processor::OscSampleStatus::Empty || sampleStatus == OMBRIX::Processor::OscSampleStatus::Loaded)
        << file.getFileName() << ": " << samples.getOscillatorSampleInfo (1).statusMessage;
    name = info.name;
    return harness;
}
} // namespace OMBRIX::Testing
