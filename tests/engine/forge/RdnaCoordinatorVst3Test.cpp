// Diver Uror as a host hears it, through the VST3 test host: oscillator A in
// Forge mode, switched live by the Diver Uror state, plays each of the 23
// engines finite and audible; its Diver Uror parameters change the sound;
// and swapping between engines while a note holds crossfades instead of
// clicking.
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "support/Vst3TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using OMBRIX::Testing::findParameterByName;
using OMBRIX::Testing::loadOmbrixVst3;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

class RdnaCoordinatorVst3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = loadOmbrixVst3 (kRate, kBlock, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->setNonRealtime (true); // material builds are adopted at their deadlines, as offline
        plugin->prepareToPlay (kRate, kBlock);
        buffer.setSize (2, kBlock);

        setNormalised ("Osc1 Engine", 0.5f); // Wavetable
        setNormalised ("Osc1 Forge Mode", 1.0f);
        setNormalised ("Mix", 0.0f);
        setPlain ("Osc1 Unison", 2.0f);
        setPlain ("Osc1 Level", 0.5f);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();

        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    void setNormalised (const juce::String& name, float value)
    {
        auto* parameter = findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    void setPlain (const juce::String& name, float plain)
    {
        auto* parameter = findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
    }

    /** Makes oscillator A live on the engine through the host state, as a saved project would. */
    void goLive (const juce::String& engineId)
    {
        juce::MemoryBlock blob;
        plugin->getStateInformation (blob);
        auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        ASSERT_NE (xml, nullptr);

        if (auto* old = xml->getChildByName ("OBFL_RDNA"))
            xml->removeChildElement (old, true);

        auto* rdna = xml->createNewChildElement ("OBFL_RDNA");
        rdna->setAttribute ("schemaVersion", 1);
        auto* slot = rdna->createNewChildElement ("SLOT");
        slot->setAttribute ("index", 0);
        slot->setAttribute ("mode", "realtime_dna");
        slot->setAttribute ("engineId", engineId);

        juce::MemoryBlock edited;
        juce::AudioProcessor::copyXmlToBinary (*xml, edited);
        plugin->setStateInformation (edited.getData(), (int) edited.getSize());
    }

    /** Renders blocks (a note-on in the first when note ≥ 0) and returns the left channel. */
    std::vector<float> play (int blocks, int note = -1)
    {
        std::vector<float> left;

        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;

            if (b == 0 && note >= 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

            buffer.clear();
            plugin->processBlock (buffer, midi);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return left;
    }

    void releaseNotes()
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        plugin->processBlock (buffer, midi);
        play (60); // the release ends
    }

    static double rms (const std::vector<float>& x, size_t from = 0)
    {
        auto sum = 0.0;
        for (auto i = from; i < x.size(); ++i)
            sum += (double) x[i] * x[i];
        return std::sqrt (sum / (double) juce::jmax ((size_t) 1, x.size() - from));
    }

    static double difference (const std::vector<float>& a, const std::vector<float>& b)
    {
        auto sum = 0.0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            sum += std::abs ((double) a[i] - b[i]);
        return sum / (double) a.size();
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
};

TEST_F (RdnaCoordinatorVst3, EachEnginePlaysAndFollowsItsControls)
{
    for (const auto& entry : obdna::realtimeDnaEngineCatalog())
    {
        goLive (entry.id);

        for (int i = 1; i <= 24; ++i)
            setNormalised ("Diver Uror A " + juce::String (i).paddedLeft ('0', 2), 0.2f);

        const auto low = play (40, 45);

        for (int i = 1; i <= 24; ++i)
            setNormalised ("Diver Uror A " + juce::String (i).paddedLeft ('0', 2), 0.8f);

        const auto high = play (40);
        releaseNotes();

        for (const auto x : low)
            ASSERT_TRUE (std::isfinite (x)) << entry.id;
        for (const auto x : high)
            ASSERT_TRUE (std::isfinite (x)) << entry.id;

        EXPECT_GT (rms (low, 2048), 1.0e-3) << entry.id << " is silent";
        EXPECT_GT (difference (low, high), 1.0e-4) << entry.id << " ignores its controls";
    }
}

TEST_F (RdnaCoordinatorVst3, SwappingEnginesUnderAHeldNoteCrossfadesWithoutAClick)
{
    // Two engines with smooth waveforms: a hard switch between them would step by about their level.
    const char* const engines[] = { "hme", "forge.glassy_pad", "hme" };
    goLive (engines[0]);
    auto signal = play (40, 52);
    std::vector<size_t> swaps;

    for (int s = 1; s < 3; ++s)
    {
        goLive (engines[s]);
        swaps.push_back (signal.size());
        const auto more = play (40);
        signal.insert (signal.end(), more.begin(), more.end());
    }

    for (const auto x : signal)
        ASSERT_TRUE (std::isfinite (x));

    const auto largestStep = [&signal] (size_t from, size_t to)
    {
        auto largest = 0.0f;
        for (auto i = juce::jmax ((size_t) 1, from); i < to && i < signal.size(); ++i)
            largest = std::fmax (largest, std::abs (signal[i] - signal[i - 1]));
        return largest;
    };

    // The steady steps of each engine, away from the swaps.
    const auto steady = std::fmax (largestStep (4096, swaps[0]), largestStep (swaps[0] + 4096, swaps[1]));
    ASSERT_GT (steady, 0.0f);

    for (const auto at : swaps)
        EXPECT_LT (largestStep (at, at + 1024), 2.0f * steady) << "a click at sample " << at;

    EXPECT_GT (rms (signal, swaps[0]), 1.0e-3);
}
} // namespace
