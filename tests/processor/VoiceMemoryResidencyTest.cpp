// The voices' memory for what the sound can play is backed before the audio
// thread writes it: after prepare for the sound as it is, and at once when a
// change brings a part into reach (a comb, morph, formant or vowel filter,
// 4x oversampling, a Diver Uror engine with sixteen unison voices). A chord
// that starts playing such a part then takes no more than a few page faults
// in any block and none once it plays on; parts out of reach stay unbacked.
#include "support/ProcessorFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "platform/ResidentPages.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr int kSmallBlock = 64;
constexpr long kMostFaultsInABlock = 8;
constexpr long kStrayFaults = 2;

struct ReachCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> parameters; // plain values
    bool diverUror;                                        // oscillator 1 goes live
    int notes;
};

void PrintTo (const ReachCase& reachCase, std::ostream* out)
{
    *out << reachCase.name;
}

const ReachCase kCases[] = {
    { "CombFilter1", { { "FILTER1_TYPE", 7.0f } }, false, 6 },
    { "MorphFilter2", { { "FILTER2_TYPE", 8.0f } }, false, 6 },
    { "FormantFilter1", { { "FILTER1_TYPE", 6.0f } }, false, 6 },
    { "VowelFilter2", { { "FILTER2_TYPE", 9.0f } }, false, 6 },
    { "Oversampling4x", { { "OVERSAMPLING", 2.0f } }, false, 6 },
    { "DiverUror16x16", { { "OSC1_ENGINE_TYPE", 1.0f }, { "osc1_forge_mode", 1.0f }, { "OSC1_UNISON_VOICES", 16.0f } }, true, 16 },
};

class PartStartFaults : public ProcessorFixture,
                        public ::testing::WithParamInterface<ReachCase>
{
protected:
    /** Minor page faults of each of count blocks of 64 samples, the first with a chord of notes. */
    std::vector<long> faultsPerBlock (int notes, int count)
    {
        std::vector<long> faults;
        juce::MidiBuffer chord;

        for (int n = 0; n < notes; ++n)
            chord.addEvent (juce::MidiMessage::noteOn (1, 40 + 3 * n, (juce::uint8) 100), 0);

        juce::MidiBuffer none;

        for (int b = 0; b < count; ++b)
        {
            const auto before = OMBRIX::ResidentPages::minorFaultsOfThisThread();
            render (b == 0 ? chord : none, kSmallBlock);
            faults.push_back (OMBRIX::ResidentPages::minorFaultsOfThisThread() - before);
        }

        return faults;
    }
};

using VoiceMemoryInReach = ProcessorFixture;
} // namespace

TEST_P (PartStartFaults, AChordThatStartsAPartTakesFewFaultsAndNoneOnceItPlays)
{
    // The default patch plays a while first, as in a session where the part is switched on later.
    faultsPerBlock (6, 20);
    processor->getSynth().allNotesOff (0, false);

    for (const auto& [id, value] : GetParam().parameters)
        setParameter (id, value);

    if (GetParam().diverUror)
    {
        ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (processor->parameters.state, 0, true));
    }

    const auto faults = faultsPerBlock (GetParam().notes, 120);
    const auto worst = std::max_element (faults.begin(), faults.end());
    long lastHalf = 0;

    for (size_t b = faults.size() / 2; b < faults.size(); ++b)
        lastHalf += faults[b];

    EXPECT_LE (*worst, kMostFaultsInABlock) << "block " << (worst - faults.begin());
    // The chord's parts take none once playing; on a loaded machine a run now and then takes a stray one or two.
    EXPECT_LE (lastHalf, kStrayFaults);
}

INSTANTIATE_TEST_SUITE_P (Parts, PartStartFaults, ::testing::ValuesIn (kCases),
                          [] (const ::testing::TestParamInfo<ReachCase>& info)
                          { return std::string (info.param.name); });

TEST_F (VoiceMemoryInReach, IsBackedForThePartsInReachOnly)
{
    using Reach = OMBRIX::Voice::VoiceMemoryReach;
    auto& residency = processor->getVoiceMemoryResidency();

    // The default patch: ladders at 1x without Diver Uror, which keep nothing on untouched pages.
    EXPECT_EQ (residency.getResident(), Reach::of ({ 0, 0 }, 0, { 0, 0 }));

    setParameter ("FILTER1_TYPE", 7.0f);
    setParameter ("OVERSAMPLING", 1.0f);
    setParameter ("OSC2_UNISON_VOICES", 8.0f); // no Diver Uror engine: nothing to back
    auto expected = Reach::of ({ 0, 0 }, 0, { 0, 0 });
    expected.include (Reach::of ({ 7, 0 }, 1, { 0, 0 }));
    EXPECT_EQ (residency.getResident(), expected);

    // Leaving a part keeps what was backed; a new part adds to it.
    setParameter ("FILTER1_TYPE", 8.0f);
    EXPECT_EQ (residency.getResident().filterTypes[0], (1u << 0) | (1u << 7) | (1u << 8));

    // A new device gives the voices fresh buffers: only what the sound reaches now is backed again.
    processor->prepareToPlay (kRate, kBlock);
    EXPECT_EQ (residency.getResident(), Reach::of ({ 8, 0 }, 1, { 0, 0 }));
}
