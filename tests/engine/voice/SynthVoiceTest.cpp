// The synth voice driven through the synthesiser, as the processor drives it:
// a held note follows its amp envelope and ends in the block its envelope
// ends, glide, pan, sub, hard sync, oversampling (aliasing and held notes
// across a switch), voice stealing without clicks, and a long render with
// switches and automation that must not allocate after its first block.
#include <gtest/gtest.h>

#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "platform/FftFactory.h"
#include "engine/EngineSettings.h"
#include "engine/voice/Synth.h"
#include "engine/wavetable/FactoryWavetables.h"
#include "platform/SimdKernels.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/TestEnvironment.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <vector>

using namespace OMBRIX::Voice;

using namespace OMBRIX;

using OMBRIX::Voice::VoiceBlockValues;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

float noteHz (int note)
{
    return 440.0f * std::pow (2.0f, (float) (note - 69) / 12.0f);
}

// A synthesiser of real voices and one set of block values, rendered block by block.
class VoiceRig
{
public:
    explicit VoiceRig (int numVoices = 1, double rate = kRate, int block = kBlock, int channels = 2)
        : blockSize (block), buffer (channels, block)
    {
        for (int i = 0; i < numVoices; ++i)
        {
            auto* voice = new SynthVoice();
            voice->setVoiceIndex (i);
            voice->setSettings (&values);
            voice->prepareToPlay (rate, block, channels);
            synth.addVoice (voice);
        }

        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (rate);

        // Oscillator A alone, a plain saw through an open filter, quick envelope.
        values.mix = 0.0f;
        values.envelopes[0].attack = 0.001f;
        values.envelopes[0].decay = 0.001f;
        values.envelopes[0].sustain = 1.0f;
        values.envelopes[0].release = 0.01f;
    }

    SynthVoice& voice (int index = 0) { return *dynamic_cast<SynthVoice*> (synth.getVoice (index)); }

    /** Renders one block with the given MIDI; returns the block. */
    const juce::AudioBuffer<float>& render (const juce::MidiBuffer& midi = {})
    {
        buffer.clear();
        synth.renderNextBlock (buffer, midi, 0, blockSize);
        return buffer;
    }

    /** Renders count samples block by block and appends channel c to out. */
    void renderInto (std::vector<float>& out, int count, int channel = 0)
    {
        while (count > 0)
        {
            render();
            const auto n = std::min (count, blockSize);
            out.insert (out.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + n);
            count -= n;
        }
    }

    int activeVoices() const
    {
        int count = 0;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            count += synth.getVoice (i)->isVoiceActive() ? 1 : 0;

        return count;
    }

    VoiceBlockValues values;
    Synth synth;
    int blockSize;
    juce::AudioBuffer<float> buffer;
};

float rms (const float* data, int count)
{
    double sum = 0.0;

    for (int i = 0; i < count; ++i)
        sum += (double) data[i] * data[i];

    return (float) std::sqrt (sum / juce::jmax (1, count));
}

// Rising zero crossings per second: the fundamental of a simple wave.
float crossingHz (const std::vector<float>& signal, double rate)
{
    int crossings = 0, first = -1, last = -1;

    for (size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
        {
            if (first < 0)
                first = (int) i;

            last = (int) i;
            ++crossings;
        }

    return crossings > 1 ? (float) ((crossings - 1) * rate / (double) (last - first)) : 0.0f;
}

// The strongest partial away from the harmonics of f0 below maxHz, relative
// to the fundamental, in dB.
float worstAliasDb (const std::vector<float>& signal, float f0, double rate, float maxHz)
{
    constexpr int order = 14;
    constexpr int size = 1 << order;
    auto fft = OMBRIX::Platform::makeFft (order);
    std::vector<float> data ((size_t) size * 2, 0.0f);

    for (int i = 0; i < size; ++i)
    {
        const auto x = 2.0 * juce::MathConstants<double>::pi * (double) i / (double) size;
        const auto window = 0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2.0 * x) - 0.01168 * std::cos (3.0 * x);
        data[(size_t) i] = signal[signal.size() - (size_t) size + (size_t) i] * (float) window;
    }

    fft->performFrequencyOnlyForwardTransform (data.data());
    const auto binHz = (float) rate / (float) size;
    float fundamental = 0.0f, worst = 1.0e-12f;

    for (int bin = 2; bin < size / 2; ++bin)
    {
        const auto hz = (float) bin * binHz;
        const auto nearest = std::round (hz / f0);

        if (nearest >= 1.0f && std::abs (hz - nearest * f0) <= 6.0f * binHz)
        {
            if (nearest == 1.0f)
                fundamental = std::max (fundamental, data[(size_t) bin]);
        }
        else if (hz <= maxHz && hz >= 20.0f)
        {
            worst = std::max (worst, data[(size_t) bin]);
        }
    }

    return 20.0f * std::log10 (worst / fundamental);
}

