// The per-block snapshot's conversions: every id it reads exists, the engine
// kind decides the Forge and grain flags, root notes and grain choices are
// clamped, the SMF density truncates, SYNC_MODE alone decides oscSync, and
// only the filter values that shape the sound raise the filter revision.
#include <gtest/gtest.h>

#include "processor/ParameterSnapshot.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
// GoogleTest builds this fixture anew for each test, so a test starts with its own processor,
// default parameters and a snapshot that has not been filled. fill() takes no arguments and the
// tests read settings after it, so the binding made in SetUp has to stay valid for the whole test.
// The snapshot is declared last and is therefore destroyed before the processor and settings it
// was bound to.
class ParameterSnapshotTest : public ::testing::Test
{
protected:
    // A snapshot of its own over the processor's parameters, so each case sees only what it set.
    void SetUp() override { snapshot.bind (processor.parameters, settings); }

    // Writes a raw (plain) value straight into the parameter's live value, as automation would.
    void setRaw (const juce::String& id, float value)
    {
        // JUCE returns a null pointer for an id the layout lacks. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        auto* raw = processor.parameters.getRawParameterValue (id);
        ASSERT_NE (raw, nullptr) << id;
        // The store skips the parameter's range and step, which is how 200, -1 or a NaN can reach
        // the snapshot at all.
        raw->store (value);
    }

    // The host's way in: the plain value is normalised to 0..1 first, because
    // setValueNotifyingHost takes nothing else. Out-of-range input would be limited on the way, so
    // cases that need it use setRaw.
    void setPlain (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    TarnwickAudioProcessor processor;
    EngineSettings settings;
    ParameterSnapshot snapshot;
};
} // namespace

TEST_F (ParameterSnapshotTest, EveryIdItReadsExistsInTheLayout)
{
    EXPECT_EQ (snapshot.getNumMissingParameters(), 0);
}

TEST_F (ParameterSnapshotTest, ConvertsTheValuesAsTheReadersDefine)
{
    // One row: the raw values are written together, then holds judges the filled settings. It is a
    // predicate so that a row can check several fields, including one that must stay unset.
    struct Case
    {
        const char* description;
        std::vector<std::pair<const char*, float>> raw;
        std::function<bool (const EngineSettings&)> holds;
    };

    // Several rows pin down index bases that differ between ids. Lane 2 in an id is index 2, but
    // its tap 8 is index 7; ARP_STEP_16 and arpStepRatchet_15 both mean index 15; MACRO3 is
    // macros[2].
    const Case cases[] = {
        { "sample engine with grain on is active", { { "OSC1_ENGINE_TYPE", 2 }, { "OSC1_ZEROZIZODA_ENABLE", 1 } }, [] (const EngineSettings& s)
          { return s.osc1ZerozizodaActive && s.osc1ZerozizodaEnable; } },
        { "wavetable engine with grain on is not active", { { "OSC1_ENGINE_TYPE", 1 }, { "OSC1_ZEROZIZODA_ENABLE", 1 } }, [] (const EngineSettings& s)
          { return ! s.osc1ZerozizodaActive && s.osc1ZerozizodaEnable; } },
        { "Forge on a VA engine is off", { { "osc2_forge_mode", 1 }, { "OSC2_ENGINE_TYPE", 0 } }, [] (const EngineSettings& s)
          { return ! s.osc2ForgeActive; } },
        { "Forge on a wavetable engine", { { "osc2_forge_mode", 1 }, { "OSC2_ENGINE_TYPE", 1 } }, [] (const EngineSettings& s)
          { return s.osc2ForgeActive; } },
        { "an unknown engine type counts as wavetable", { { "osc2_forge_mode", 1 }, { "OSC2_ENGINE_TYPE", 5 } }, [] (const EngineSettings& s)
          { return s.osc2ForgeActive; } },
        { "root note above range clamps", { { "OSC1_SAMPLE_ROOT_NOTE", 200 } }, [] (const EngineSettings& s)
          { return s.osc1Sample.rootNote == 127; } },
        { "grain direction below range clamps", { { "OSC1_GRAIN_DIRECTION", -1 } }, [] (const EngineSettings& s)
          { return s.osc1Grain.direction == 0; } },
        { "SMF density 1.9 truncates to 1", { { "OSC1_DNAFLUX_SMF_DENSITY", 1.9f } }, [] (const EngineSettings& s)
          { return s.osc1DnafluxSmfDensity == 1; } },
        { "SMF density 0.5 truncates to 0", { { "OSC1_DNAFLUX_SMF_DENSITY", 0.5f } }, [] (const EngineSettings& s)
          { return s.osc1DnafluxSmfDensity == 0; } },
        { "a NaN int reads as 0", { { "OSC2_WAVE", std::numeric_limits<float>::quiet_NaN() } }, [] (const EngineSettings& s)
          { return s.osc2Wave == 0; } },
        { "OSC_SYNC alone does not sync", { { "OSC_SYNC", 1 }, { "SYNC_MODE", 0 } }, [] (const EngineSettings& s)
          { return ! s.oscSync; } },
        { "SYNC_MODE syncs without OSC_SYNC", { { "OSC_SYNC", 0 }, { "SYNC_MODE", 2 } }, [] (const EngineSettings& s)
          { return s.oscSync; } },
        { "a lane value lands in its lane", { { "vavavovuz_6_reverb_mix", 0.25f }, { "vavavovuz_6_reverb_freeze", 1 } }, [] (const EngineSettings& s)
          { return s.laneReverbMix[6] == 0.25f && s.laneReverbFreeze[6] && ! s.laneReverbFreeze[5]; } },
        { "a lane delay tap lands at its tap", { { "vavavovuz_2_delay_tap_level_8", 0.125f } }, [] (const EngineSettings& s)
          { return s.laneDelayTapLevel[2][7] == 0.125f; } },
        { "arp step ids count from 1 and from 0", { { "ARP_STEP_16", 1 }, { "arpStepRatchet_15", 3 } }, [] (const EngineSettings& s)
          { return s.arpStepOn[15] && s.arpStepRatchet[15] == 3; } },
        { "Amp's stages are unprefixed", { { "ATTACK", 0.5f }, { "AMP_HOLD", 0.25f } }, [] (const EngineSettings& s)
          { return s.envelopes[0].attack == 0.5f && s.envelopes[0].hold == 0.25f; } },
        { "macro value", { { "MACRO3", 0.8f } }, [] (const EngineSettings& s)
          { return s.macros[2].value == 0.8f; } },
    };

    for (const auto& c : cases)
    {
        for (const auto& [id, value] : c.raw)
            setRaw (id, value);

        // The return value speaks of filter changes alone, so it says nothing about these rows and
        // is dropped.
        snapshot.fill();
        EXPECT_TRUE (c.holds (settings)) << c.description;

        // The rows share one processor, so each puts its ids back; otherwise the NaN in OSC2_WAVE
        // would stay for the rows after it. getDefaultValue is normalised and needs converting
        // before it can be stored as a raw value.
        for (const auto& [id, value] : c.raw)
            setRaw (id, processor.parameters.getParameter (id)->convertFrom0to1 (processor.parameters.getParameter (id)->getDefaultValue()));
    }
}

