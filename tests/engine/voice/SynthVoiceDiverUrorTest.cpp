// A voice with one oscillator on a Diver Uror engine renders the other
// oscillator, the sub and the engine's unison frequencies in whole runs where
// nothing moves them from sample to sample. Sync never fires there (the
// wraps that would fire it come from the engine, which the voice does not
// watch), yet it keeps every one of them sample by sample: a voice with sync
// on is the reference, and the voice without it must give the same samples
// bit for bit.
#include <gtest/gtest.h>

#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/forge/DiverUrorEngineHost.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace OMBRIX::Voice;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// What a case plays: the engine on one oscillator, a virtual-analog saw on the other.
struct VoiceCase
{
    const char* engine;
    int diverUrorOscillator; // 0 (A) or 1 (B)
    float drift;             // the engine's unison frequencies then move from sample to sample
    float deltaIntoA;        // the Delta modulator's FM into A: A then renders sample by sample
};

// One Diver Uror voice on its own engines, the other oscillator heard beside it.
struct DiverUrorVoice
{
    DiverUrorVoice (const VoiceCase& voiceCase, int syncMode)
    {
        auto& engines = host.engines;
        const auto live = voiceCase.diverUrorOscillator;
        engines.prepare (kRate, kBlock);
        host.selectEngine (live, voiceCase.engine);
        host.setLive (live, true);

        values.mix = 0.5f;
        values.syncMode = syncMode;
        values.deltaAmount = voiceCase.deltaIntoA;
        values.fmDepthDA = voiceCase.deltaIntoA > 0.0f ? 0.4f : 0.0f;
        auto& engine = values.oscillators[(size_t) live];
        engine.engineType = 1;
        engine.forgeActive = true;
        engine.unisonVoices = 5;
        engine.unisonDetune = 0.3f;
        engine.unisonSpread = 0.8f;
        engine.unisonDrift = voiceCase.drift;
        auto& other = values.oscillators[(size_t) (1 - live)];
        other.engineType = 0;
        other.wave = 0;
        other.unisonVoices = 3;
        other.unisonDetune = 0.2f;
        other.unisonSpread = 0.7f;

        auto* voice = new SynthVoice();
        voice->seedRandomSources (17);
        voice->setSettings (&values);
        voice->setDiverUrorPart (engines, 0);
        voice->prepareToPlay (kRate, kBlock, 2);
        synth.addVoice (voice);
        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (kRate);
    }

    /** One block, the synthesiser called for pieces of at most `calls` samples, each with the events
        that fall in it, as the processor hands them over. */
    std::vector<float> renderBlock (juce::MidiBuffer& midi, int calls = kBlock)
    {
        auto& engines = host.engines;
        buffer.clear();
        engines.processControls (kBlock, false, nullptr, 48, false, false);

        const auto play = [&] (int start, int length)
        {
            for (int p = start; p < start + length; p += calls)
            {
                const auto piece = std::min (calls, start + length - p);
                juce::MidiBuffer events;
                events.addEvents (midi, p, piece, 0);
                synth.renderNextBlock (buffer, events, p, piece);
            }
        };

        if (engines.isHopAlignedRendering())
        {
            for (int p = 0; p < kBlock;)
            {
                const auto m = engines.nextSubBlockLength (kBlock - p);
                engines.renderEngines (p, false);
                play (p, m);
                engines.finishSubBlock (m);
                p += m;
            }
        }
        else
        {
            play (0, kBlock);
        }

        engines.finishBlock (kBlock);
        std::vector<float> samples (buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        samples.insert (samples.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + kBlock);
        return samples;
    }

    OMBRIX::Testing::DiverUrorEngineHost host;
    OMBRIX::Voice::VoiceBlockValues values;
    Synth synth;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};

// Twelve blocks of a note that starts in the first: `change` moves both voices' settings before each
// block and `events` adds what else the block's MIDI brings, the reference renders in calls of at most
// referenceCalls samples, and every sample of the voice under test must be the reference's bit for bit,
// with sound in them.
void expectTheSamplesOf (DiverUrorVoice& reference, DiverUrorVoice& actual, int referenceCalls, const std::function<void (int)>& change,
                         const std::string& name, const std::function<void (int, juce::MidiBuffer&)>& events = {})
{
    auto peak = 0.0f;

    for (int block = 0; block < 12; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 52, (juce::uint8) 100), 0);