juce::MidiBuffer noteOn (int note, int channel = 1, int at = 0)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), at);
    return midi;
}

juce::MidiBuffer noteOff (int note, int channel = 1, int at = 0)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOff (channel, note), at);
    return midi;
}
} // namespace

TEST (SynthVoiceRender, HeldSawFollowsTheAmpEnvelopeAndEndsInTheBlockItsEnvelopeEnds)
{
    VoiceRig rig;
    rig.values.envelopes[0].attack = 0.05f;
    rig.values.envelopes[0].decay = 0.05f;
    rig.values.envelopes[0].sustain = 0.5f;
    rig.values.envelopes[0].release = 0.02f;

    rig.render (noteOn (57));
    std::vector<float> left;
    rig.renderInto (left, (int) (0.5 * kRate));

    // Rising through the attack, then at half the level of a full saw (1/sqrt 3).
    const auto early = rms (left.data(), 480);
    const auto sustained = rms (left.data() + left.size() - 4800, 4800);
    EXPECT_LT (early, 0.2f);
    EXPECT_NEAR (sustained, 0.5f / std::sqrt (3.0f), 0.03f);
    EXPECT_NEAR (crossingHz (left, kRate), noteHz (57), 2.0f);

    // Band-limited: a 220 Hz saw folds back nothing audible at 48 kHz.
    EXPECT_LT (worstAliasDb (left, noteHz (57), kRate, 20000.0f), -60.0f);

    rig.render (noteOff (57));
    auto& voice = rig.voice();

    for (int block = 0; block < 200 && voice.isVoiceActive(); ++block)
    {
        EXPECT_NE (voice.getDahdsr (0).getStage(), OMBRIX::Envelopes::DahdsrEnvelope::idle);
        rig.render();
    }

    EXPECT_FALSE (voice.isVoiceActive());
    EXPECT_EQ (voice.getDahdsr (0).getStage(), OMBRIX::Envelopes::DahdsrEnvelope::idle);
}

TEST (SynthVoiceRender, GlideOfOneHundredMillisecondsTakesFourThousandEightHundredSamples)
{
    VoiceRig rig (1, kRate, 1);
    rig.values.glideTimeMs = 100.0f;

    rig.render (noteOn (60));
    rig.render (noteOn (62));
    auto& voice = rig.voice();
    EXPECT_NEAR (voice.getGlideRate(), 20.0f, 1.0e-3f);

    int samples = 1; // the note-on block rendered the first glide sample

    while (voice.isGliding() && samples < 10000)
    {
        rig.render();
        ++samples;
    }

    EXPECT_EQ (samples, 4800);
    EXPECT_FLOAT_EQ (voice.getSoundingNote(), 62.0f);

    // The same note repeated, or a note on another channel, starts without glide.
    rig.render (noteOn (62));
    EXPECT_FALSE (voice.isGliding());
    rig.render (noteOn (64, 2));
    EXPECT_FALSE (rig.voice().isGliding());
}

