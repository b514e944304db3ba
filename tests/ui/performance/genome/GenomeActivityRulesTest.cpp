// Which entries the strand shows: each rule with its governing parameters
// set on the real processor, a table of the rules' cases, then the route
// ids and the "none" choice on their own.
#include "ui/performance/genome/GenomeActivityRules.h"

#include "GenomeHost.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Genome;

// Sets parameters, builds a GenomeActivityRules on the parameter state and asks whether given
// entries count as active. Most of the checks are rows of one table run against a real processor,
// each row pairing the governing parameters with the entries they should show or hide. A final
// test calls the route-id parser and the none-choice search directly, then uses a tiny host to see
// what happens when the governing parameters do not exist.
struct Setting
{
    const char* id;
    // In the parameter's own units, not normalised: 8.0 is a choice index of MOD7_DST.
    float plainValue;
};

struct Expectation
{
    const char* region;
    const char* id;
    bool active;
};

struct ActivityCase
{
    const char* name;
    std::vector<Setting> settings;
    std::vector<Expectation> expected;
};

// Several rows pin down exceptions. A route id is matched with its case and a slot above 0, so
// mod12_DEPTH and MOD0_DEPTH are no routes and stay active. REVERB_MIX at 0 hides even itself,
// whereas SUB_LEVEL, DELTA_LEVEL and ARP_ON stay visible at 0, so they can be turned up again from
// the strand. The EQ gains rest at 0.5, and one gain at 0.6 is enough to show the whole group.
const ActivityCase kCases[] {
    { "RouteIdOfSlot12", { { "MOD12_DST", 0.0f } }, { { "MOD_MATRIX", "MOD12_DEPTH", false }, { "MOD_MATRIX", "mod12_DEPTH", true }, { "MOD_MATRIX", "MOD0_DEPTH", true } } },
    { "RouteOnItsOffChoice", { { "MOD7_DST", 0.0f } }, { { "MOD_MATRIX", "MOD7_SRC", false }, { "MOD_MATRIX", "MOD7_DST", false } } },
    { "RouteWithADestination", { { "MOD7_DST", 8.0f } }, { { "MOD_MATRIX", "MOD7_SRC", true }, { "MOD_MATRIX", "MOD7_DEPTH", true } } },
    { "SampleEngine",
      { { "OSC2_ENGINE_TYPE", 2.0f } },
      { { "OSC", "OSC2_SAMPLE_START", true }, { "OSC", "OSC2_WAVE", false }, { "OSC", "OSC2_WT_TABLE", false }, { "OSC", "OSC2_ENGINE_TYPE", true } } },
    { "WavetableWithoutDnaFlux",
      { { "OSC1_ENGINE_TYPE", 1.0f }, { "OSC1_DNAFLUX_ENABLE", 0.0f } },
      { { "OSC", "OSC1_DNAFLUX_ENABLE", true }, { "OSC", "OSC1_DNAFLUX_AMOUNT", false }, { "OSC", "osc1_forge_mode", true }, { "OSC", "OSC1_PW", false } } },
    { "AmpEnvelopeInMseg",
      { { "AMP_MODE_SWITCH", 1.0f } },
      { { "ENV_MSEG", "SUSTAIN", false }, { "ENV_MSEG", "MSEG_TIME_SCALE", true }, { "ENV_MSEG", "AMP_MODE_SWITCH", true } } },
    { "ReverbMixZero", { { "REVERB_MIX", 0.0f } }, { { "FX", "REVERB_MIX", false }, { "FX", "REVERB_SIZE", false }, { "FX", "reverb_size", false } } },
    { "ReverbMixAboveThreshold", { { "REVERB_MIX", 0.01f } }, { { "FX", "REVERB_MIX", true }, { "FX", "REVERB_SIZE", true } } },
    { "EqGainsCentred",
      { { "EQ_LOW_GAIN", 0.5f }, { "EQ_MID_GAIN", 0.5f }, { "EQ_HIGH_GAIN", 0.5f } },
      { { "FX", "EQ_MID_FREQ", false }, { "FX", "EQ_LOW_GAIN", false } } },
    { "EqGainOffCentre", { { "EQ_LOW_GAIN", 0.5f }, { "EQ_MID_GAIN", 0.6f }, { "EQ_HIGH_GAIN", 0.5f } }, { { "FX", "EQ_MID_FREQ", true } } },
    { "LfoSynced",
      { { "LFO3_SYNC", 1.0f } },
      { { "LFO", "LFO3_RATE", false }, { "LFO", "LFO3_RATE_SYNC", true }, { "LFO", "LFO3_SHAPE", true }, { "LFO", "LFO4_RATE", true } } },
    { "ArpOff",
      { { "ARP_ON", 0.0f } },
      { { "ARP", "ARP_MODE", false }, { "ARP", "ARP_STEP_5", true }, { "ARP", "arpStepProb_5", false }, { "ARP", "ARP_ON", true } } },
    { "ArpOnStillHidesStepLanes", { { "ARP_ON", 1.0f } }, { { "ARP", "ARP_MODE", true }, { "ARP", "arpStepProb_5", false } } },
    { "DeltaSilentWithoutFmDepth",
      { { "DELTA_LEVEL", 0.0f }, { "DELTA_AMOUNT", 0.5f }, { "FM_DEPTH_D_A", 0.0f }, { "FM_DEPTH_D_B", 0.0f } },
      { { "DELTA_FM", "DELTA_WAVE", false }, { "DELTA_FM", "DELTA_LEVEL", true } } },
    { "DeltaHeardThroughFmDepth",
      { { "DELTA_LEVEL", 0.0f }, { "DELTA_AMOUNT", 0.5f }, { "FM_DEPTH_D_A", 0.0f }, { "FM_DEPTH_D_B", 0.01f } },
      { { "DELTA_FM", "DELTA_WAVE", true } } },
    { "SubLevelZeroHidesSubWave", { { "SUB_LEVEL", 0.0f } }, { { "MIXER", "SUB_WAVE", false }, { "MIXER", "SUB_LEVEL", true } } },
    { "DelayTapsFollowTheDelayMix", { { "DELAY_MIX", 0.0f } }, { { "DELAY", "DELAY_TAP_TIME_3", false }, { "GLOBAL", "VOICES", true } } },
};

