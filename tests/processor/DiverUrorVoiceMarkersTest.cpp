// The voices' positions on a live oscillator's Diver Uror engine, as the
// audio thread publishes them for the terrain's markers: one fresh marker
// per sounding voice at its own effective position (a per-voice velocity
// route spreads them apart), markers of released voices age out, and a
// wavetable oscillator that is not live publishes none.
#include "support/ProcessorFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include <algorithm>
#include <vector>

namespace
{
class DiverUrorVoiceMarkers : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("osc1_forge_mode", 1.0f);
        setParameter ("MIX", 0.0f);
        positionIndex = obdna::findPositionControl (obdna::getRealtimeDnaEngineDescriptor (obfl::kRdnaDefaultEngineId));
        ASSERT_GE (positionIndex, 0);
        positionId = "FL_A_P" + juce::String (positionIndex + 1).paddedLeft ('0', 2);
    }

    obfl::RdnaCoordinator& coordinator() { return processor->getDiverUrorCoordinator(); }

    /** Positions of oscillator A's voices stored in the last three blocks, ascending. */
    std::vector<float> freshMarkers()
    {
        const auto& markers = coordinator().voicePositionMarkers;
        std::vector<float> fresh;
        for (int v = 0; v < obfl::RdnaVoicePositionMarkers::kVoices; ++v)
        {
            const auto m = markers.read (0, v);
            if (m.tick != 0 && markers.currentTick() - m.tick <= 3)
                fresh.push_back (m.value);
        }
        std::sort (fresh.begin(), fresh.end());
        return fresh;
    }

    void play (std::initializer_list<std::pair<int, int>> notesAndVelocities)
    {
        juce::MidiBuffer midi;
        for (const auto& [note, velocity] : notesAndVelocities)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), 0);
        render (midi);
        for (int b = 0; b < 4; ++b)
            render();
    }

    void releaseAll()
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        render (midi);
    }

    int positionIndex = -1;
    juce::String positionId;
};

TEST_F (DiverUrorVoiceMarkers, EverySoundingVoiceMarksTheEnginePositionAndAgesOutAfterItStops)
{
    play ({ { 48, 100 }, { 60, 100 }, { 67, 100 } });
    EXPECT_TRUE (freshMarkers().empty()) << "an oscillator that is not live publishes no markers";
    releaseAll();

    ASSERT_TRUE (coordinator().setOscLiveEnabled (processor->parameters.state, 0, true));
    setParameter (positionId, 0.7f);
    play ({ { 48, 100 }, { 60, 100 }, { 67, 100 } });

    const auto markers = freshMarkers();
    ASSERT_EQ (markers.size(), 3u);
    for (const auto m : markers)
        EXPECT_NEAR (m, 0.7f, 1.0e-4f);

    releaseAll();
    auto blocks = 0;
    while (! freshMarkers().empty() && blocks < 400)
    {
        render();
        ++blocks;
    }
    EXPECT_TRUE (freshMarkers().empty()) << "released voices still marked after " << blocks << " blocks";
}

TEST_F (DiverUrorVoiceMarkers, APerVoiceRouteSpreadsTheMarkersByEachVoicesOwnPosition)
{
    ASSERT_TRUE (coordinator().setOscLiveEnabled (processor->parameters.state, 0, true));
    setParameter (positionId, 0.2f);
    setParameter ("MOD1_SRC", 13.0f); // Velocity
    setParameter ("MOD1_FL_DST", (float) (positionIndex + 1));
    setParameter ("MOD1_DEPTH", 1.0f);
    play ({ { 50, 127 }, { 62, 30 } });

    const auto markers = freshMarkers();
    ASSERT_EQ (markers.size(), 2u);
    EXPECT_GE (markers[0], 0.2f - 1.0e-4f);
    EXPECT_GT (markers[1] - markers[0], 0.2f) << "a loud and a soft voice stand apart";
}
} // namespace