TEST (SynthVoiceRender, BalancePanLaw)
{
    struct Case
    {
        float pan, leftGain, rightGain;
    };

    for (const auto& c : { Case { -1.0f, 1.0f, 0.0f }, Case { 0.5f, 0.5f, 1.0f }, Case { 0.0f, 1.0f, 1.0f } })
    {
        VoiceRig centre, panned;
        panned.values.pan = c.pan;
        centre.render (noteOn (60));
        panned.render (noteOn (60));

        // Past the 30 ms pan ramp, the two rigs differ only by the pan.
        for (int i = 0; i < 20; ++i)
        {
            centre.render();
            panned.render();
        }

        const auto reference = rms (centre.buffer.getReadPointer (0), kBlock);
        ASSERT_GT (reference, 0.1f);
        EXPECT_NEAR (rms (panned.buffer.getReadPointer (0), kBlock) / reference, c.leftGain, 0.02f) << c.pan;
        EXPECT_NEAR (rms (panned.buffer.getReadPointer (1), kBlock) / reference, c.rightGain, 0.02f) << c.pan;
    }
}

TEST (SynthVoiceRender, SubPlaysAnOctaveBelow)
{
    VoiceRig rig;
    rig.values.oscillators[0].level = 0.0f;
    rig.values.oscillators[1].level = 0.0f;
    rig.values.subLevel = 1.0f;
    rig.values.subWave = 0; // sine

    rig.render (noteOn (69));
    std::vector<float> left;
    rig.renderInto (left, 24000);
    EXPECT_NEAR (crossingHz (left, kRate), 220.0f, 1.0f);
}

TEST (SynthVoiceRender, HardSyncResetsOscillatorBAtEachWrapOfA)
{
    VoiceRig rig (1, kRate, 1);
    rig.values.syncMode = 2;
    rig.values.oscillators[1].semitone = 7;
    rig.render (noteOn (60));

    auto& voice = rig.voice();
    int wraps = 0;

    for (int i = 0; i < 4800; ++i)
    {
        rig.render();

        if (voice.getVaOscillator (0).hasWrapped())
        {
            ++wraps;
            EXPECT_EQ (voice.getVaOscillator (1).getPhase (0), 0.0f) << i;
        }
    }

    EXPECT_NEAR (wraps, (int) (noteHz (60) * 0.1f), 2);
}

TEST (SynthVoiceRender, FourTimesOversamplingCutsTheWorstAliasOfA4186HzSawByThirtyDb)
{
    // Through the linear morphing filter: the saturating filter models run at
    // the host rate after the downsampler and fold back their own distortion.
    auto worstAlias = [] (int oversampling)
    {
        VoiceRig rig (1, kRate, 512);
        rig.values.filters[0].type = OMBRIXFilters::morph;
        rig.values.filters[1].type = OMBRIXFilters::morph;
        rig.values.oversampling = oversampling;
        rig.render (noteOn (108));
        std::vector<float> left;
        rig.renderInto (left, 32768);
        return worstAliasDb (left, noteHz (108), kRate, 20000.0f);
    };

    const auto at1x = worstAlias (0);
    const auto at4x = worstAlias (2);
    std::cout << "worst alias of a 4186 Hz saw: " << at1x << " dB at 1x, " << at4x << " dB at 4x\n";
    EXPECT_LE (at4x, at1x - 30.0f);
}

TEST (SynthVoiceRender, SwitchingOversamplingKeepsAHeldNoteSounding)
{
    VoiceRig rig;
    rig.values.envelopes[0].sustain = 0.7f;
    rig.render (noteOn (60));

    for (int i = 0; i < 20; ++i)
        rig.render();

    const auto before = rms (rig.buffer.getReadPointer (0), kBlock);

    for (const auto index : { 2, 1, 0, 2 })
    {
        rig.values.oversampling = index;
        rig.render();
        EXPECT_EQ (rig.voice().getOversamplingIndex(), index);
        EXPECT_EQ (rig.voice().getDahdsr (0).getStage(), OMBRIX::Envelopes::DahdsrEnvelope::sustainStage);

        for (int i = 0; i < 4; ++i)
            rig.render();

        EXPECT_NEAR (rms (rig.buffer.getReadPointer (0), kBlock), before, 0.05f * before) << index;
    }

    EXPECT_DOUBLE_EQ (rig.voice().getInternalSampleRate(), 4.0 * kRate);
}

