// The tail the host is told: the longest of the active delays and reverbs,
// where a mix counts only above 0.0005.
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "processor/TailLength.h"

#include <functional>
#include <limits>

using namespace OMBRIX;

namespace
{
// A row states only the fields it changes, since configure edits a default-constructed record; the
// "everything off" row therefore also pins that the defaults give no tail.
struct TailCase
{
    const char* description;
    std::function<void (EngineSettings&)> configure;
    double expectedSeconds;
};
} // namespace

TEST (TailLength, IsTheLongestActiveEffectTail)
{
    // With both mixes at 1, max(20, 15) gives 20 where a sum would give 35. The lane arrays count
    // from zero, so lane 7 is index 6. A NaN compares false with everything, so "mix > threshold"
    // leaves it off, while a negated "mix <= threshold" would count it.
    const TailCase cases[] = {
        { "everything off", [] (EngineSettings&) {}, 0.0 },
        { "mixes at the threshold", [] (EngineSettings& s)
          { s.delayMix = 0.0005f; s.reverbMix = 0.0005f; s.laneDelayMix[3] = 0.0005f; },
          0.0 },
        { "delay alone", [] (EngineSettings& s)
          { s.delayMix = 0.0006f; },
          20.0 },
        { "reverb frozen", [] (EngineSettings& s)
          { s.reverbMix = 0.0006f; s.reverbFreeze = true; },
          30.0 },
        { "reverb not frozen", [] (EngineSettings& s)
          { s.reverbMix = 0.0006f; },
          15.0 },
        { "freeze without reverb mix", [] (EngineSettings& s)
          { s.reverbFreeze = true; },
          0.0 },
        { "delay beats an unfrozen reverb", [] (EngineSettings& s)
          { s.delayMix = 1.0f; s.reverbMix = 1.0f; },
          20.0 },
        { "frozen reverb in lane 7 only", [] (EngineSettings& s)
          { s.laneReverbMix[6] = 0.5f; s.laneReverbFreeze[6] = true; },
          30.0 },
        { "lane freeze belongs to its own lane", [] (EngineSettings& s)
          { s.laneReverbMix[0] = 0.5f; s.laneReverbFreeze[1] = true; },
          15.0 },
        { "lane 8 delay", [] (EngineSettings& s)
          { s.laneDelayMix[7] = 0.2f; },
          20.0 },
        { "NaN mix counts as off", [] (EngineSettings& s)
          { s.delayMix = std::numeric_limits<float>::quiet_NaN(); },
          0.0 },
    };

    for (const auto& c : cases)
    {
        // A fresh record per row keeps one row's mix or freeze from reaching the next.
        EngineSettings settings;
        c.configure (settings);
        // Exact equality holds because the expected tails are whole seconds; a failing row is
        // named and the rest still run.
        EXPECT_EQ (OMBRIX::computeTailLengthSeconds (settings), c.expectedSeconds) << c.description;
    }
}