TEST_F (ParameterSnapshotTest, OnlySoundShapingFilterChangesRaiseTheRevision)
{
    EXPECT_TRUE (snapshot.fill()) << "the first fill leaves the construction values";
    EXPECT_FALSE (snapshot.fill()) << "nothing moved";

    setPlain ("FILTER1_TYPE", 3.0f);
    setPlain ("FILTER_ROUTING", 1.0f);
    EXPECT_FALSE (snapshot.fill()) << "types and routing are not compared";

    // One change is reported once: the fill that sees the link returns true and remembers it, so
    // the next compares equal.
    setPlain ("FILTER_LINK", 1.0f);
    EXPECT_TRUE (snapshot.fill());
    EXPECT_FALSE (snapshot.fill());

    setPlain ("KEYTRACK", 0.5f);
    EXPECT_TRUE (snapshot.fill());

    // Written raw so that the NaN arrives unaltered. As it compares unequal even to the remembered
    // NaN, fill() goes on returning true until a finite value replaces it.
    setRaw ("FILTER2_CUTOFF", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (snapshot.fill());
    EXPECT_TRUE (snapshot.fill()) << "a NaN never equals itself";
}

// Converting an out-of-range float to int is undefined in C++, so toInt has to settle those inputs
// itself: infinity gives 0, as a NaN does in the table above, and 1.0e20 saturates at the largest
// int. The -2.9 case tells truncation from rounding down, which would give -3.
TEST (ParameterSnapshotIntReader, TruncatesTowardZeroAndIsDefinedForAnyValue)
{
    EXPECT_EQ (ParameterSnapshot::toInt (2.9f), 2);
    EXPECT_EQ (ParameterSnapshot::toInt (-2.9f), -2);
    EXPECT_EQ (ParameterSnapshot::toInt (std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ (ParameterSnapshot::toInt (1.0e20f), std::numeric_limits<int>::max());
    EXPECT_EQ (ParameterSnapshot::laneParameterId (3, "delay_mix"), "vavavovuz_3_delay_mix");
}
