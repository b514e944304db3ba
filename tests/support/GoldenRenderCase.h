/*
    A golden render case: a patch set up on a fresh headless processor, the
    score it plays and the length of the render. The case lists live beside
    the golden test; each group of paths that sound has its own list.
*/
#pragma once

#include "support/GoldenRenderCheck.h"
#include "support/RenderHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace OMBRIX::Testing
{
/** The golden renders' sample rate. */
inline constexpr double kGoldenRate = 48000.0;

/** Seconds as samples at the golden rate. */
constexpr int goldenSamples (double seconds) { return (int) (seconds * kGoldenRate); }

/** The patch of a case: initial parameters, tables and the score it plays. */
struct Patch
{
    RenderHarness& harness;
    RenderScore& score;

    Patch& set (const juce::String& id, float plainValue)
    {
        EXPECT_TRUE (harness.setParameter (id, plainValue)) << "no parameter " << id;
        return *this;
    }
};

struct GoldenCase
{
    const char* name;
    double seconds;
    std::function<void (Patch&)> build;
    double toleranceDb = kExactGolden; ///< kExactGolden, or the largest difference allowed relative to the golden's peak
    bool keptFromOldCode = false;      ///< the golden is evidence from old code: it regenerates only when named
};

/** One note held for most of the render and released before its end, so the release is in the file. */
inline void heldNote (Patch& p, double seconds, int note = 45, float velocity = 0.8f)
{
    p.score.noteOn (0, note, velocity).noteOff (goldenSamples (seconds * 0.7), note);
}

/** Modulation slot `slot` (1-based) from a source to a destination of the modulation tables. */
inline void route (Patch& p, int slot, int source, int destination, float depth)
{
    const auto prefix = "MOD" + juce::String (slot) + "_";
    EXPECT_TRUE (p.harness.setParameter (prefix + "SRC", (float) source));
    EXPECT_TRUE (p.harness.setParameter (prefix + "DST", (float) destination));
    EXPECT_TRUE (p.harness.setParameter (prefix + "DEPTH", depth));
}

/** Each of the FX module types on a fixed input. */
std::vector<GoldenCase> fxGoldenCases();

/** The sample oscillator, its grains, Diver Uror engines and a Forge table render. */
std::vector<GoldenCase> sourceGoldenCases();

/** Patches whose modulation moves while notes hold, and the wavetable warps under it. */
std::vector<GoldenCase> movingGoldenCases();
} // namespace OMBRIX::Testing
