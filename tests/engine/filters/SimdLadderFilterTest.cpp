// The SIMD ladder against JUCE's own LPF24 ladder: the same samples, bit for
// bit, on an impulse, a sweep, an overdriven sine and noise, through cutoff
// and resonance glides, at several rates, channel counts and block sizes.
#include "engine/filters/SimdLadderFilter.h"
#include "platform/SimdKernels.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Picks the waveform that sourceSample computes. Two are quiet or in range, one is far beyond full
// scale and one is random, so the ladders are compared both near their linear range and deep in
// saturation.
enum class Signal
{
    impulse,
    sweep,
    overdrivenSine,
    noise
};

// One parameter set of the bit-for-bit test. The channel count and block size go into the
// ProcessSpec of both ladders, so they are prepared identically.
struct LadderCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Signal signal;
    double sampleRate;
    int channels;
    // Need not divide the signal's length, since the last block is cut short. It should leave more
    // than 40 blocks in half a second, or the reset at block 40 is not reached.
    int blockSize;
};

// Computes one input sample from its position, except for noise, which draws the next number from
// random. The result for noise therefore depends on the order of calls: filling channel after
// channel gives each channel its own stretch of the sequence.
float sourceSample (Signal signal, int channel, int i, double rate, juce::Random& random)
{
    const auto t = (double) i / rate;

    switch (signal)
    {
        // The second impulse comes long after the reset at block 40. With blocks of 16 it falls in
        // block 312 at offset 8, so it meets cleared memories, moved settings and a position
        // inside a block.
        case Signal::impulse: return i == 0 || i == 5000 ? 1.0f : 0.0f;
        // The phase 20t + 2000t² gives a frequency of 20 + 4000t, which rises from 20 Hz to 2020
        // Hz over the half second. The second channel is inverted at half the level, so a mix-up
        // of channels shows.
        case Signal::sweep: return (float) (0.7 * std::sin (juce::MathConstants<double>::twoPi * (20.0 * t + 2000.0 * t * t)) * (channel == 0 ? 1.0 : -0.5));
        // At eight times full scale the ladder's saturation dominates. Channel 0 runs at 110 Hz
        // and channel 1 at 150 Hz, so the two saturate at different moments.
        case Signal::overdrivenSine: return (float) (8.0 * std::sin (juce::MathConstants<double>::twoPi * (110.0 + 40.0 * channel) * t));
        case Signal::noise: return random.nextFloat() * 2.0f - 1.0f;
    }

    // Reached only by a value outside the enumerators; it gives every path a return value.
    return 0.0f;
}

// Empty because it only carries the parameter; both ladders are built inside the test body.
class SimdLadderFilterMatchesJuce : public ::testing::TestWithParam<LadderCase>
{
};

