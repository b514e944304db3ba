// The display telemetry on its own, fed a real voice: the envelope levels
// and visual records follow the voice started last (one onset per note, a
// reset when it ends, the editors keeping the last level), the records keep
// their construction values without a voice but follow the LFO phases, and
// the display evaluation's getters, filter frame and preview agree with
// what the matrix moved, and the macros' offsets are published with them.
#include <gtest/gtest.h>

#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableReaders.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/telemetry/DisplayTelemetry.h"

#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Voice;

using namespace OMBRIX;

namespace
{
constexpr int kBlock = 256;
constexpr int lfo1 = 1, cutoff1 = 8, wtPos1 = 33;

class DisplayTelemetryFed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A release of 10 ms lets the voice end well within the 400 blocks, about 2.1 s, that the
        // test allows after the note-off.
        values.envelopes[0].release = 0.01f;
        auto* voice = new SynthVoice();
        voice->setSettings (&values);
        voice->prepareToPlay (48000.0, kBlock, 2);
        // The synth takes over the raw pointers of the voice and the sound; nothing here deletes
        // them.
        synth.addVoice (voice);
        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (48000.0);
    }

    // Renders one block and publishes what the processor publishes at its end.
    void renderAndPublish (juce::MidiBuffer midi = {})
    {
        buffer.clear();
        synth.renderNextBlock (buffer, midi, 0, kBlock);
        telemetry.publishEnvelopes (synth.getLastStartedVoice());
        telemetry.publishOscillatorVisuals (synth.getLastStartedVoice(), settings, lfos);
    }

    static juce::MidiBuffer message (const juce::MidiMessage& m)
    {
        juce::MidiBuffer midi;
        midi.addEvent (m, 0);
        return midi;
    }

    // The voice is given the address of this member, so it is declared before the synth and
    // outlives it.
    OMBRIX::Voice::VoiceBlockValues values;
    Synth synth;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    EngineSettings settings;
    GlobalLfoBank lfos;
    DisplayTelemetry telemetry;
};
} // namespace

TEST_F (DisplayTelemetryFed, FollowsTheVoiceStartedLastAndKeepsWhatTheEditorsShowWhenItEnds)
{
    lfos.lfoPhase[2].store (0.75f);
    renderAndPublish();
    // A reference to the live record: each later publication overwrites it, so the loads below
    // show the state after the latest block.
    const auto& record = telemetry.getOscillatorVisualTelemetry (1);
    EXPECT_EQ (telemetry.getVoiceEnvelopeLevel (0), 0.0f) << "no voice ever started";
    EXPECT_EQ (record.cutoffHz.load(), 20000.0f);
    EXPECT_EQ (record.unisonVoices.load(), 1);
    EXPECT_EQ (record.lfoPhases[2].load(), 0.75f) << "the LFO phases follow without a voice";

    // Record index 1 belongs to the second oscillator, so it has to show this count and not the
    // first oscillator's.
    settings.osc2UnisonVoices = 5;
    int onsets = 0;
    renderAndPublish (message (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)));
    // The onset describes a single block and the next publication replaces it, so it is added up
    // after every block. One note must give a sum of exactly 1 over all 21.
    onsets += (int) record.onset.load();
    for (int block = 0; block < 20; ++block)
    {
        renderAndPublish();
        onsets += (int) record.onset.load();
    }

    const auto held = telemetry.getVoiceEnvelopeLevel (0);
    EXPECT_GT (held, 0.1f);
    EXPECT_EQ (telemetry.getEnvelopeDisplayLevel (0), held);
    EXPECT_EQ (record.level.load(), held);
    EXPECT_EQ (record.unisonVoices.load(), 5);
    EXPECT_EQ (onsets, 1) << "one onset per note";

    renderAndPublish (message (juce::MidiMessage::noteOff (1, 60)));
    for (int block = 0; block < 400 && synth.getLastStartedVoice()->isVoiceActive(); ++block)
        renderAndPublish();
    // One more block after the voice has ended: the zeros and the kept level have to hold when a
    // silent voice is published again.
    renderAndPublish();

    ASSERT_FALSE (synth.getLastStartedVoice()->isVoiceActive());
    EXPECT_EQ (telemetry.getVoiceEnvelopeLevel (0), 0.0f) << "the modulation sources fall to 0";
    EXPECT_GT (telemetry.getEnvelopeDisplayLevel (0), 0.0f) << "the editors keep the last sounding level";
    EXPECT_EQ (record.level.load(), 0.0f);
    EXPECT_EQ (record.pitch.load(), 0.0f);
}

