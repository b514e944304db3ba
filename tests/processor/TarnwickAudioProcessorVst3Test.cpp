// The plug-in as a VST3 host sees it: identity, buses, MIDI, programs,
// silent rendering at the common rates and block sizes, and state calls.
#include <gtest/gtest.h>

#include "support/Vst3TestHost.h"

#include <cfloat>
#include <cmath>

namespace
{
using OMBRIX::Testing::loadOmbrixVst3;

class OmbrixVst3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = loadOmbrixVst3 (44100.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (OmbrixVst3, IdentifiesAsAnInstrumentWithOneStereoOutput)
{
    EXPECT_EQ (plugin->getName(), "OMBRIX");
    EXPECT_TRUE (plugin->getPluginDescription().isInstrument);
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_F (OmbrixVst3, RefusesMonoAndInputLayouts)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));

    juce::AudioProcessor::BusesLayout stereo;
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (stereo));
    EXPECT_FALSE (plugin->setBusesLayout (mono));
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
}

TEST_F (OmbrixVst3, HasOneNamedProgram)
{
    const auto names = OMBRIX::Testing::readVst3ProgramNames (*plugin);
    ASSERT_EQ (names.size(), 1);
    EXPECT_TRUE (names[0].isNotEmpty());
}

TEST_F (OmbrixVst3, RendersSilenceAtEveryRateAndBlockSize)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0 };
    const int sizes[] = { 1, 7, 64, 128, 441, 512, 1024, 4096 };

    for (const auto rate : rates)
    {
        plugin->releaseResources();
        plugin->setPlayConfigDetails (0, 2, rate, 4096);
        plugin->prepareToPlay (rate, 4096);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;
        for (int block = 0; block < 300; ++block)
        {
            const int size = sizes[(size_t) block % std::size (sizes)];
            buffer.setSize (2, size, false, false, true);
            buffer.clear();
            midi.clear();
            plugin->processBlock (buffer, midi);
            ASSERT_TRUE (midi.isEmpty()) << "the plug-in produced MIDI";
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (buffer.getMagnitude (ch, 0, size), 0.0f) << rate << " Hz, block " << size;
        }
    }
}

// Every sample finite and none denormal: the callback flushes denormals for the whole block.
::testing::AssertionResult isCleanAudio (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = buffer.getSample (ch, i);

            if (! std::isfinite (x) || (x != 0.0f && std::abs (x) < FLT_MIN))
                return ::testing::AssertionFailure() << "sample " << i << " of channel " << ch << " is " << x;
        }
    }

    return ::testing::AssertionSuccess();
}

TEST_F (OmbrixVst3, RendersEveryBlockSizeAndARateChangeWithNotes)
{
    struct Pass
    {
        double rate;
        int preparedSize;
        int step; // block sizes 1, 1 + step, ... up to the prepared size
    };

    // Every size at the first rate, then changes of rate and of the prepared size. (A VST3 host
    // never passes more samples than it prepared; longer blocks are covered in-process.)
    const Pass passes[] = { { 44100.0, 4096, 1 }, { 96000.0, 4096, 37 }, { 48000.0, 256, 1 } };

    for (const auto& pass : passes)
    {
        plugin->releaseResources();
        plugin->setPlayConfigDetails (0, 2, pass.rate, pass.preparedSize);
        plugin->prepareToPlay (pass.rate, pass.preparedSize);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;

        for (int size = 1; size <= pass.preparedSize; size += pass.step)
        {
            buffer.setSize (2, size, false, false, true);
            buffer.clear();
            midi.clear();

            // A short note every seven blocks, released three blocks later, so
            // voices start, end and overlap across block sizes without all 16
            // sounding for the whole run.
            if (size % 7 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + size % 60, (juce::uint8) 100), size / 2);

            if (size % 7 == 3 && size > 3)
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (size - 3) % 60), size - 1);

            plugin->processBlock (buffer, midi);
            ASSERT_TRUE (isCleanAudio (buffer, size)) << pass.rate << " Hz, block " << size;
        }
    }
}

TEST_F (OmbrixVst3, StateCanBeSavedAndGivenBack)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
    plugin->setStateInformation (state.getData(), (int) state.getSize());

    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    EXPECT_EQ (state, again);
}
} // namespace