// Runs both ladders in step over copies of one input. They get the same settings at the same block
// boundaries and are compared after the whole signal, so a difference in state that shows up late
// is still caught.
TEST_P (SimdLadderFilterMatchesJuce, BitForBit)
{
    const auto& c = GetParam();
    // Half a second: 24000 samples at 48 kHz, 22050 at 44.1 kHz and 48000 at 96 kHz.
    const auto numSamples = (int) (c.sampleRate * 0.5);
    // The fixed seed repeats the same noise on each run, so a reported sample index can be found
    // again.
    juce::Random random (7);

    juce::AudioBuffer<float> input (c.channels, numSamples);

    for (int ch = 0; ch < c.channels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            input.setSample (ch, i, sourceSample (c.signal, ch, i, c.sampleRate, random));

    juce::dsp::LadderFilter<float> reference;
    // JUCE's ladder starts in its 12 dB mode, which would not match the 24 dB slope compared here.
    reference.setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
    OMBRIXFilters::SimdLadderFilter ladder;

    const juce::dsp::ProcessSpec spec { c.sampleRate, (juce::uint32) c.blockSize, (juce::uint32) c.channels };
    reference.prepare (spec);
    ladder.prepare (spec);

    // Both ladders filter in place, so each needs its own copy of the input.
    auto expected = input;
    auto actual = input;

    for (int start = 0, block = 0; start < numSamples; start += c.blockSize, ++block)
    {
        // A new cutoff and resonance every few blocks, so that the glides
        // start, overlap and land inside blocks.
        if (block % 7 == 0)
        {
            // Steps of 0.4 octave from 40 Hz up to at most 40 × 2^8.8, about 17.8 kHz, below half
            // of the lowest rate used. Block 7 gives 40 × 2^2.8, about 279 Hz, with resonance 0.7;
            // block 14 gives about 1940 Hz with 0.3. At blocks of 16 the targets change every 112
            // samples, so JUCE's 50 ms glide is redirected in flight; at blocks of 512 it lands
            // first.
            const auto cutoff = 40.0f * std::pow (2.0f, (float) (block % 23) * 0.4f);
            // Eleven steps from 0 to 1, the whole range JUCE's setter accepts. The moduli 23 and
            // 11 differ, so cutoff and resonance do not repeat in step.
            const auto resonance = (float) (block % 11) / 10.0f;
            reference.setCutoffFrequencyHz (cutoff);
            reference.setResonance (resonance);
            ladder.setCutoffFrequencyHz (cutoff);
            ladder.setResonance (resonance);
        }

        // Block 40 lies between the changes at 35 and 42, so the reset hits settings already in
        // force. The 512-sample case has just 44 blocks, so a much later block would skip the
        // reset there.
        if (block == 40)
        {
            reference.reset();
            ladder.reset();
        }

        // The last block takes what is left: 22050 samples in blocks of 512 end with one of 34,
        // and 48000 in blocks of 13 end with one of 4.
        const auto length = juce::jmin (c.blockSize, numSamples - start);
        // These blocks are views into the buffers, so filtering them writes the results straight
        // into expected and actual.
        auto expectedBlock = juce::dsp::AudioBlock<float> (expected).getSubBlock ((size_t) start, (size_t) length);
        auto actualBlock = juce::dsp::AudioBlock<float> (actual).getSubBlock ((size_t) start, (size_t) length);
        reference.process (juce::dsp::ProcessContextReplacing<float> (expectedBlock));
        ladder.process (actualBlock);
    }

    for (int ch = 0; ch < c.channels; ++ch)
    {
        const auto* e = expected.getReadPointer (ch);
        const auto* a = actual.getReadPointer (ch);

        // Comparing bytes is stricter than comparing values: 0.0 and -0.0 count as different,
        // while two NaNs with the same bits count as equal. ASSERT stops at the first difference,
        // since the samples after it would mostly differ too.
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (std::memcmp (&e[i], &a[i], sizeof (float)), 0)
                << "channel " << ch << " sample " << i << ": JUCE " << e[i] << ", ours " << a[i];
    }
}

// The block sizes cover 16 and 512, 13, which no vector width of four or eight divides, and 1,
// where all state has to survive from call to call. One and five channels leave vector lanes
// without a partner.
INSTANTIATE_TEST_SUITE_P (Signals, SimdLadderFilterMatchesJuce,
                          ::testing::Values (LadderCase { "impulse_stereo_48k", Signal::impulse, 48000.0, 2, 16 },
                                             LadderCase { "sweep_stereo_48k", Signal::sweep, 48000.0, 2, 16 },
                                             LadderCase { "overdriven_stereo_44k", Signal::overdrivenSine, 44100.0, 2, 512 },
                                             LadderCase { "noise_mono_96k", Signal::noise, 96000.0, 1, 13 },
                                             LadderCase { "noise_five_channels_48k", Signal::noise, 48000.0, 5, 1 },
                                             LadderCase { "sweep_stereo_single_samples", Signal::sweep, 48000.0, 2, 1 }),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

// The passes take two channels, then one, then two. If the middle pass disturbed the second
// channel's memories, the third would differ from JUCE's output.
TEST (SimdLadderFilter, ChannelsLeftOutOfABlockKeepTheirMemories)
{
    // A block of one channel after stereo blocks leaves channel 2's memories
    // where they were, as JUCE's per-channel loop does.
    juce::dsp::LadderFilter<float> reference;
    reference.setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
    OMBRIXFilters::SimdLadderFilter ladder;
    const juce::dsp::ProcessSpec spec { 48000.0, 64, 2 };
    reference.prepare (spec);
    ladder.prepare (spec);
    // Set after prepare, so the cutoff is still gliding through all 192 samples; the glide must
    // move on during the one-channel pass as well.
    reference.setCutoffFrequencyHz (800.0f);
    ladder.setCutoffFrequencyHz (800.0f);

    juce::AudioBuffer<float> expected (2, 64), actual (2, 64);

    for (int pass = 0; pass < 3; ++pass)
    {
        const auto channels = pass == 1 ? 1 : 2;

        // The sine runs on across passes: pass 1 starts at phase 0.05 × 64 = 3.2. The factor 0.3
        // keeps the second channel's memories different from the first's.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                expected.setSample (ch, i, std::sin (0.05f * (float) (i + 64 * pass)) * (ch == 0 ? 1.0f : 0.3f));

        // Copied before either ladder runs, because both overwrite their input.
        actual.makeCopyOf (expected);
        auto e = juce::dsp::AudioBlock<float> (expected).getSubsetChannelBlock (0, (size_t) channels);
        auto a = juce::dsp::AudioBlock<float> (actual).getSubsetChannelBlock (0, (size_t) channels);
        reference.process (juce::dsp::ProcessContextReplacing<float> (e));
        ladder.process (a);

        // Compares both channels even in the one-channel pass, where the second must still hold
        // its unfiltered input.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ (expected.getSample (ch, i), actual.getSample (ch, i)) << "pass " << pass << " channel " << ch << " sample " << i;
    }
}
} // namespace

namespace
{
// For each segment JUCE's ladders run at once, one after another, while the ladders under test are
// gathered and run in a single call. Their state carries over all 200 segments, so an error in one
// lane's memories or glide keeps showing later.
TEST (SimdLadderFilter, FiltersProcessedTogetherGiveWhatEachGivesAlone)
{
    // Up to sixteen ladders side by side (mono and stereo blocks, gliding and
    // resting cutoffs, glides that land inside a block, resets) against
    // JUCE's ladders run one by one, in blocks of 16 samples and of uneven
    // lengths, on either kernel set.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
        for (const auto& [count, uneven] : { std::pair { 1, false }, { 3, false }, { 8, false }, { 16, false }, { 3, true }, { 5, true }, { 16, true } })
        {
            // Without AVX2 the processor cannot run those kernels; the test then covers the
            // baseline set alone.
            if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
                continue;

            // A named object, so it lasts to the end of this combination; an unnamed temporary
            // would be destroyed at the end of its statement, before any filtering.
            const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
            constexpr int maxLength = 37;
            std::vector<juce::dsp::LadderFilter<float>> references ((size_t) count);
            // Held by pointer, so the raw pointers handed to processTogether do not depend on
            // where the vector keeps its elements.
            std::vector<std::unique_ptr<OMBRIXFilters::SimdLadderFilter>> ladders;
            std::vector<juce::AudioBuffer<float>> expected, actual;
            juce::Random random (31);

            for (int f = 0; f < count; ++f)
            {
                // Filters 1, 4, 7, 10 and 13 are mono. Sixteen filters thus bring 27 channels,
                // with mono ones in between, so a filter's lanes do not simply start at twice its
                // index.
                const auto channels = f % 3 == 1 ? 1 : 2;
                auto& reference = references[(size_t) f];
                reference.setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
                ladders.push_back (std::make_unique<OMBRIXFilters::SimdLadderFilter>());
                const juce::dsp::ProcessSpec spec { 48000.0, maxLength, (juce::uint32) channels };
                reference.prepare (spec);
                ladders.back()->prepare (spec);
                expected.emplace_back (channels, maxLength);
                actual.emplace_back (channels, maxLength);
            }

            for (int segment = 0; segment < 200; ++segment)
            {
                // 11 and 37 share no factor, so the uneven lengths go through all of 1 to 37 in 37
                // segments, starting 1, 12, 23, 34, 8.
                const auto length = uneven ? 1 + (segment * 11) % maxLength : 16;
                std::vector<OMBRIXFilters::SimdLadderFilter*> filters;
                std::vector<juce::dsp::AudioBlock<float>> blocks;

                for (int f = 0; f < count; ++f)
                {
                    // Some cutoffs move every segment, some now and then, some never.
                    if (f % 4 == 0 || (f % 4 == 1 && segment % 9 == 0) || segment == 0)
                    {
                        // Filters whose index is a multiple of 4 come here each segment, those one
                        // above every ninth, and the rest only at segment 0. Filter 4 at segment
                        // 20 gets (20 × 5) % 80 = 20, so 60 + 180 × 20 = 3660 Hz, and resonance
                        // 4/9. The highest cutoff is 14280 Hz.
                        const auto cutoff = 60.0f + 180.0f * (float) ((segment * (f + 1)) % 80);
                        const auto resonance = (float) ((segment + f) % 10) / 9.0f;
                        references[(size_t) f].setCutoffFrequencyHz (cutoff);
                        references[(size_t) f].setResonance (resonance);
                        ladders[(size_t) f]->setCutoffFrequencyHz (cutoff);
                        ladders[(size_t) f]->setResonance (resonance);
                    }

                    // Only the even filters are reset, so cleared lanes run beside lanes that keep
                    // their memories in the same call.
                    if (segment == 120 && f % 2 == 0)
                    {
                        references[(size_t) f].reset();
                        ladders[(size_t) f]->reset();
                    }

                    // Gives the buffer this segment's length without a new allocation where the
                    // old one is large enough. The old contents are not kept; the loop below fills
                    // all of it.
                    expected[(size_t) f].setSize (expected[(size_t) f].getNumChannels(), length, false, false, true);

                    // The level grows with the index, up to 16 times full scale for filter 15, so
                    // the filters saturate differently and a result that lands in the wrong lane
                    // does not match.
                    for (int ch = 0; ch < expected[(size_t) f].getNumChannels(); ++ch)
                        for (int i = 0; i < length; ++i)
                            expected[(size_t) f].setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * (1.0f + (float) f));

                    actual[(size_t) f].makeCopyOf (expected[(size_t) f]);
                    auto block = juce::dsp::AudioBlock<float> (expected[(size_t) f]);
                    references[(size_t) f].process (juce::dsp::ProcessContextReplacing<float> (block));
                    filters.push_back (ladders[(size_t) f].get());
                    blocks.emplace_back (actual[(size_t) f]);
                }

                // The addresses are taken once blocks has stopped growing; an earlier pointer
                // would dangle as soon as emplace_back moved the elements.
                std::vector<juce::dsp::AudioBlock<float>*> blockPointers;

                for (auto& block : blocks)
                    blockPointers.push_back (&block);

                OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), count);

                for (int f = 0; f < count; ++f)
                    for (int ch = 0; ch < expected[(size_t) f].getNumChannels(); ++ch)
                        for (int i = 0; i < length; ++i)
                            ASSERT_EQ (expected[(size_t) f].getSample (ch, i), actual[(size_t) f].getSample (ch, i))
                                << (kernels == OMBRIX::Simd::KernelSet::avx2 ? "AVX2, " : "baseline, ") << count << " filters, filter " << f << ", segment " << segment << ", channel " << ch << ", sample " << i;
            }
        }
}
} // namespace