        if (events)
            events (block, midi);

        change (block);
        const auto expected = reference.renderBlock (midi, referenceCalls);
        const auto rendered = actual.renderBlock (midi);

        for (size_t i = 0; i < expected.size(); ++i)
        {
            ASSERT_EQ (rendered[i], expected[i]) << name << ", block " << block << ", sample " << i;
            peak = std::max (peak, std::abs (expected[i]));
        }
    }

    EXPECT_GT (peak, 0.05f) << name;
}

std::string nameOf (const VoiceCase& c)
{
    return std::string (c.engine) + " on " + std::to_string (c.diverUrorOscillator) + ", drift " + std::to_string (c.drift) + ", delta "
           + std::to_string (c.deltaIntoA);
}
} // namespace

TEST (SynthVoiceDiverUrorTest, RunsOfTheOtherOscillatorTheSubAndTheFrequenciesGiveTheSamplesOfSampleBySampleRenders)
{
    const VoiceCase cases[] { { "hme", 0, 0.0f, 0.0f },
                              { "hme", 0, 0.6f, 0.0f },
                              { "forge.glassy_pad", 0, 0.0f, 0.0f },
                              { "forge.glassy_pad", 0, 0.6f, 0.0f },
                              { "hme", 1, 0.0f, 0.0f },
                              { "hme", 1, 0.0f, 0.3f } };

    for (const auto& c : cases)
    {
        DiverUrorVoice runs (c, 0), reference (c, 1);
        expectTheSamplesOf (
            reference, runs, kBlock, [&] (int block)
            {
                                for (auto* v : { &runs, &reference })
                                {
                                    // A new pitch between blocks: every sample of the next call takes it.
                                    if (block == 3)
                                        v->values.oscillators[(size_t) c.diverUrorOscillator].semitone = 2;

                                    // The sub joins halfway, from wherever its silent runs left its phase.
                                    if (block == 6)
                                        v->values.subLevel = 0.7f;
                                } },
            nameOf (c));
    }
}

TEST (SynthVoiceDiverUrorTest, CallsThatJoinSegmentsGiveTheSamplesOfSegmentLongCalls)
{
    // Where nothing moves, the voice renders its repeating 16-sample segments
    // in calls of up to 64 samples at the engine's rate; the synthesiser called
    // 16 samples at a time cannot join them, and is the reference, at 1x and 2x.
    const VoiceCase cases[] { { "hme", 0, 0.0f, 0.0f }, { "hme", 0, 0.6f, 0.0f }, { "forge.glassy_pad", 0, 0.0f, 0.0f }, { "hme", 1, 0.0f, 0.3f } };

    for (const auto oversampling : { 0, 1 })
    {
        for (const auto& c : cases)
        {
            DiverUrorVoice joined (c, 0), reference (c, 0);

            for (auto* v : { &joined, &reference })
                v->values.oversampling = oversampling;

            // A control of the engine moves between blocks: each block's first segment takes it.
            expectTheSamplesOf (
                reference, joined, 16, [&] (int block)
                {
                                    if (block == 4)
                                        for (auto* v : { &joined, &reference })
                                            v->host.set ("FL_" + juce::String (c.diverUrorOscillator == 0 ? "A" : "B") + "_P01", 0.8f); },
                nameOf (c) + ", oversampling " + std::to_string (oversampling));
        }
    }
}

