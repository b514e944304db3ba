// The wavetable and Forge engines as a host and the processor hear them. A
// held note in wavetable mode plays the selected table ("Basic Shapes" frame
// 0 is a sine, so its third harmonic is far below the virtual-analog saw's
// second), the table position morphs from that sine to the last frame (a
// triangle, whose third harmonic sits near 1/9 of the fundamental), and a
// Forge table installed while a note plays changes the sound without a phase
// jump. The processor hands every voice the table a selection names, the
// first selection after construction included.
#include <gtest/gtest.h>

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/Vst3PluginFixture.h"
#include "support/WindowedAmplitude.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kNote = 69; // 440 Hz
constexpr double kFundamental = 440.0;

/** Harmonic k's amplitude over the fundamental's. */
double harmonicRatio (const std::vector<float>& signal, int k)
{
    const auto fundamental = OMBRIX::Testing::windowedAmplitudeAt (signal, kFundamental, kRate);
    return fundamental > 0.0 ? OMBRIX::Testing::windowedAmplitudeAt (signal, kFundamental * k, kRate) / fundamental : 0.0;
}

class SynthVoiceWavetableVst3 : public OMBRIX::Testing::Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (loadPlugin());

        // Oscillator A alone, one unison voice, quiet enough that the
        // saturating stages after the voice add no harmonics of their own.
        setPlain ("Mix", 0.0f);
        setPlain ("Osc1 Unison", 1.0f);
        setPlain ("Osc1 Level", 0.05f);
    }

    /** Holds the note for about 0.45 s and returns the left channel after the first 0.1 s. */
    std::vector<float> holdNote()
    {
        std::vector<float> left;
        const auto blocks = (int) (0.45 * kRate) / kBlock;
        const auto skip = (int) (0.1 * kRate) / kBlock;

        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;

            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, kNote, (juce::uint8) 100), 0);

            buffer.clear();
            plugin->processBlock (buffer, midi);

            if (b >= skip)
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return left;
    }
};

TEST_F (SynthVoiceWavetableVst3, WavetableModePlaysTheSelectedTableWhereVirtualAnalogPlaysItsSaw)
{
    setNormalised ("Osc1 Engine", 0.0f); // Virtual Analog, wave "Saw"
    const auto saw = holdNote();
    plugin->reset();

    setNormalised ("Osc1 Engine", 0.5f); // Wavetable
    setPlain ("Osc1 Wavetable", 1.0f);   // "Basic Shapes"
    setNormalised ("Osc1 WT Position", 0.0f);
    OMBRIX::Testing::pumpMessages (50);
    const auto sine = holdNote();

    ASSERT_GT (OMBRIX::Testing::windowedAmplitudeAt (sine, kFundamental, kRate), 0.01) << "the wavetable oscillator is silent";
    EXPECT_GT (harmonicRatio (saw, 2), 0.3);
    EXPECT_LT (harmonicRatio (sine, 2), 0.02);
    EXPECT_LT (harmonicRatio (sine, 3), 0.02);
}

TEST_F (SynthVoiceWavetableVst3, TablePositionMorphsFromTheFirstFrameToTheLast)
{
    setNormalised ("Osc1 Engine", 0.5f);
    setPlain ("Osc1 Wavetable", 1.0f);
    OMBRIX::Testing::pumpMessages (50);

    setNormalised ("Osc1 WT Position", 0.0f);
    const auto first = holdNote();
    plugin->reset();

    setNormalised ("Osc1 WT Position", 1.0f);
    const auto last = holdNote();

    // The triangle has odd harmonics only, the third near 1/9.
    EXPECT_LT (harmonicRatio (first, 3), 0.02);
    EXPECT_NEAR (harmonicRatio (last, 3), 1.0 / 9.0, 0.03);
    EXPECT_LT (harmonicRatio (last, 2), 0.02);
}

//==============================================================================
std::shared_ptr<WavetableSet> oneFrameTable (bool sine, const char* name)
{
    std::vector<float> frame ((size_t) OMBRIX::kWavetableFrameSize);

    for (size_t i = 0; i < frame.size(); ++i)
    {
        const auto x = (float) i / (float) frame.size();
        frame[i] = sine ? std::sin (x * juce::MathConstants<float>::twoPi) : 2.0f * x - 1.0f;
    }

    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (frame, name);
    return table;
}