namespace
{
// Equal input alone does not allow one lane for both channels. At segment 60 the odd filters get
// equal channels again, but their memories still differ from the stereo stretch, so copying one
// channel's result to the other would fail here.
TEST (SimdLadderFilter, AStereoPairThatIsStillOneSignalGivesWhatTwoChannelsGive)
{
    // Stereo ladders fed one signal on both channels (run as one lane), then
    // two signals, then one signal again while their memories still differ,
    // then one signal after a reset, against JUCE's ladders.
    constexpr int count = 5;
    constexpr int length = 16;
    std::vector<juce::dsp::LadderFilter<float>> references ((size_t) count);
    std::vector<std::unique_ptr<OMBRIXFilters::SimdLadderFilter>> ladders;
    std::vector<juce::AudioBuffer<float>> expected ((size_t) count, juce::AudioBuffer<float> (2, length));
    std::vector<juce::AudioBuffer<float>> actual ((size_t) count, juce::AudioBuffer<float> (2, length));
    juce::Random random (7);

    for (int f = 0; f < count; ++f)
    {
        references[(size_t) f].setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
        ladders.push_back (std::make_unique<OMBRIXFilters::SimdLadderFilter>());
        const juce::dsp::ProcessSpec spec { 48000.0, (juce::uint32) length, 2 };
        references[(size_t) f].prepare (spec);
        ladders.back()->prepare (spec);
        // Five cutoffs from 300 to 3900 Hz, set once. JUCE's glide takes 2400 samples at 48 kHz
        // and the reset comes after 1440, so the shared lane is tested while gliding and, from
        // segment 90, at rest.
        references[(size_t) f].setCutoffFrequencyHz (300.0f + 900.0f * (float) f);
        ladders.back()->setCutoffFrequencyHz (300.0f + 900.0f * (float) f);
        references[(size_t) f].setResonance (0.8f);
        ladders.back()->setResonance (0.8f);
    }

    for (int segment = 0; segment < 120; ++segment)
    {
        // Filter f turns stereo for segments 30..59 when f is odd; all are
        // reset at segment 90.
        std::vector<OMBRIXFilters::SimdLadderFilter*> filters;
        std::vector<juce::dsp::AudioBlock<float>> blocks;

        for (int f = 0; f < count; ++f)
        {
            const auto stereo = f % 2 == 1 && segment >= 30 && segment < 60;

            // Clears both channels' memories, which makes the pair equal again in state as well as
            // in input.
            if (segment == 90)
            {
                references[(size_t) f].reset();
                ladders[(size_t) f]->reset();
            }

            for (int i = 0; i < length; ++i)
            {
                // One draw per sample feeds both channels, so they are identical to the bit unless
                // the line below changes the second. The factor 3 drives the saturation.
                const auto x = (random.nextFloat() * 2.0f - 1.0f) * 3.0f;
                expected[(size_t) f].setSample (0, i, x);
                expected[(size_t) f].setSample (1, i, stereo ? -0.5f * x : x);
            }

            actual[(size_t) f].makeCopyOf (expected[(size_t) f]);
            auto block = juce::dsp::AudioBlock<float> (expected[(size_t) f]);
            references[(size_t) f].process (juce::dsp::ProcessContextReplacing<float> (block));
            filters.push_back (ladders[(size_t) f].get());
            blocks.emplace_back (actual[(size_t) f]);
        }

        std::vector<juce::dsp::AudioBlock<float>*> blockPointers;

        for (auto& block : blocks)
            blockPointers.push_back (&block);

        OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), count);