TEST (SynthVoiceRender, SixteenVoicesPlayAndTheSeventeenthStealsWithoutAClick)
{
    VoiceRig rig (16);
    rig.values.oscillators[0].wave = 2; // quiet sines, so a step in the output can only be a cut
    rig.values.oscillators[0].level = 0.1f;
    rig.values.envelopes[0].attack = 0.01f;

    std::vector<float> left;

    for (int n = 0; n < 16; ++n)
    {
        rig.render (noteOn (36 + n));
        left.insert (left.end(), rig.buffer.getReadPointer (0), rig.buffer.getReadPointer (0) + kBlock);
    }

    EXPECT_EQ (rig.activeVoices(), 16);

    for (int i = 0; i < 8; ++i)
    {
        rig.render();
        left.insert (left.end(), rig.buffer.getReadPointer (0), rig.buffer.getReadPointer (0) + kBlock);
    }

    rig.render (noteOn (72, 1, 100));
    left.insert (left.end(), rig.buffer.getReadPointer (0), rig.buffer.getReadPointer (0) + kBlock);
    rig.renderInto (left, 4800);

    EXPECT_EQ (rig.activeVoices(), 16);
    int playing72 = 0;

    for (int i = 0; i < 16; ++i)
        playing72 += rig.voice (i).getCurrentlyPlayingNote() == 72 ? 1 : 0;

    EXPECT_EQ (playing72, 1);

    // Sixteen quiet low sines move at most ~0.02 per sample; a cut voice would jump by up to 0.077.
    float worstStep = 0.0f;

    for (size_t i = 1; i < left.size(); ++i)
        worstStep = std::max (worstStep, std::abs (left[i] - left[i - 1]));

    EXPECT_LT (worstStep, 0.03f);
}

