// The arpeggiator's note output over a held chord, as events, against golden
// event lists: the sample, on or off, the note and the velocity of every
// event, compared line for line, so a step that moves by one sample, a
// changed velocity or a note in another order fails. Random modes and step
// chances run from fixed seeds.
#include <gtest/gtest.h>

#include "engine/arp/ArpTestHarness.h"
#include "support/GoldenRenderCheck.h"

#include <functional>

using namespace OMBRIX::Testing;

namespace
{
struct ArpGoldenCase
{
    const char* name;
    std::function<void (OMBRIX::Arp::ArpSettings&)> configure;
};

const ArpGoldenCase kArpCases[] = {
    { "arp_up_two_octaves_swing", [] (OMBRIX::Arp::ArpSettings& s)
      {
          s.mode = OMBRIX::Arp::modeUp;
          s.octaves = 2;
          s.swing = 0.4f;
          s.gate = 0.7f;
      } },
    { "arp_updown_steps", [] (OMBRIX::Arp::ArpSettings& s)
      {
          s.mode = OMBRIX::Arp::modeUpDown;
          s.rateIndex = 10;
          s.steps[1].velocity = 0.3f;
          s.steps[2].ratchet = 3;
          s.steps[3].pitch = 12;
          s.steps[5].gate = 0.1f;
      } },
    { "arp_random_chance_and_humanize", [] (OMBRIX::Arp::ArpSettings& s)
      {
          s.mode = OMBRIX::Arp::modeRandom;
          s.octaves = 3;

          for (auto& step : s.steps)
          {
              step.probability = 0.7f;
              step.humanizeTiming = 0.03f;
              step.humanizeVelocity = 0.15f;
          }
      } },
};

/** Two seconds at 120 bpm over a four-note chord pressed at staggered offsets, released near the end. */
juce::String playedEvents (const ArpGoldenCase& arpCase)
{
    ArpTesting::ArpHarness arp;
    arpCase.configure (arp.settings);

    for (const auto& [note, offset] : { std::pair { 48, 0 }, { 55, 17 }, { 60, 40 }, { 64, 300 } })
        arp.press (note, offset);

    arp.run (90000, 480);

    for (const int note : { 48, 55, 60, 64 })
        arp.release (note, 5);

    arp.run (6000, 480);

    juce::String text;

    for (const auto& event : arp.played)
        text << juce::String (event.time) << (event.noteOn ? " on " : " off ") << event.note << ' ' << event.velocity << '\n';

    return text;
}

class GoldenArpEvents : public ::testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P (GoldenArpEvents, MatchTheirStoredEvents)
{
    const auto& arpCase = kArpCases[GetParam()];
    const auto events = playedEvents (arpCase);
    ASSERT_TRUE (events.isNotEmpty()) << "the chord plays no arpeggio";
    checkGoldenText (juce::String (arpCase.name) + ".events", events);
}

INSTANTIATE_TEST_SUITE_P (Cases, GoldenArpEvents, ::testing::Range<size_t> (0, std::size (kArpCases)),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          { return std::string (kArpCases[info.param].name); });
