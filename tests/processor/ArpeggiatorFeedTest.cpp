// The arpeggiator inside the audio callback: while ARP_ON is on the voices
// start only the notes it plays, its step is published for the "Arp Pos"
// source, and through the processor's own transport it follows a host that
// loops and changes tempo, one voice start per step at every block size.
#include <gtest/gtest.h>

#include "engine/arp/RiredaArpEngine.h"
#include "engine/voice/SynthVoice.h"
#include "support/ProcessorFixture.h"
#include "support/SimulatedPlayHead.h"

#include <cmath>
#include <vector>

using namespace OMBRIX::Voice;

namespace
{
class ArpeggiatorFeed : public ProcessorFixture
{
protected:
    /** Notes started on all voices so far. */
    int voiceStarts()
    {
        int starts = 0;
        auto& synth = processor->getSynth();

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
                starts += voice->noteCounter;

        return starts;
    }
};
} // namespace

TEST_F (ArpeggiatorFeed, TheVoicesStartOnlyTheNotesTheArpeggiatorPlays)
{
    setParameter ("ARP_ON", 1.0f);
    render (500);

    // No play head: the processor's own clock runs at 120 bpm, so 1/16 steps are 6000 samples apart.
    juce::MidiBuffer chord;
    chord.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 100);
    chord.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
    chord.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 100);

    std::vector<int> started;
    auto starts = voiceStarts();

    for (int block = 0; block < 48; ++block)
    {
        juce::MidiBuffer none;
        render (block == 0 ? chord : none, 500);

        if (voiceStarts() != starts)
        {
            EXPECT_EQ (voiceStarts(), starts + 1) << "one note per step, block " << block;
            starts = voiceStarts();
            started.push_back (processor->getSynth().getLastStartedVoice()->noteNumber);
        }
    }

    EXPECT_EQ (started, (std::vector<int> { 60, 64, 67, 60 }));
    EXPECT_EQ (processor->getEngineSettings().arpCurrentStep, 4) << "the step that plays next";
    EXPECT_EQ (processor->getArpeggiator().getLastTriggeredStep(), 3);
}

class ArpeggiatorHostFeed : public ArpeggiatorFeed, public ::testing::WithParamInterface<int>
{
};

TEST_P (ArpeggiatorHostFeed, FollowsAHostThatLoopsAndChangesTempo)
{
    const auto blockSize = GetParam();
    processor->setPlayConfigDetails (0, 2, kRate, 4096);
    processor->prepareToPlay (kRate, 4096);

    OMBRIX::Testing::SimulatedPlayHead host;
    host.playing = false;
    processor->setPlayHead (&host);
    setParameter ("ARP_ON", 1.0f);
    render (64);

    // The host starts inside a step at beat 2.1 (its sample position 0, so only the musical
    // position tells where the steps are), plays to beat 16 (the tempo rising from 120 to 150
    // at beat 8), loops back into a step at beat 4.05 and plays on to beat 20. It ends a block
    // at the loop end. Each block must start as many voices as it holds sixteenths, plus the
    // step in progress where the transport starts or jumps, when it began within the block's length.
    host.playing = true;
    host.ppqPosition = 2.1;
    juce::MidiBuffer key;
    key.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), 0);
    bool looped = false, restarted = true;
    int total = 0;

    for (int block = 0;; ++block)
    {
        host.bpm = host.ppqPosition >= 8.0 ? 150.0 : 120.0;
        const auto samplesPerBeat = kRate * 60.0 / host.bpm;
        const auto end = looped ? 20.0 : 16.0;
        const auto n = std::min ((double) blockSize, std::floor ((end - host.ppqPosition) * samplesPerBeat));

        if (n < 1.0)
        {
            if (looped)
                break;

            host.jumpTo (4.05);
            looped = restarted = true;
            continue;
        }

        const auto spanEnd = std::min (host.ppqPosition + n / samplesPerBeat, end);
        int expected = 0;

        for (auto i = std::ceil (host.ppqPosition / 0.25); i * 0.25 < spanEnd; ++i)
            ++expected;

        const auto intoStep = (host.ppqPosition - std::floor (host.ppqPosition / 0.25) * 0.25) * samplesPerBeat;

        if (restarted && intoStep > 0.5 && intoStep <= n + 0.5)
            ++expected;

        const auto before = voiceStarts();
        juce::MidiBuffer none;
        render (key.isEmpty() ? none : key, (int) n);
        ASSERT_EQ (voiceStarts() - before, expected) << "block " << block << " at beat " << host.ppqPosition;

        total += expected;
        key.clear();
        restarted = false;
        host.advance ((int) n);
    }

    EXPECT_GT (total, 100);
    processor->setPlayHead (nullptr);
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, ArpeggiatorHostFeed, ::testing::Values (64, 441, 4096));