TEST_F (DisplayTelemetryFed, GettersFrameAndPreviewShowWhereTheMatrixMovesTheControls)
{
    settings.filter1Cutoff = 1000.0f;
    settings.osc1WtPosition = 0.25f;
    settings.modSlots[0].src = lfo1;
    settings.modSlots[0].dst = cutoff1;
    settings.modSlots[0].depth = 1.0f;
    settings.modSlots[1].src = lfo1;
    settings.modSlots[1].dst = wtPos1;
    settings.modSlots[1].depth = 1.0f;
    // With both depths at 1, this value is an offset of 0.5 for the cutoff and for the table
    // position.
    lfos.lfoSourceValue[0].store (0.5f);
    // The macro offsets are put straight into the settings with no route behind them, so
    // publishing must hand them on as they are, sign included.
    settings.macros[2].modulation = 0.3f;
    settings.macros[7].modulation = -0.25f;

    // The synth takes no part here. The routes come from an LFO, which moves the controls even
    // though no voice is sounding.
    telemetry.publishDisplayModulation (settings, lfos, 0.0f, false, 0.0f, 60);

    EXPECT_FLOAT_EQ (telemetry.getMacroModulation (2), 0.3f);
    EXPECT_FLOAT_EQ (telemetry.getMacroModulation (7), -0.25f);
    EXPECT_EQ (telemetry.getMacroModulation (0), 0.0f);
    // Eight macros make 7 the last valid index. An index past either end reads as 0 instead of
    // reaching outside the array.
    EXPECT_EQ (telemetry.getMacroModulation (8), 0.0f) << "outside the eight macros";
    EXPECT_EQ (telemetry.getMacroModulation (-1), 0.0f);

    EXPECT_GT (telemetry.getDisplayCutoffHz (0), 1000.0f);
    // The knob at 0.25 plus the offset of 0.5.
    EXPECT_FLOAT_EQ (telemetry.getDisplayTablePosition (0), 0.75f);
    // Each getter has its own answer for a bad index: the open cutoff of 20000 Hz here, position 0
    // for the tables below.
    EXPECT_EQ (telemetry.getDisplayCutoffHz (2), 20000.0f) << "outside the two filters";
    EXPECT_EQ (telemetry.getDisplayTablePosition (-1), 0.0f) << "outside the two oscillators";

    FilterDisplayFrame::Values frame;
    ASSERT_TRUE (telemetry.readFilterDisplayFrame (frame));
    EXPECT_EQ (frame.cutoffHz[0], telemetry.getDisplayCutoffHz (0));
    EXPECT_NE (frame.filterRouteHash, 0u);

    // The preview renders the table at the modulated position, not the knob's.
    std::vector<float> ramps ((size_t) (2 * OMBRIX::kWavetableFrameSize));
    // The whole-number division is 0 across the first frame and 1 across the second, which makes
    // two flat frames at 0.25 and 0.5. The level of a preview therefore tells which position it
    // was rendered at.
    for (size_t i = 0; i < ramps.size(); ++i)
        ramps[i] = (float) (1 + i / (size_t) OMBRIX::kWavetableFrameSize) * 0.25f;
    WavetableSet table;
    table.assignFrames (ramps, "Two levels");

    // Uses the table position stored by publishDisplayModulation, so it has to come after that
    // call.
    telemetry.renderOscillatorPreview (0, table);
    juce::AudioBuffer<float> expected (1, DisplayTelemetry::kPreviewFrameSamples);
    // 0.75 is the modulated position; a preview drawn at the knob's 0.25 would lie nearer the
    // first frame and fail the comparison.
    interpolateWavetablePreviewFrame (table, 0.75f, expected);
    const auto& preview = telemetry.getOscillatorPreviewFrame (0);
    ASSERT_EQ (preview.getNumSamples(), DisplayTelemetry::kPreviewFrameSamples);
    for (int i = 0; i < preview.getNumSamples(); ++i)
        ASSERT_EQ (preview.getSample (0, i), expected.getSample (0, i)) << "sample " << i;
}
