// A processor destroyed while it converts a sample into a wavetable, under
// AddressSanitizer: the converter's thread stops well inside its time-out
// and its result, still on its way to the message thread, reaches nothing.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"

#include <cmath>
#include <memory>

using namespace OMBRIX::Processor;

namespace
{
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> makeLongTone()
{
    auto sample = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    const int length = 441000;
    sample->displayName = "long.wav";
    sample->contentHash = juce::String::repeatedString ("3c", 32);
    sample->numChannels = 2;
    sample->lengthSamples = length;
    sample->buffer.setSize (2, length);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            sample->buffer.setSample (c, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (i % 441) / 441.0));

    return sample;
}

TEST (SampleToWavetableLifetime, DestroyingTheProcessorMidConversionDeliversNothing)
{
    for (int round = 0; round < 3; ++round)
    {
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        ASSERT_TRUE (processor->getOscillatorSamples().getSamplePublication (1).publish (makeLongTone()));
        ASSERT_NE (processor->getGeneratedWavetables().startSampleToWavetableConversion (1, 1), 0u);

        // The job runs, or has just posted its result, when the processor goes.
        juce::Thread::sleep (round * 40);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor.reset();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }
}
} // namespace
