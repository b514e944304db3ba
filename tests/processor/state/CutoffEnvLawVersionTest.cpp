// The cutoff envelope law version: every saved state carries it, a state
// without it restores the earlier linear law, and the voices play the law
// the version names.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

juce::MemoryBlock stateWithVersion (const juce::var& version)
{
    TarnwickAudioProcessor source;
    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());

    if (version.isVoid())
        xml->removeAttribute ("cutoffEnvLawVersion");
    else
        xml->setAttribute ("cutoffEnvLawVersion", (int) version);

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

int savedVersion (TarnwickAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    return xml->getIntAttribute ("cutoffEnvLawVersion", -1);
}

// Brightness (RMS of the sample-to-sample difference) of one second of a held
// low note through a closed LP24 opened by a full envelope.
double renderedBrightness (TarnwickAudioProcessor& processor)
{
    const auto set = [&processor] (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    set ("FILTER1_CUTOFF", 100.0f);
    set ("FILTER1_ENV_AMOUNT", 10000.0f);
    set ("FILTER_SUSTAIN", 1.0f);
    processor.setPlayConfigDetails (0, 2, kRate, kBlock);
    processor.prepareToPlay (kRate, kBlock);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 110), 0);
    double sum = 0.0;
    int count = 0;
    float previous = 0.0f;

    for (int block = 0; block < (int) kRate / kBlock; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();

        for (int i = 0; i < kBlock; ++i, ++count)
        {
            const auto step = (double) (buffer.getSample (0, i) - previous);
            sum += step * step;
            previous = buffer.getSample (0, i);
        }
    }

    processor.releaseResources();
    return std::sqrt (sum / count);
}
} // namespace

TEST (CutoffEnvLawVersion, TravelsWithTheState)
{
    TarnwickAudioProcessor fresh;
    EXPECT_EQ (fresh.getCutoffEnvLawVersion(), 2);
    EXPECT_EQ (savedVersion (fresh), 2);

    struct Case
    {
        juce::var stored;
        int restored;
    };

    for (const auto& c : { Case { juce::var(), 1 }, Case { 1, 1 }, Case { 2, 2 } })
    {
        TarnwickAudioProcessor processor;
        const auto blob = stateWithVersion (c.stored);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (processor.getCutoffEnvLawVersion(), c.restored) << c.stored.toString();
        EXPECT_EQ (savedVersion (processor), c.restored) << "a saved state keeps the restored law";
    }
}

TEST (CutoffEnvLawVersion, TheVoicesPlayTheLawTheVersionNames)
{
    // From 100 Hz, the linear law adds the whole 10 kHz amount at the envelope's
    // peak (about 10 kHz), while the current law moves 35 % of the log range
    // (about 1.1 kHz): the earlier law sounds much brighter.
    TarnwickAudioProcessor current;
    const auto currentBrightness = renderedBrightness (current);

    TarnwickAudioProcessor earlier;
    const auto blob = stateWithVersion (juce::var());
    earlier.setStateInformation (blob.getData(), (int) blob.getSize());
    const auto earlierBrightness = renderedBrightness (earlier);

    EXPECT_GT (currentBrightness, 0.0);
    EXPECT_GT (earlierBrightness, 2.0 * currentBrightness);
}
