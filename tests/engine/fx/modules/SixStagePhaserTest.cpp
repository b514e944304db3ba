// The six-stage phaser gives JUCE's phaser's output bit for bit: in blocks of
// any length against its four-sample sweep steps, mono and stereo, while its
// values move between blocks and after a second prepare.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/SixStagePhaser.h"

#include <vector>

using Vavavovuz::SixStagePhaser;

namespace
{
/** The values of block b: the rate, depth, feedback, centre and mix all move now and then. */
template <typename AnyPhaser>
void setValuesOfBlock (AnyPhaser& phaser, int b)
{
    phaser.setRate (0.2f + 0.37f * (float) (b % 7));
    phaser.setDepth (b % 5 == 0 ? 1.0f : 0.15f * (float) (b % 5));
    phaser.setFeedback (b % 3 == 0 ? -0.6f : 0.9f);
    phaser.setCentreFrequency (b % 4 == 0 ? 300.0f : 2400.0f);
    phaser.setMix (b % 6 == 0 ? 0.0f : 0.8f);
}
} // namespace

TEST (SixStagePhaser, GivesJucesPhasersOutputBitForBit)
{
    struct Case
    {
        int numChannels, blockSize;
    };
    // Blocks shorter than a step, a step long, out of step with the steps and long ones.
    for (const auto c : { Case { 2, 1 }, Case { 2, 3 }, Case { 2, 4 }, Case { 1, 5 }, Case { 2, 127 }, Case { 2, 512 }, Case { 1, 512 } })
    {
        SixStagePhaser ours;
        juce::dsp::Phaser<float> juces;
        const auto input = FxTest::noise (c.numChannels, 48000 / 4, 0.8f, 3);

        for (int preparation = 0; preparation < 2; ++preparation)
        {
            ours.prepare (FxTest::specFor (c.numChannels, 512));
            juces.prepare (FxTest::specFor (c.numChannels, 512));
            auto ourOutput = input, jucesOutput = input;

            for (int start = 0, b = 0; start < input.getNumSamples(); start += c.blockSize, ++b)
            {
                const auto length = juce::jmin (c.blockSize, input.getNumSamples() - start);
                // The values move every few blocks, so that some blocks run with settled values.
                if (b % 9 == 0)
                {
                    setValuesOfBlock (ours, b / 9);
                    setValuesOfBlock (juces, b / 9);
                }

                juce::dsp::AudioBlock<float> ourBlock (ourOutput.getArrayOfWritePointers(), (size_t) c.numChannels, (size_t) start, (size_t) length);
                juce::dsp::AudioBlock<float> jucesBlock (jucesOutput.getArrayOfWritePointers(), (size_t) c.numChannels, (size_t) start, (size_t) length);
                ours.process (juce::dsp::ProcessContextReplacing<float> (ourBlock));
                juces.process (juce::dsp::ProcessContextReplacing<float> (jucesBlock));
            }

            ASSERT_TRUE (FxTest::identical (ourOutput, jucesOutput)) << c.numChannels << " channels, blocks of " << c.blockSize << ", preparation " << preparation;
            EXPECT_FALSE (FxTest::identical (ourOutput, input)) << "the phaser changed nothing";
        }
    }
}