        for (int f = 0; f < count; ++f)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (expected[(size_t) f].getSample (ch, i), actual[(size_t) f].getSample (ch, i))
                        << "filter " << f << ", segment " << segment << ", channel " << ch << ", sample " << i;
    }
}
} // namespace

namespace
{
// JUCE's ladders are called once per segment, while the ladders under test get the whole stretch
// and a table of settings in one call. Sample for sample equality then shows that settings, glides
// and gains take effect at exactly the segment starts.
TEST (SimdLadderFilter, AStretchOfSegmentsGivesWhatACallPerSegmentGives)
{
    // Stretches of 1 to 32 segments of uneven lengths, each segment with
    // cutoffs and resonances of its own for some ladders (now and then, or
    // never, for others, so that glides land inside a stretch and on a
    // segment's start), against JUCE's ladders given the settings before
    // each segment, on either kernel set. In pairs, each odd ladder takes
    // the settings of the one before it, as the voices of a chord that one
    // modulation moves do, but now and then a segment of its own, which
    // leaves its glides standing apart from its partner's for a while; in
    // a group of all of them, every ladder takes the first one's, so that
    // every lane steps one set of glides. Every other stretch scales each
    // segment's input by a gain of its own first, as a drive stage would.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
        for (const int alike : { 1, 2, 16 })
            for (const int count : { 1, 5, 16 })
            {
                if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
                    continue;

                const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
                // Segments are at most 16 samples long, so this holds the longest stretch
                // possible.
                constexpr int maxLength = OMBRIXFilters::LadderSegments::kMaxSegments * 16;
                std::vector<juce::dsp::LadderFilter<float>> references ((size_t) count);
                std::vector<std::unique_ptr<OMBRIXFilters::SimdLadderFilter>> ladders;
                std::vector<juce::AudioBuffer<float>> expected, actual;
                juce::Random random (47);

                for (int f = 0; f < count; ++f)
                {
                    const auto channels = f % 3 == 1 ? 1 : 2;
                    references[(size_t) f].setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
                    ladders.push_back (std::make_unique<OMBRIXFilters::SimdLadderFilter>());
                    const juce::dsp::ProcessSpec spec { 48000.0, maxLength, (juce::uint32) channels };
                    references[(size_t) f].prepare (spec);
                    ladders.back()->prepare (spec);
                    expected.emplace_back (channels, maxLength);
                    actual.emplace_back (channels, maxLength);
                }

                // Counts on across stretches, so the rules for settings and lengths do not restart
                // with each call.
                auto segmentIndex = 0;
                // Keeps each ladder's settings between segments, because the table needs an entry
                // for every segment, also where nothing changes. The starting values are replaced
                // at segment 0.
                std::vector<float> cutoffs ((size_t) count, 1000.0f), resonances ((size_t) count, 0.0f);

                for (int stretch = 0; stretch < 60; ++stretch)
                {
                    OMBRIXFilters::LadderSegments segments;
                    // 7 shares no factor with 32, so the count takes each value from 1 to 32
                    // within 32 stretches, starting 1, 8, 15, 22.
                    segments.count = 1 + (stretch * 7) % OMBRIXFilters::LadderSegments::kMaxSegments;
                    segments.scalesInput = stretch % 2 == 1;
                    std::vector<int> lengths;
                    auto total = 0;

                    for (int j = 0; j < segments.count; ++j)
                    {
                        segments.start[j] = total;
                        // segmentIndex still stands at the stretch's first segment here, so j
                        // alone varies the length. In stretch 1 it is 1, which gives lengths 2, 7,
                        // 12, 1 and starts 0, 2, 9, 21.
                        lengths.push_back (1 + (segmentIndex + 5 * j) % 16);
                        total += lengths.back();
                    }

                    for (int f = 0; f < count; ++f)
                    {
                        for (int ch = 0; ch < expected[(size_t) f].getNumChannels(); ++ch)
                            for (int i = 0; i < total; ++i)
                                expected[(size_t) f].setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * (1.0f + (float) f));

                        // Must be copied before the gains are applied: expected is scaled in place
                        // below, while actual has to reach the call unscaled.
                        actual[(size_t) f].makeCopyOf (expected[(size_t) f]);
                    }

                    for (int j = 0; j < segments.count; ++j, ++segmentIndex)
                    {
                        for (int f = 0; f < count; ++f)
                        {
                            auto& reference = references[(size_t) f];

                            // Moving every segment, now and then, or holding.
                            auto& cutoff = cutoffs[(size_t) f];
                            auto& resonance = resonances[(size_t) f];

                            // True for odd ladders in groups of two at segments 11, 48, 85 and so
                            // on.
                            const auto apart = alike == 2 && f % 2 == 1 && segmentIndex % 37 == 11;
                            // The index whose settings this ladder follows. In pairs ladder 5
                            // follows 4; in groups of 16 all follow 0; alone or apart a ladder
                            // follows itself.
                            const auto rule = ! apart ? f - f % alike : f;

                            // In pairs, ladder 5 follows rule 4 and so changes every 40th segment.
                            // At segment 11 it stands apart with 60 + 97 × (66 % 150) = 6462 Hz
                            // while ladder 4 holds; at segment 40 both take 60 + 97 × (200 % 150)
                            // = 4910 Hz.
                            if (rule % 3 == 0 || (rule % 3 == 1 && segmentIndex % 40 == 0) || segmentIndex == 0 || apart)
                            {
                                cutoff = 60.0f + 97.0f * (float) ((segmentIndex * (rule + 1)) % 150);
                                resonance = (float) ((segmentIndex + rule) % 10) / 9.0f;
                            }

                            reference.setCutoffFrequencyHz (cutoff);
                            reference.setResonance (resonance);
                            segments.cutoffHz[f][j] = cutoff;
                            segments.resonance[f][j] = resonance;

                            // The first segment's settings also go in through the setters, before
                            // the call; later ones reach the ladders through the table alone.
                            if (j == 0)
                            {
                                ladders[(size_t) f]->setCutoffFrequencyHz (cutoff);
                                ladders[(size_t) f]->setResonance (resonance);
                            }

                            auto block = juce::dsp::AudioBlock<float> (expected[(size_t) f])
                                             .getSubBlock ((size_t) segments.start[j], (size_t) lengths[(size_t) j]);
                            // One of 0.5, 0.75, 1.0 and 1.25. It is filled in even when
                            // scalesInput is false, so a call that applied gains regardless would
                            // not match the reference.
                            segments.inputGain[f][j] = 0.5f + 0.25f * (float) ((segmentIndex + rule) % 4);

                            if (segments.scalesInput)
                                block.multiplyBy (segments.inputGain[f][j]);

                            reference.process (juce::dsp::ProcessContextReplacing<float> (block));
                        }
                    }

                    std::vector<OMBRIXFilters::SimdLadderFilter*> filters;
                    std::vector<juce::dsp::AudioBlock<float>> blocks;
                    std::vector<juce::dsp::AudioBlock<float>*> blockPointers;

                    for (int f = 0; f < count; ++f)
                    {
                        filters.push_back (ladders[(size_t) f].get());
                        // The buffers are as long as the longest stretch, so the view is cut to
                        // the samples this one uses.
                        blocks.push_back (juce::dsp::AudioBlock<float> (actual[(size_t) f]).getSubBlock (0, (size_t) total));
                    }

                    for (auto& block : blocks)
                        blockPointers.push_back (&block);

                    OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), count, segments);

