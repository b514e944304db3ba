// The voice's sample engines: the Note DNA rows they lock, a Sample-engine
// note played through the sample player or the grain field without
// allocating or locking, oscillator B's sample restarted by hard sync, grain
// modulation routes reaching a grain field that plays, telemetry
// through the voice, and a hard stop that silences both engines.
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "engine/voice/SampleNoteDnaRows.h"
#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <cmath>
#include <memory>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

using OMBRIX::Voice::VoiceBlockValues;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Builds a mono sine with a peak of 0.5. The phase step of 0.0342 rad per frame gives 0.0342 *
// 48000 / (2 * pi), about 261.3 Hz, close to note 60. The default 96000 frames last two seconds,
// longer than the stretches these tests render.
std::shared_ptr<OMBRIX::Sampling::SampleAsset> makeSine (int frames = 96000)
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    s->assetId = "sine";
    s->numChannels = 1;
    s->lengthSamples = frames;
    s->sampleRate = kRate;
    s->buffer.setSize (1, frames);

    for (int i = 0; i < frames; ++i)
        s->buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.0342f));

    return s;
}

// One voice of a synthesiser, with its own block values and a published sample on both oscillators.
struct SampleVoiceRig
{
    // Wires the voice to this rig's own values by pointer, so a test can change a value between
    // two renders of a held note, as the hard sync test does with syncMode. The sample is
    // published before any note can start.
    SampleVoiceRig()
    {
        // Mix 0 plays oscillator A alone; a test that listens to B has to raise it.
        values.mix = 0.0f;
        values.oscillators[0].engineType = 2;
        values.envelopes[0].attack = 0.001f;
        auto* v = new SynthVoice();
        v->setSettings (&values);
        v->prepareToPlay (kRate, kBlock, 2);
        publication.publish (makeSine());
        v->setSamplePublications (&publication, &publication);
        synth.addVoice (v);
        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (kRate);
    }

    // Dereferences the cast without a check, which relies on the constructor having added a
    // SynthVoice at index 0.
    SynthVoice& voice() { return *dynamic_cast<SynthVoice*> (synth.getVoice (0)); }

    void noteOn (int note = 60) { synth.noteOn (1, note, 1.0f); }

    // Renders one block of 256 samples and returns the peak of the left channel. The buffer is
    // cleared first because the synthesiser adds its voices to what is already there.
    float render()
    {
        buffer.clear();
        synth.renderNextBlock (buffer, juce::MidiBuffer(), 0, kBlock);
        return buffer.getMagnitude (0, 0, kBlock);
    }

    // Members are destroyed in reverse order, so synth goes before publication and values, to
    // which its voice was given pointers. Keep these two declared above it.
    VoiceBlockValues values;
    SamplePublication publication;
    Synth synth;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};
} // namespace

// Resolves each stored row number back to its parameter id, so a catalog entry that moves without
// its row following shows up here. For o = 1 and k = 2, rows.grain[2] must name
// "OSC2_GRAIN_DENSITY".
TEST (SynthVoiceSamples, TheLockedRowsAreTheSampleAndGrainTargets)
{
    using OMBRIX::Voice::SampleRows::kSampleTargets;
    // The order must match that of rows.grain, as the names are compared index by index; the same
    // holds for choices.
    const char* const grain[] = { "GRAIN_ANCHOR", "GRAIN_COHERENCE", "GRAIN_DENSITY", "GRAIN_PITCH_SPREAD", "GRAIN_POSITION",
                                  "GRAIN_SCAN_RATE", "GRAIN_SIZE_MS", "GRAIN_SPRAY", "GRAIN_STEREO_FIELD" };
    const char* const choices[] = { "SAMPLE_MODE", "SAMPLE_REVERSE", "ZEROZIZODA_ENABLE", "GRAIN_DIRECTION", "GRAIN_WINDOW", "GRAIN_FREEZE" };

    for (int o = 0; o < 2; ++o)
    {
        const juce::String osc = "OSC" + juce::String (o + 1) + "_";
        const auto& rows = kSampleTargets[o];
        const auto id = [] (int row)
        { return juce::String (getNoteDnaTarget (row).parameterId); };

        for (int k = 0; k < 9; ++k)
            EXPECT_EQ (id (rows.grain[k]), osc + grain[k]);

        for (int k = 0; k < 6; ++k)
            EXPECT_EQ (id (rows.choices[k]), osc + choices[k]);

        EXPECT_EQ (id (rows.start), osc + "SAMPLE_START");
        EXPECT_EQ (id (rows.end), osc + "SAMPLE_END");
        EXPECT_EQ (id (rows.loopStart), osc + "SAMPLE_LOOP_START");
        EXPECT_EQ (id (rows.loopEnd), osc + "SAMPLE_LOOP_END");
        EXPECT_EQ (id (rows.crossfade), osc + "SAMPLE_LOOP_XFADE_MS");
        EXPECT_EQ (id (rows.startRandom), osc + "SAMPLE_START_RANDOM");
        EXPECT_EQ (id (rows.rootNote), osc + "SAMPLE_ROOT_NOTE");
        EXPECT_EQ (id (rows.grainSeed), osc + "GRAIN_SEED");
    }
}

