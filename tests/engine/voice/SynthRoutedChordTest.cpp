// A chord whose LFO routes move the filters sounds as its notes do alone:
// the voices of one render call share the routes' evaluation, which must
// give each voice what its own would, wherever its envelopes stand.
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace OMBRIX::Voice;

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kBlocks = 24;

struct Note
{
    int number;
    float velocity;
    int startBlock;
};

// Two voices of a synthesiser on one sawtooth patch through a low-pass
// ladder, reading one LFO signal through the engine's route on its cutoff or resonance.
struct ChordRig
{
    explicit ChordRig (const ModulationSlot& route)
    {
        // A voice given the engine's settings plays them, routes and patch alike.
        engine.osc1EngineType = 0;
        engine.osc1Wave = 0;
        engine.osc1Level = 1.0f;
        engine.mix = 0.0f;
        engine.filter1Type = 0;
        engine.filter1Cutoff = 1500.0f;
        engine.filter1Resonance = 0.3f;
        engine.filterBalance = 0.0f;
        // The filter envelope (in hertz) and the key move each voice's cutoff its own way.
        engine.filter1EnvAmount = 2000.0f;
        engine.keytrack = 0.5f;
        // Quick envelopes, so that most stretches repeat their segments at sustain.
        for (auto& envelope : engine.envelopes)
        {
            envelope.attack = 0.001f;
            envelope.decay = 0.01f;
            envelope.sustain = 0.6f;
        }

        engine.modSlots[0] = route;

        // A slow sine on LFO1 and LFO5, the same for every block of a run.
        lfos.setSize (16, kBlock);
        lfos.clear();

        for (int i = 0; i < kBlock; ++i)
        {
            const auto v = std::sin (6.2831853f * (float) i / (float) kBlock);
            lfos.setSample (0, i, v);
            lfos.setSample (4, i, -v);
        }

        for (int v = 0; v < 2; ++v)
        {
            auto* voice = new SynthVoice();
            voice->prepareToPlay (kRate, kBlock, 2);
            voice->engineSettings = &engine;
            voice->modulationBuffer = &lfos;
            synth.addVoice (voice);
        }

        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (kRate);
    }

    std::vector<float> play (const std::vector<Note>& notes)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, kBlock);

        for (int b = 0; b < kBlocks; ++b)
        {
            for (const auto& note : notes)
                if (note.startBlock == b)
                    synth.noteOn (1, note.number, note.velocity);

            buffer.clear();
            synth.renderNextBlock (buffer, juce::MidiBuffer(), 0, kBlock);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return out;
    }

    EngineSettings engine;
    juce::AudioBuffer<float> lfos;
    Synth synth;
};

ModulationSlot routeOf (int source, int destination, float depth)
{
    ModulationSlot slot;
    slot.src = source;
    slot.dst = destination;
    slot.depth = depth;
    return slot;
}
} // namespace

TEST (SynthRoutedChord, EachNoteOfAChordSoundsAsItDoesAlone)
{
    constexpr int cutoff1 = 8, resonance1 = 9;
    const struct
    {
        const char* name;
        ModulationSlot route;
    } cases[] = {
        { "LFO1 on the resonance", routeOf (1, resonance1, 0.5f) },
        { "LFO5 on the resonance", routeOf (9, resonance1, 0.5f) },
        { "LFO1 on the cutoff", routeOf (1, cutoff1, 0.5f) },
        { "LFO5 on the cutoff", routeOf (9, cutoff1, 0.5f) },
    };
    // The second note starts later: the voices stand at different points of their envelopes.
    const Note low { 48, 1.0f, 0 }, high { 55, 0.25f, 5 };

    for (const auto& c : cases)
    {
        const auto chord = ChordRig (c.route).play ({ low, high });
        const auto lowAlone = ChordRig (c.route).play ({ low });
        const auto highAlone = ChordRig (c.route).play ({ high });

        auto worst = 0.0f, loudest = 0.0f;

        for (size_t i = 0; i < chord.size(); ++i)
        {
            worst = std::max (worst, std::abs (chord[i] - (lowAlone[i] + highAlone[i])));
            loudest = std::max (loudest, std::abs (chord[i]));
        }

        auto still = c.route;
        still.depth = 0.0f;
        EXPECT_NE (ChordRig (still).play ({ low, high }), chord) << c.name << ": the route moves the sound";
        EXPECT_GT (loudest, 0.01f) << c.name;
        EXPECT_LE (worst, 1.0e-6f * loudest) << c.name;
    }
}
