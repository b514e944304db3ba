/*
    OeqDetector: the level detector of one dynamic EQ band. A band-pass at
    the band's frequency and Q runs on the EQ's input (before any band), one
    section per signal (left, right, mid, side, mono), each followed by a
    peak envelope with 10 ms attack and 100 ms release. The band reads the
    envelope of the signal its stereo mode filters.
*/
#pragma once

#include "engine/fx/modules/OeqFilterBank.h"

namespace OMBRIX::DSP
{
struct OeqDetector
{
    struct Section
    {
        OeqBiquadCoefficients coefficients;
        OeqBiquadState state;
        double envelope = 0.0;
    };

    std::array<Section, kNumOeqSignals> sections {};
    float designedFrequency = -1.0f, designedQ = -1.0f; ///< -1: not designed
    bool active = false;

    /** Identity sections with clear states, nothing designed, inactive. */
    void reset() noexcept { *this = OeqDetector {}; }

    /** Clears the states and envelopes, keeping the design. */
    void clearStates() noexcept;

    /** Designs the band-pass for a frequency and Q when either moved by more than 1e-8; a failed design
        changes nothing and is retried next time. */
    void design (double sampleRate, float frequencyHz, float q) noexcept;

    /** Runs one signal's section on a sample and follows its envelope. */
    void feed (OeqSignal signal, float x, double attack, double release) noexcept;

    /** The envelope the band reads: mid or side for those modes, the louder of left and right in stereo,
        the mono one for a one-channel EQ. */
    double level (int32_t mode, bool twoChannels) const noexcept;
};
} // namespace OMBRIX::DSP