TEST (SynthVoiceDiverUrorTest, APitchThatMovesWithinACallGivesTheEngineEverySamplesFrequencies)
{
    // Between moves the engine is given one frequency for a whole call; a pitch bend or a glide that
    // starts inside a block moves the frequencies from sample to sample, and the calls it reaches must
    // give the samples of the voice whose frequencies are taken sample by sample throughout.
    struct PitchMove
    {
        const char* name;
        float glideTimeMs;
        std::function<void (int, juce::MidiBuffer&)> events;
    };

    const PitchMove moves[] {
        { "pitch bend", 0.0f,
          [] (int block, juce::MidiBuffer& midi)
          {
              if (block == 3)
                  midi.addEvent (juce::MidiMessage::pitchWheel (1, 16000), 200);

              if (block == 7)
                  midi.addEvent (juce::MidiMessage::pitchWheel (1, 2000), 333);
          } },
        { "glide", 60.0f,
          [] (int block, juce::MidiBuffer& midi)
          {
              if (block == 4)
              {
                  midi.addEvent (juce::MidiMessage::noteOff (1, 52), 150);
                  midi.addEvent (juce::MidiMessage::noteOn (1, 59, (juce::uint8) 100), 150);
              }
          } },
    };

    for (const auto& move : moves)
    {
        for (const auto* engine : { "hme", "forge.glassy_pad" })
        {
            const VoiceCase c { engine, 0, 0.0f, 0.0f };
            DiverUrorVoice held (c, 0), reference (c, 1);

            for (auto* v : { &held, &reference })
                v->values.glideTimeMs = move.glideTimeMs;

            expectTheSamplesOf (
                reference, held, 1, [] (int) {}, nameOf (c) + ", " + move.name, move.events);
        }
    }
}

TEST (SynthVoiceDiverUrorTest, HeldCallsRenderedWholeGiveTheSamplesOfSampleBySampleRenders)
{
    // A call whose pitch and controls hold collects the engine's inputs for all of its samples at once
    // and renders the other oscillator as a block; each case turns on one thing that the call must
    // still take sample by sample (the engine's phase input among them), or that makes the other
    // oscillator's phase move, and a mix that moves in one block makes its calls move. The reference
    // runs sync (which never fires beside the engine) one sample per call.
    using Values = OMBRIX::Voice::VoiceBlockValues;

    struct HeldCase
    {
        const char* name;
        VoiceCase voice;
        std::function<void (Values&)> set;
    };

    const auto onA = [] (const char* engine)
    { return VoiceCase { engine, 0, 0.0f, 0.0f }; };
    const HeldCase cases[] {
        { "beside a saw", onA ("forge.glassy_pad"), [] (Values&) {} },
        { "the saw silent", onA ("hme"), [] (Values& v)
          { v.oscillators[1].level = 0.0f; } },
        { "engine on B", { "hme", 1, 0.0f, 0.0f }, [] (Values&) {} },
        { "warp and flux", onA ("forge.glassy_pad"),
          [] (Values& v)
          {
              v.oscillators[0].warpMode = 2;
              v.oscillators[0].warpAmount = 0.4f;
              v.oscillators[0].dnaFluxEnable = true;
              v.oscillators[0].dnaFluxAmount = 0.5f;
          } },
        { "drift", { "forge.glassy_pad", 0, 0.6f, 0.0f }, [] (Values&) {} },
        { "sub and noise", onA ("hme"),
          [] (Values& v)
          {
              v.subLevel = 0.6f;
              v.noiseLevel = 0.3f;
          } },
        { "Delta heard", onA ("hme"), [] (Values& v)
          { v.deltaLevel = 0.5f; } },
        { "Delta into A", { "hme", 0, 0.0f, 0.3f }, [] (Values&) {} },
        { "Delta into B beside the engine", onA ("hme"),
          [] (Values& v)
          {
              v.deltaAmount = 0.3f;
              v.fmDepthDB = 0.5f;
          } },
        { "A into B", onA ("forge.glassy_pad"), [] (Values& v)
          { v.fmDepthAB = 1.5f; } },
        { "B into A", onA ("hme"), [] (Values& v)
          { v.fmDepthBA = 1.5f; } },
        { "A into the engine on B", { "hme", 1, 0.0f, 0.0f }, [] (Values& v)
          { v.fmDepthAB = 1.5f; } },
    };

    for (const auto& c : cases)
    {
        DiverUrorVoice whole (c.voice, 0), reference (c.voice, 1);

        for (auto* v : { &whole, &reference })
            c.set (v->values);

        expectTheSamplesOf (
            reference, whole, 1, [&] (int block)
            {
                                for (auto* v : { &whole, &reference })
                                {
                                    // A new pitch between blocks, which the next call holds.
                                    if (block == 5)
                                        v->values.oscillators[(size_t) c.voice.diverUrorOscillator].semitone = -3;

                                    if (block == 8)
                                        v->values.mix = 0.3f;
                                } },
            nameOf (c.voice) + ", " + c.name);
    }
}