TEST (SynthVoiceSamples, APlayerAndAGrainFieldRenderWithoutAllocatingOrLocking)
{
    for (bool grains : { false, true })
    {
        // A fresh rig for each pass, so the spawned count and the player position below cannot
        // carry over from the other engine.
        SampleVoiceRig rig;
        rig.values.oscillators[0].zerozizodaEnable = grains;
        rig.values.oscillators[0].unisonVoices = 4;
        rig.values.oscillators[0].grain.density = 120.0f;
        rig.values.oscillators[0].grain.sizeMs = 500.0f;
        rig.values.oversampling = 1;
        rig.noteOn();
        // The note start and the first block stay outside the counters; only the running render
        // has to be free of allocations and locks.
        rig.render();

        auto loudest = 0.0f;
        {
            OMBRIX::Testing::ScopedAllocationCounter allocations;
            const OMBRIX::Testing::ScopedLockCounter locks;

            // 100 blocks are 25600 samples, about 0.53 s, just longer than the 500 ms grain size.
            for (int b = 0; b < 100; ++b)
                loudest = std::max (loudest, rig.render());

            EXPECT_EQ (allocations.count(), 0) << grains;
            EXPECT_EQ (locks.count(), 0) << grains;
        }

        EXPECT_GT (loudest, 0.01f) << grains;
        EXPECT_LT (loudest, 2.0f) << grains;
        // Comparing with the flag checks both directions: with grains on, grains spawn and the
        // player stays at position 0; with grains off, the player advances and no grain spawns.
        EXPECT_EQ (rig.voice().getGrainEngine (0).getSpawnedCount() > 0, grains);
        EXPECT_EQ (rig.voice().getSamplePlayer (0).getVoice (0).position > 0.0, ! grains);

        // Without a tail-off the stop must take effect inside the call: no block is rendered
        // before the checks that follow.
        rig.voice().stopNote (0.0f, false);
        EXPECT_EQ (rig.voice().getGrainEngine (0).getActiveCount(), 0);
        EXPECT_TRUE (rig.voice().getSamplePlayer (0).getVoice (0).finished);
        EXPECT_EQ (rig.voice().getPinnedSample (1), nullptr);
    }
}

TEST (SynthVoiceSamples, HardSyncRestartsOscillatorBsSample)
{
    SampleVoiceRig rig;
    rig.values.mix = 1.0f;
    rig.values.oscillators[0].engineType = 0; // A: the virtual-analog saw that drives the sync
    rig.values.oscillators[1].engineType = 2;
    rig.values.oscillators[1].sample.rootNote = 48;
    rig.values.syncMode = 2;
    rig.noteOn();

    // 20 blocks are 5120 samples. Unsynced, B at twice its root's speed would be near frame 10240
    // by now; restarted at each cycle of A it stays below 2 * 48000 / 261 + 2, about 370.
    for (int b = 0; b < 20; ++b)
        rig.render();

    // B plays an octave above its root, so within one cycle of A (48000 / 261.6 samples) it moves at most twice that.
    EXPECT_LT (rig.voice().getSamplePlayer (1).getVoice (0).position, 2.0 * kRate / 261.0 + 2.0);

    rig.values.syncMode = 0;

    // The same note plays on with sync off, so B now runs freely for another 5120 samples and
    // passes frame 4000 easily.
    for (int b = 0; b < 20; ++b)
        rig.render();

    EXPECT_GT (rig.voice().getSamplePlayer (1).getVoice (0).position, 4000.0);
}

TEST (SynthVoiceSamples, AGrainRouteMovesTheGrainsOfAPlayingGrainFieldAndItsTelemetryReadsThroughTheVoice)
{
    for (bool grains : { false, true })
    {
        SampleVoiceRig rig;
        EngineSettings engine;
        engine.osc1EngineType = 2;
        engine.osc1ZerozizodaEnable = grains;
        engine.osc1Grain.sizeMs = 200.0f;
        engine.osc1Grain.spray = 0.0f;
        engine.osc1Grain.position = 0.0f;
        engine.mix = 0.0f;
        // The mod wheel at full moves every grain to the middle of the sample.
        engine.modSlots[0].src = 25;
        engine.modSlots[0].grainDst = 1; // "OSC1 Grain Position"
        engine.modSlots[0].depth = 0.5f;
        // From here the voice takes its values from engine instead of rig.values, which is why the
        // oscillator is set up in engine above.
        rig.voice().engineSettings = &engine;
        rig.voice().controllerMoved (1, 127);
        rig.noteOn();
        // Sent before and after the note-on, so the wheel stands at full from the first rendered
        // block whether or not starting a note touches it.
        rig.voice().controllerMoved (1, 127);
        rig.voice().setGrainTelemetryEnabled (1, true);

        OMBRIX::Oscillators::GrainTelemetry frame;
        // Telemetry is enabled but no block has been rendered yet, so there is no frame to read.
        EXPECT_FALSE (rig.voice().readGrainTelemetry (1, frame));

        for (int b = 0; b < 20; ++b)
            rig.render();

        // Telemetry counts oscillators from 1, unlike getGrainEngine and getSamplePlayer, so 1 is
        // the oscillator set up above and 3 is out of range. A plain sample player delivers no
        // frame.
        EXPECT_EQ (rig.voice().readGrainTelemetry (1, frame), grains);
        EXPECT_FALSE (rig.voice().readGrainTelemetry (3, frame));

        if (grains)
        {
            // Stops the test before grains[0] is read from a frame that holds no grain.
            ASSERT_GT (frame.grainCount, 0);
            // Base position 0 plus wheel 1.0 times depth 0.5 gives 0.5; with spray at 0 nothing
            // scatters the start, hence the tight tolerance.
            EXPECT_NEAR (frame.grains[0].start, 0.5f, 1e-6f) << "the route moved the grains";
            EXPECT_TRUE (frame.zerozIzodaActive);
            EXPECT_TRUE (frame.noteGrainEnabled);
        }
    }
}