TEST (SynthVoiceRender, ChordRenderWritesACleanWav)
{
    // Quiet sines move at most ~0.025 per sample; a voice cut at once would
    // jump by up to its level of ~0.19.
    VoiceRig rig (3, kRate, kBlock);
    rig.values.oscillators[0].wave = 2;
    rig.values.oscillators[0].level = 0.25f;
    rig.values.envelopes[0].attack = 0.01f;
    rig.values.envelopes[0].release = 0.05f;

    const int total = (int) (1.5 * kRate) / kBlock;
    juce::AudioBuffer<float> wav (2, total * kBlock);

    for (int block = 0; block < total; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            for (const auto note : { 48, 52, 55 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        if (block == total / 2)
            midi.addEvent (juce::MidiMessage::noteOn (1, 59, (juce::uint8) 100), 17); // steals one of three

        if (block == total - 60)
            for (const auto note : { 48, 52, 55, 59 })
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);

        const auto& out = rig.render (midi);

        for (int c = 0; c < 2; ++c)
            wav.copyFrom (c, block * kBlock, out, c, 0, kBlock);
    }

    float peak = 0.0f, worstStep = 0.0f;
    bool finite = true;

    for (int i = 0; i < wav.getNumSamples(); ++i)
    {
        const auto x = wav.getSample (0, i);
        finite = finite && std::isfinite (x) && std::isfinite (wav.getSample (1, i));
        peak = std::max (peak, std::abs (x));

        if (i > 0)
        {
            worstStep = std::max (worstStep, std::abs (x - wav.getSample (0, i - 1)));
        }
    }

    EXPECT_TRUE (finite);
    EXPECT_GT (peak, 0.2f);
    EXPECT_LT (peak, 1.0f);
    EXPECT_LT (worstStep, 0.04f);
    EXPECT_LT (rms (wav.getReadPointer (0, wav.getNumSamples() - kBlock), kBlock), 1.0e-4f);

    auto file = OMBRIX::Testing::testArtifactFolder().getChildFile ("SynthVoiceChord.wav");
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (file), kRate, 2, 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    EXPECT_TRUE (writer->writeFromAudioSampleBuffer (wav, 0, wav.getNumSamples()));
}

TEST (SynthVoiceRender, TenSecondsWithSwitchesAndAutomationAllocateNothingAfterTheFirstBlock)
{
    VoiceRig rig (16, kRate, kBlock);

    rig.values.oscillators[0].unisonVoices = 2;
    rig.values.oscillators[0].unisonDetune = 0.3f;
    rig.values.mix = 0.5f;
    rig.values.subLevel = 0.3f;
    rig.values.noiseLevel = 0.1f;
    rig.values.deltaAmount = 0.2f;
    rig.values.fmDepthDB = 0.3f;
    rig.values.fmDepthAB = 0.5f;

    juce::MidiBuffer chord;

    for (int n = 0; n < 16; ++n)
        chord.addEvent (juce::MidiMessage::noteOn (1, 40 + 2 * n, (juce::uint8) 100), n);

    rig.render (chord);

    const int blocks = (int) (10.0 * kRate) / kBlock;
    std::vector<juce::MidiBuffer> midiPerBlock ((size_t) blocks);

    for (int block = 0; block < blocks; ++block)
    {
        if (block % 50 == 25)
            midiPerBlock[(size_t) block].addEvent (juce::MidiMessage::noteOff (1, 40 + 2 * (block / 50 % 16)), 3);

        if (block % 50 == 40)
            midiPerBlock[(size_t) block].addEvent (juce::MidiMessage::noteOn (1, 40 + 2 * (block / 50 % 16), (juce::uint8) 90), 7);
    }

    OMBRIX::Testing::ScopedAllocationCounter counter;
    const OMBRIX::Testing::ScopedLockCounter locks;

    for (int block = 0; block < blocks; ++block)
    {
        const auto t = (float) block / (float) blocks;
        rig.values.filters[0].cutoff = 200.0f + 15000.0f * t;
        rig.values.filters[0].type = block / 40 % 13;
        rig.values.filters[1].type = block / 70 % 13;
        rig.values.oversampling = block / 150 % 3;
        rig.values.oscillators[0].wave = block / 30 % 4;
        rig.values.syncMode = block / 90 % 5;
        rig.values.pan = std::sin ((float) block * 0.05f);
        rig.values.oscillators[1].unisonDetune = t;
        rig.values.filterSettingsGeneration = block / 10;

        rig.render (midiPerBlock[(size_t) block]);
    }

    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (counter.releases(), 0);
    EXPECT_EQ (locks.count(), 0) << "the synthesiser renders and handles its MIDI without its lock";
    EXPECT_GT (rig.activeVoices(), 10);
}

TEST (SynthVoiceRender, TheProcessorsEngineSettingsTakePrecedenceOverLinkedValues)
{
    VoiceRig rig;
    EngineSettings engine;
    engine.osc1Level = 1.0f;
    engine.mix = 0.0f;
    engine.pan = -1.0f;
    engine.keytrack = 1.0f;
    engine.glideTime = 100.0f; // ms
    engine.osc2Semitone = 7.0f;

    VoiceBlockValues copied;
    OMBRIX::Voice::readVoiceBlockValues (engine, copied);
    EXPECT_EQ (copied.glideTimeMs, 100.0f);
    EXPECT_EQ (copied.oscillators[1].semitone, 7);
    EXPECT_EQ (copied.oscillators[0].level, 1.0f);

    rig.voice().engineSettings = &engine;
    rig.render (noteOn (60));

    for (int i = 0; i < 20; ++i)
        rig.render();

    EXPECT_GT (rms (rig.buffer.getReadPointer (0), kBlock), 0.1f);
    EXPECT_LT (rms (rig.buffer.getReadPointer (1), kBlock), 1.0e-6f);
}

TEST (SynthVoiceRender, WheelsAndPreparationFallbacks)
{
    SynthVoice voice;

    struct Wheel
    {
        int value;
        float bend;
    };

    for (const auto& w : { Wheel { 0, -1.0f }, Wheel { 8192, 0.0f }, Wheel { 16383, 0.99988f } })
    {
        voice.pitchWheelMoved (w.value);
        EXPECT_NEAR (voice.pitchBend, w.bend, 1.0e-5f) << w.value;
    }

    voice.controllerMoved (1, 127);
    EXPECT_FLOAT_EQ (voice.modWheelValue, 1.0f);
    voice.controllerMoved (7, 0);
    EXPECT_FLOAT_EQ (voice.modWheelValue, 1.0f);

    // A rate of 0 and a block of 0 run at 44.1 kHz with one-sample blocks.
    voice.prepareToPlay (0.0, 0, 0);
    EXPECT_DOUBLE_EQ (voice.getHostSampleRate(), 44100.0);
    EXPECT_DOUBLE_EQ (voice.getInternalSampleRate(), 44100.0);
    EXPECT_EQ (voice.getOversamplingIndex(), 0);
}

TEST (SynthVoiceRender, MonoOutputGetsTheLeftMixWithoutPan)
{
    VoiceRig stereo, mono (1, kRate, kBlock, 1);
    stereo.values.pan = 0.5f;
    mono.values.pan = 0.5f;
    stereo.render (noteOn (60));
    mono.render (noteOn (60));

    for (int i = 0; i < 20; ++i)
    {
        stereo.render();
        mono.render();
    }

    // The stereo left is halved by the pan; the mono channel is not.
    EXPECT_NEAR (rms (mono.buffer.getReadPointer (0), kBlock), 2.0f * rms (stereo.buffer.getReadPointer (0), kBlock), 0.02f);
}

TEST (SynthVoiceRender, OversamplingWorksWithBlocksShorterThanASegment)
{
    for (const auto block : { 1, 8, 20 })
    {
        VoiceRig rig (1, kRate, block);
        rig.values.oversampling = 2;
        rig.render (noteOn (60));
        std::vector<float> left;
        rig.renderInto (left, 4800);

        bool finite = true;

        for (const auto x : left)
            finite = finite && std::isfinite (x);

        EXPECT_TRUE (finite) << block;
        EXPECT_GT (rms (left.data() + 2400, 2400), 0.2f) << block;
    }
}

TEST (SynthVoiceRender, SteadyStretchesRenderAsTheSampleBySampleCoreDoes)
{
    // Soft sync at amount 0 changes nothing but keeps the render core on its
    // sample-by-sample path; without it, steady stretches render both
    // oscillators as blocks. The two must give the same samples, through a
    // silent sub that comes back, a Delta voice and an oversampling switch,
    // for every engine and in both kernel sets. Every note draws its own
    // seed, so the test plays no drift and no phase randomisation, which are
    // the seed's only audible uses here.
    struct Engine
    {
        const char* name;
        int type;
        bool forge;
        int warpMode;
    };

    const auto table = OMBRIX::Wavetable::makeFactoryWavetable (3);

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto engine : { Engine { "virtual analog", 0, false, 0 }, Engine { "wavetable", 1, false, 0 },
                                   Engine { "wavetable with warp", 1, false, 7 }, Engine { "Forge", 1, true, 2 } })
        {
            VoiceRig blocks, samples;

            for (auto* rig : { &blocks, &samples })
            {
                auto& v = rig->values;
                v.mix = 0.4f;
                v.subLevel = 0.3f;
                v.deltaLevel = 0.2f;
                v.oversampling = 1;
                v.wavetableQuality = 1;

                for (auto& osc : v.oscillators)
                {
                    osc.unisonVoices = 7;
                    osc.unisonDetune = 0.4f;
                    osc.unisonSpread = 0.7f;
                    osc.engineType = engine.type;
                    osc.forgeActive = engine.forge;
                    osc.warpMode = engine.warpMode;
                    osc.warpAmount = 0.5f;
                    osc.wavetablePosition = 0.6f;
                }

                for (int o = 1; o <= 2; ++o)
                {
                    rig->voice().setOscillatorWavetable (o, table);
                    rig->voice().setForgeWavetable (o, table);
                }
            }

            samples.values.syncMode = 3;
            samples.values.syncAmount = 0.0f;

            for (int block = 0; block < 40; ++block)
            {
                const auto midi = block == 0 ? noteOn (57) : juce::MidiBuffer();

                for (auto* rig : { &blocks, &samples })
                {
                    rig->values.subLevel = block >= 10 && block < 20 ? 0.0f : 0.3f;
                    rig->values.oversampling = block < 30 ? 1 : 2;
                }

                const auto& a = blocks.render (midi);
                const auto& b = samples.render (midi);

                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < kBlock; ++i)
                        ASSERT_EQ (a.getSample (c, i), b.getSample (c, i))
                            << engine.name << ", kernels " << (int) kernels << ", block " << block << ", channel " << c << ", sample " << i;
            }

            EXPECT_GT (rms (blocks.buffer.getReadPointer (0), kBlock), 0.01f) << engine.name;
        }
    }
}