                    for (int f = 0; f < count; ++f)
                        for (int ch = 0; ch < expected[(size_t) f].getNumChannels(); ++ch)
                            for (int i = 0; i < total; ++i)
                                ASSERT_EQ (expected[(size_t) f].getSample (ch, i), actual[(size_t) f].getSample (ch, i))
                                    << (kernels == OMBRIX::Simd::KernelSet::avx2 ? "AVX2, " : "baseline, ") << "groups of " << alike << ", "
                                    << count << " filters, filter " << f
                                    << ", stretch " << stretch << ", channel " << ch << ", sample " << i;
                }
            }
}
} // namespace

namespace
{
// Runs each combination of kernel set and segmentation on fresh ladders, then works out the
// expected flag from the samples left in the buffers rather than from the case's settings.
TEST (SimdLadderFilter, TheFilterPassSaysWhichBlocksCameOutFinite)
{
    // Nine filters in one call (two chunks of lanes on either kernel set),
    // their settings held or taken at a segment start: a block is reported
    // finite exactly when the pass wrote every channel of it and found every
    // sample finite. A filter prepared for fewer channels than its block
    // holds leaves a channel unwritten, so its block is never reported.
    struct FilterCase
    {
        const char* name;
        // A block with more channels than were prepared leaves the surplus as it was.
        int preparedChannels, blockChannels;
        bool oneSignal; // both channels carry the same samples (one lane for both)
        float cutoffHz, resonance;
        bool nanInInput;
    };

    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    // Cases with bad settings or input stand between ordinary ones, so a flag that spread to a
    // neighbouring lane, or to the next chunk, would be noticed.
    const FilterCase cases[] = {
        { "stereo", 2, 2, false, 1200.0f, 0.5f, false },
        { "mono", 1, 1, false, 300.0f, 0.9f, false },
        { "one signal in two channels", 2, 2, true, 5000.0f, 0.2f, false },
        { "a NaN cutoff", 2, 2, false, nan, 0.5f, false },
        { "a NaN cutoff on one signal", 2, 2, true, nan, 0.5f, false },
        { "an infinite resonance", 2, 2, false, 800.0f, inf, false },
        { "a NaN in the input", 2, 2, false, 2000.0f, 0.7f, true },
        { "a channel left unwritten", 1, 2, false, 900.0f, 0.3f, false },
        { "stereo after the others", 2, 2, false, 15000.0f, 1.0f, false },
    };
    constexpr int count = (int) std::size (cases);
    constexpr int length = 64;

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
        for (const auto segmented : { false, true })
        {
            if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
                continue;

            const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
            std::vector<std::unique_ptr<OMBRIXFilters::SimdLadderFilter>> ladders;
            std::vector<juce::AudioBuffer<float>> buffers;
            std::vector<juce::dsp::AudioBlock<float>> blocks;
            std::vector<OMBRIXFilters::SimdLadderFilter*> filters;
            OMBRIXFilters::LadderSegments segments;
            segments.count = segmented ? 2 : 1;
            // The second segment covers samples 23 to 63. The offset is no multiple of four or
            // eight; without segments the entry is not used.
            segments.start[1] = 23;
            juce::Random random (5);

            for (int f = 0; f < count; ++f)
            {
                const auto& c = cases[f];
                ladders.push_back (std::make_unique<OMBRIXFilters::SimdLadderFilter>());
                ladders.back()->prepare ({ 48000.0, (juce::uint32) length, (juce::uint32) c.preparedChannels });

                // Segmented, the case's settings arrive at the second segment's start.
                ladders.back()->setCutoffFrequencyHz (segmented ? 1000.0f : c.cutoffHz);
                // The first 23 samples run on ordinary settings, so a NaN or infinity that arrives
                // mid-block must still turn the flag. Entry 0 of the table stays unfilled here;
                // the setters supply the first segment.
                ladders.back()->setResonance (segmented ? 0.4f : c.resonance);
                segments.cutoffHz[f][1] = c.cutoffHz;
                segments.resonance[f][1] = c.resonance;

                auto& buffer = buffers.emplace_back (c.blockChannels, length);

                for (int i = 0; i < length; ++i)
                {
                    // A single NaN at sample 30, which is in the second segment when there are
                    // two. Multiplying it by -0.5 leaves it NaN, so both channels carry it.
                    const auto x = c.nanInInput && i == 30 ? nan : random.nextFloat() * 2.0f - 1.0f;

                    for (int ch = 0; ch < c.blockChannels; ++ch)
                        buffer.setSample (ch, i, c.oneSignal || ch == 0 ? x : -0.5f * x);
                }

                filters.push_back (ladders.back().get());
            }

            // The views are made after the last buffer is added, since growth of the vector could
            // move the buffers they point into.
            for (auto& buffer : buffers)
                blocks.emplace_back (buffer);

            std::vector<juce::dsp::AudioBlock<float>*> blockPointers;

            for (auto& block : blocks)
                blockPointers.push_back (&block);

            // Starts as true, so an expected false has to be written by the call. It is a plain
            // array because std::vector<bool> cannot supply a pointer to bool.
            bool finite[count];
            std::fill (std::begin (finite), std::end (finite), true);

            if (segmented)
                OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), count, segments, finite);
            else
                OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), count, finite);

            for (int f = 0; f < count; ++f)
            {
                const auto& c = cases[f];
                auto allFinite = true;

                for (int ch = 0; ch < c.blockChannels; ++ch)
                    for (int i = 0; i < length; ++i)
                        allFinite = allFinite && std::isfinite (buffers[(size_t) f].getSample (ch, i));

                // False for the block of two channels prepared for one. Its second channel still
                // holds finite noise, so allFinite alone would wrongly expect true.
                const auto written = c.preparedChannels >= c.blockChannels;
                EXPECT_EQ (finite[f], written && allFinite)
                    << c.name << (segmented ? ", segmented" : "") << (kernels == OMBRIX::Simd::KernelSet::avx2 ? ", AVX2" : ", baseline");

                // The cases that stand for a fault do come out with one.
                if (std::isnan (c.cutoffHz) || std::isinf (c.resonance))
                {
                    // Keeps the comparison above from passing for the wrong reason: if these
                    // settings gave finite output, no false flag caused by a bad setting would
                    // have been tested.
                    EXPECT_FALSE (allFinite) << c.name;
                }
            }
        }
}
} // namespace