// Joins the processor fixture with gtest's parameter interface, since TestWithParam would bring in
// a second Test base.
class GenomeActivityRulesOnTheProcessor : public ProcessorFixture, public ::testing::WithParamInterface<ActivityCase>
{
};

TEST_P (GenomeActivityRulesOnTheProcessor, EntriesFollowTheirGoverningParameters)
{
    const auto& c = GetParam();
    // Parameters a row does not list stay as the fixture leaves them; LfoSynced relies on this
    // when it expects LFO4_RATE to be active.
    for (const auto& setting : c.settings)
        setParameter (setting.id, setting.plainValue);
    // Built after the settings are made, so these rows do not show how an existing object responds
    // to a later change.
    const GenomeActivityRules rules (processor->parameters);
    for (const auto& expectation : c.expected)
        EXPECT_EQ (rules.isEntryActive (expectation.region, expectation.id), expectation.active) << expectation.id;
}

// The row's name becomes the test's suffix, so two rows cannot share one.
INSTANTIATE_TEST_SUITE_P (Cases, GenomeActivityRulesOnTheProcessor, ::testing::ValuesIn (kCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

TEST (GenomeActivityRules, RouteIdsAndTheNoneChoice)
{
    const auto route = parseModRouteId ("MOD12_DEPTH");
    ASSERT_TRUE (route.has_value());
    EXPECT_EQ (route->slot, 12);
    EXPECT_EQ (route->suffix, "DEPTH");
    // Rejected in turn for a lower-case prefix, slot 0, slot 33, no slot number, an extra word
    // before the suffix, an unknown suffix and a lower-case suffix.
    for (const auto* notARoute : { "mod12_DEPTH", "MOD0_SRC", "MOD33_DST", "MOD_DST", "MOD3_GRAIN_DST", "MOD1_ATTACK", "MOD12_depth" })
        EXPECT_FALSE (parseModRouteId (notARoute).has_value()) << notARoute;

    // Spaces around the label are ignored, and the result is index 1 although "Off" follows at 2.
    EXPECT_EQ (findNoneChoiceIndex ({ "Pitch", " No Dest ", "Off" }), 1);
    EXPECT_EQ (findNoneChoiceIndex ({ "Pitch", "Cutoff" }), 0) << "choice 0 counts as none";

    // A route whose destination parameter does not exist is inactive; every other rule counts a missing
    // governing parameter as active.
    OMBRIX::Testing::GenomeHost host ({ { "MOD1_SRC", "MOD_MATRIX" }, { "SUSTAIN", "ENV_MSEG" } });
    // The host has neither MOD1_DST nor AMP_MODE_SWITCH, REVERB_MIX or OSC1_ENGINE_TYPE, so each
    // check below meets a missing governor. REVERB_SIZE and OSC1_WAVE are not in it either, so an
    // entry need not exist to be judged.
    const GenomeActivityRules rules (host.state);
    EXPECT_FALSE (rules.isEntryActive ("MOD_MATRIX", "MOD1_SRC"));
    EXPECT_TRUE (rules.isEntryActive ("ENV_MSEG", "SUSTAIN"));
    EXPECT_TRUE (rules.isEntryActive ("FX", "REVERB_SIZE"));
    EXPECT_TRUE (rules.isEntryActive ("OSC", "OSC1_WAVE"));
}
} // namespace