TEST (SynthVoiceRender, RepeatingSegmentsRenderAsTheyDoOneSegmentAtATime)
{
    // Once a voice's segments repeat one another (held modulation, nothing
    // ramping, the side envelopes at their sustain), a block renders them in
    // one render core call and one filter pass. A host that asks for one
    // segment at a time gets every segment on its own. The two must give the
    // same samples: on a wavetable chord whose filter envelope decays to its
    // sustain, a resonant supersaw, sixteen voices of sixteen unison with
    // drift, at 1x and 2x, in both kernel sets, through the note-offs, whose
    // releases move everything again.
    struct Case
    {
        const char* name;
        int engineType;
        int unison;
        int notes;
        int oversampling;
    };

    const auto table = OMBRIX::Wavetable::makeFactoryWavetable (1);
    constexpr int kLongBlock = 512;
    constexpr int kSegmentBlock = OMBRIX::Voice::kSegmentLength;
    constexpr int kLength = 40 * kLongBlock;
    constexpr int kNoteOff = 28 * kLongBlock;

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto c : { Case { "wavetable chord", 1, 1, 6, 0 }, Case { "supersaw", 0, 7, 8, 0 },
                              Case { "supersaw at 2x", 0, 7, 8, 1 }, Case { "full load", 0, 16, 16, 0 } })
        {
            VoiceRig whole (16, kRate, kLongBlock), pieces (16, kRate, kSegmentBlock);
            std::vector<float> rendered[2][2];

            for (auto* rig : { &whole, &pieces })
            {
                auto& v = rig->values;
                v.mix = 0.4f;
                v.pan = 0.3f;
                v.oversampling = c.oversampling;
                // The Amp release outlasts the render: a voice ends at the end of a block, so
                // the end would fall apart in blocks of different lengths.
                v.envelopes[0] = { 0.0f, 0.005f, 0.0f, 0.1f, 0.8f, 0.5f };
                v.envelopes[1] = { 0.0f, 0.01f, 0.0f, 0.15f, 0.3f, 0.1f };
                v.filters[0] = { 0, 2500.0f, 0.4f, 3000.0f, 0.2f, 0 };
                v.filters[1] = { 0, 6000.0f, 0.2f, 0.0f, 0.0f, 0 };
                v.filterBalance = c.engineType == 1 ? 0.5f : 0.0f;

                for (auto& osc : v.oscillators)
                {
                    osc.engineType = c.engineType;
                    osc.unisonVoices = c.unison;
                    osc.unisonDetune = 0.3f;
                    osc.unisonSpread = 0.8f;
                    osc.unisonDrift = 0.5f;
                    osc.wavetablePosition = 0.3f;
                }

                for (int i = 0; i < 16; ++i)
                {
                    rig->voice (i).seedRandomSources (100 + i);

                    for (int o = 1; o <= 2; ++o)
                        rig->voice (i).setOscillatorWavetable (o, table);
                }
            }

            for (int index = 0; index < 2; ++index)
            {
                auto& rig = index == 0 ? whole : pieces;

                for (int at = 0; at < kLength; at += rig.blockSize)
                {
                    juce::MidiBuffer midi;

                    for (int n = 0; n < c.notes; ++n)
                    {
                        if (at == 0)
                            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 3 * n, (juce::uint8) 100), 0);

                        if (at == kNoteOff)
                            midi.addEvent (juce::MidiMessage::noteOff (1, 40 + 3 * n), 0);
                    }

                    const auto& out = rig.render (midi);

                    for (int ch = 0; ch < 2; ++ch)
                        rendered[index][ch].insert (rendered[index][ch].end(), out.getReadPointer (ch),
                                                    out.getReadPointer (ch) + rig.blockSize);
                }
            }

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < kLength; ++i)
                    ASSERT_EQ (rendered[0][ch][(size_t) i], rendered[1][ch][(size_t) i])
                        << c.name << ", kernels " << (int) kernels << ", channel " << ch << ", sample " << i;

            EXPECT_GT (rms (rendered[0][0].data() + kNoteOff - kLongBlock, kLongBlock), 0.01f) << c.name;
        }
    }
}
