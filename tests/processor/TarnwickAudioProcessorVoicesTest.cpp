// The Voices control: at most VOICES voices sound at once. A chord of n
// notes under limits 1, 4, 8 and 16 sounds as many of them as the limit
// lets, the newest always among them, and a chord that fits the limit plays
// sample for sample as under all 16 voices; automation that lowers the
// limit under a held chord stops the surplus in the block it arrives,
// without a click, allocation or lock, leaves no note hanging, and a limit
// raised again lets new notes sound.
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/RenderHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

int soundingVoices (TarnwickAudioProcessor& processor)
{
    auto sounding = 0;
    auto& synth = processor.getSynth();

    for (int v = 0; v < synth.getNumVoices(); ++v)
        sounding += synth.getVoice (v)->isVoiceActive() ? 1 : 0;

    return sounding;
}

bool plays (TarnwickAudioProcessor& processor, int note)
{
    auto& synth = processor.getSynth();

    for (int v = 0; v < synth.getNumVoices(); ++v)
        if (synth.getVoice (v)->isVoiceActive() && synth.getVoice (v)->getCurrentlyPlayingNote() == note)
            return true;

    return false;
}

/** n notes a minor third apart from 40 up, struck one after the other in the first block, after what the
    score already holds. */
RenderScore chordOf (int n, RenderScore score = {})
{
    for (int i = 0; i < n; ++i)
        score.noteOn (i, 40 + 3 * i, 0.7f);

    return score;
}

/** The largest step from one sample to the next over both channels. */
float largestStep (const juce::AudioBuffer<float>& audio, int start, int end)
{
    auto largest = 0.0f;

    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = juce::jmax (1, start); i < end; ++i)
            largest = juce::jmax (largest, std::abs (audio.getSample (c, i) - audio.getSample (c, i - 1)));

    return largest;
}
} // namespace

TEST (ProcessorVoices, AChordSoundsAsManyOfItsNotesAsTheLimitLets)
{
    const auto seconds = (int) (0.2 * kRate);

    for (const auto limit : { 1, 4, 8, 16 })
    {
        for (const auto notes : { 1, 4, 8, 12, 16 })
        {
            SCOPED_TRACE ("VOICES " + juce::String (limit) + ", " + juce::String (notes) + " notes");
            RenderHarness limited ({ kRate, kBlock, 2, 3 });
            ASSERT_TRUE (limited.setParameter ("VOICES", (float) limit));
            const auto played = limited.render (chordOf (notes), seconds);

            EXPECT_EQ (soundingVoices (limited.getProcessor()), juce::jmin (notes, limit));
            EXPECT_TRUE (plays (limited.getProcessor(), 40 + 3 * (notes - 1))) << "the newest note sounds";

            if (notes > limit)
                continue;

            RenderHarness all ({ kRate, kBlock, 2, 3 });
            ASSERT_TRUE (all.setParameter ("VOICES", 16.0f));
            const auto unlimited = all.render (chordOf (notes), seconds);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < seconds; ++i)
                    ASSERT_EQ (played.getSample (c, i), unlimited.getSample (c, i)) << "channel " << c << ", sample " << i;
        }
    }
}

TEST (ProcessorVoices, ALimitLoweredUnderAHeldChordStopsTheSurplusWithoutAClickOrAHungNote)
{
    RenderHarness harness ({ kRate, kBlock, 2, 3 });
    auto& processor = harness.getProcessor();
    ASSERT_EQ (harness.getParameter ("VOICES"), 8.0f) << "the default";
    const auto held = harness.render (chordOf (8), (int) (0.3 * kRate));
    ASSERT_EQ (soundingVoices (processor), 8);
    const auto ownStep = largestStep (held, held.getNumSamples() - (int) (0.1 * kRate), held.getNumSamples());

    // The automation arrives as a host delivers it: the value changes, then the next block plays.
    ASSERT_TRUE (harness.setParameter ("VOICES", 2.0f));
    juce::AudioBuffer<float> after (2, 4 * kBlock + 1);
    after.copyFrom (0, 0, held, 0, held.getNumSamples() - 1, 1);
    after.copyFrom (1, 0, held, 1, held.getNumSamples() - 1, 1);
    juce::AudioBuffer<float> block (2, kBlock);
    juce::MidiBuffer midi;

    for (int b = 0; b < 4; ++b)
    {
        const ScopedAllocationCounter allocations;
        const ScopedLockCounter locks;
        processor.processBlock (block, midi);
        EXPECT_EQ (allocations.count(), 0) << "block " << b;
        EXPECT_EQ (locks.count(), 0) << "block " << b;
        EXPECT_EQ (soundingVoices (processor), 2) << "block " << b;

        for (int c = 0; c < 2; ++c)
            after.copyFrom (c, 1 + b * kBlock, block, c, 0, kBlock);
    }

    EXPECT_LE (largestStep (after, 1, after.getNumSamples()), ownStep * 1.25f) << "the chord's own largest step is " << ownStep;
    EXPECT_GT (after.getMagnitude (0, 1 + 2 * kBlock, 2 * kBlock), 0.01f) << "the two voices left play on";

    // Every key let go: nothing hangs.
    RenderScore release;
    for (int i = 0; i < 8; ++i)
        release.noteOff (0, 40 + 3 * i);
    harness.render (release, (int) (3.0 * kRate));
    EXPECT_EQ (soundingVoices (processor), 0);

    // Raised again by automation, a new chord of eight sounds whole.
    RenderScore raised;
    raised.parameter (0, "VOICES", 8.0f);
    harness.render (chordOf (8, raised), (int) (0.1 * kRate));
    EXPECT_EQ (soundingVoices (processor), 8);
}
