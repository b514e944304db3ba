/*
    LegacyEngine: the reverb module's first algorithm, JUCE's reverb (a
    Freeverb-style bank of eight damped combs and four all-passes per side).
    Size sets the room size, tone the damping, and its own wet level is the
    module's mix, with no dry signal; the module mixes again around it, as
    older patches were voiced.

    JUCE's reverb keeps its comb and all-pass states off denormals by
    rounding them to the float grid around 0.1; in feedback that rounding
    holds a limit cycle of a few steps of that grid for good (-105 dBFS at
    full wet and size 0.5, -87 dBFS at size 1), so its tail never ends. But
    a comb can lose no less than its feedback per pass: once the input is
    silent, the loudest the tail can still be at full wet (from the last
    input, 45 dB above it, or 12 dB above what comes out once the lines
    have had it) falls by that much per pass of the longest comb. When that
    bound is below -100 dBFS the tail has sunk into the rounding floor, and
    the reverb is cleared: it ends in exact zeros, and the step it leaves is
    below -100 dBFS at any mix. A frozen reverb is never cleared.
*/
#pragma once

#include "engine/fx/modules/reverb/ReverbEngine.h"

namespace Vavavovuz
{
class LegacyEngine : public IEngine
{
public:
    LegacyEngine();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void setParameters (const ReverbEngineParams& params) noexcept override;

    /** The slowest a tail can fall at the present size, in dB per second: the feedback's loss per pass of
        the longest comb. */
    double slowestDecayDbPerSecond() const noexcept;

private:
    /** Input below this (-120 dBFS) counts as silence. */
    static constexpr float kSilenceLevel = 1.0e-6f;

    /** A tail bound below this is the rounding floor and is cleared; a cleared reverb's bound. */
    static constexpr double kFloorDb = -100.0, kClearedDb = -400.0;

    /** The tail bound's room above what the block gave, in dB; the most the combs and all-passes gain over
        their input; a bound that tells nothing. */
    static constexpr double kHeadroomDb = 12.0, kLargestGainDb = 45.0, kHeardNothingDb = 400.0;

    /** Silent input for longer than this, in seconds, has been through every comb and all-pass (75 ms). */
    static constexpr double kLinesSeconds = 0.1;

    juce::dsp::Reverb reverb;
    juce::Reverb::Parameters parameters;
    double sampleRate = 44100.0;
    double tailBoundDb = kClearedDb;
    juce::int64 quietSamples = 0;
    /** Nothing has entered since the floor was last cleared: silence passes without running JUCE's reverb.
        Not so after prepare or reset, while JUCE's own ramps may still be gliding. */
    bool cleared = false;
};
} // namespace Vavavovuz