class ForgeTableSwap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        processor->setPlayConfigDetails (0, 2, kRate, kSwapBlock);
        processor->prepareToPlay (kRate, kSwapBlock);
        setParameter ("MIX", 0.0f);
        setParameter ("OSC1_UNISON_VOICES", 1.0f);
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("osc1_forge_mode", 1.0f);
        buffer.setSize (2, kSwapBlock);
    }

    void TearDown() override
    {
        processor->releaseResources();
        processor.reset();
    }

    void setParameter (const juce::String& id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** Renders one block and appends its left channel. */
    void render (std::vector<float>& into, bool noteOn = false)
    {
        juce::MidiBuffer midi;

        if (noteOn)
            midi.addEvent (juce::MidiMessage::noteOn (1, kNote, (juce::uint8) 100), 0);

        buffer.clear();
        processor->processBlock (buffer, midi);
        into.insert (into.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kSwapBlock);
    }

    static float largestStep (const std::vector<float>& signal, size_t from, size_t to)
    {
        auto largest = 0.0f;

        for (auto i = juce::jmax ((size_t) 1, from); i < to; ++i)
            largest = juce::jmax (largest, std::abs (signal[i] - signal[i - 1]));

        return largest;
    }

    static constexpr int kSwapBlock = 128;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    juce::AudioBuffer<float> buffer;
};

TEST_F (ForgeTableSwap, ANewForgeTableMidNoteKeepsThePhase)
{
    const std::shared_ptr<WavetableSet> sines[] = { oneFrameTable (true, "Sine A"), oneFrameTable (true, "Sine B") };
    processor->getOscillatorTables().installLiveForgeWavetables (sines[0], 1);

    std::vector<float> left;
    render (left, true);

    // Past the attack the sine's steady per-sample step sets the bound.
    while (left.size() < (size_t) (0.15 * kRate))
        render (left);

    const auto steady = largestStep (left, left.size() / 2, left.size());
    ASSERT_GT (steady, 0.001f) << "the Forge oscillator is silent";

    // Twelve swaps between equal sines, each at a new phase (a block is 1.17
    // cycles): a phase reset would step by up to the sine's peak.
    const auto swapStart = left.size();

    for (int swap = 0; swap < 12; ++swap)
    {
        processor->getOscillatorTables().installLiveForgeWavetables (sines[(size_t) ((swap + 1) % 2)], 1);
        render (left);
    }

    EXPECT_LE (largestStep (left, swapStart, left.size()), steady * 1.25f);

    // The swap takes effect at once: a saw brings its second harmonic.
    const auto sineTail = std::vector<float> (left.end() - 4 * kSwapBlock, left.end());
    processor->getOscillatorTables().installLiveForgeWavetables (oneFrameTable (false, "Saw"), 1);
    std::vector<float> sawTail;

    for (int b = 0; b < 4; ++b)
        render (sawTail);

    EXPECT_LT (harmonicRatio (sineTail, 2), 0.05);
    EXPECT_GT (harmonicRatio (sawTail, 2), 0.3);
}

//==============================================================================
class OscillatorTableSelection : public ::testing::Test
{
protected:
    std::shared_ptr<WavetableSet> voiceTable (int voice, int oscillator)
    {
        auto* synthVoice = dynamic_cast<SynthVoice*> (processor.getSynth().getVoice (voice));
        return synthVoice != nullptr ? synthVoice->getOscillatorWavetable (oscillator) : nullptr;
    }

    void select (const juce::String& id, float slot)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (slot));
    }

    TarnwickAudioProcessor processor;
};

TEST_F (OscillatorTableSelection, EveryVoicePlaysTheSelectedSlotFromTheFirstSelectionOn)
{
    ASSERT_NE (processor.getOscillatorTables().getWavetableForSlot (0), nullptr);
    EXPECT_EQ (processor.getOscillatorTables().getWavetableForSlot (0)->name, "Basic Shapes");
    EXPECT_EQ (voiceTable (0, 0), processor.getOscillatorTables().getWavetableForSlot (0));
    EXPECT_EQ (voiceTable (15, 1), processor.getOscillatorTables().getWavetableForSlot (0));

    select ("OSC1_WT_TABLE", 5.0f);
    select ("OSC2_WT_TABLE", 34.0f);

    for (int voice = 0; voice < processor.getSynth().getNumVoices(); ++voice)
    {
        EXPECT_EQ (voiceTable (voice, 0), processor.getOscillatorTables().getWavetableForSlot (4)) << voice;
        EXPECT_EQ (voiceTable (voice, 1), processor.getOscillatorTables().getWavetableForSlot (33)) << voice;
    }

    EXPECT_NE (processor.getOscillatorTables().getWavetableForSlot (4), processor.getOscillatorTables().getWavetableForSlot (0));
}

TEST_F (OscillatorTableSelection, SlotLookupFallsBackToBasicShapesAndRefusesIndicesOutOfRange)
{
    const auto basic = processor.getOscillatorTables().getWavetableForSlot (0);
    EXPECT_EQ (processor.getOscillatorTables().getWavetableForSlot (-1), nullptr);
    EXPECT_EQ (processor.getOscillatorTables().getWavetableForSlot (4096), nullptr);
    EXPECT_EQ (processor.getOscillatorTables().getWavetableForSlot (4095), basic); // an empty slot
    EXPECT_EQ (processor.getOscillatorTables().getWavetableForSlot (34), basic);   // the first slot after the built-in tables
    EXPECT_NE (processor.getOscillatorTables().getWavetableForSlot (33), basic);   // the last built-in table
}
} // namespace
