/*
    The EQ panel's base response: the filter sections the current band
    parameters alone would give, built into the same settings record the
    running EQ module publishes to its analyser, so the graph draws both
    curves with one evaluator. The sections come from the engine's own
    cookbook design (designOeqSection); this file adds only the panel's
    fallbacks and limits on top: values outside their domain fall back to
    the band's default and no band is designed above 0.45 x the sample rate.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"

namespace Vavavovuz
{
/** The empty record: slot -1, 44100 Hz, output 0 dB, crossfade weight 1, six switched-off Peak bands
    at 1000 Hz, Q 1, with identity sections. */
OMBRIX::DSP::OeqAnalyzerSettings makeEmptyOeqAnalyzerSettings() noexcept;

/** One section of a band type at sampleRate Hz for a frequency in Hz, a Q and a gain in dB: the engine's
    design, so the panel's curve and the module's filter never disagree. */
inline bool designOeqBiquad (int type, double sampleRate, double frequency, double q, double gainDb,
                             OMBRIX::DSP::OeqBiquadCoefficients& out) noexcept
{
    return OMBRIX::DSP::designOeqSection (type, sampleRate, frequency, q, gainDb, out);
}

/** The record of the band values at a sample rate (48000 when not finite or not positive): chain 0 holds
    each band's sections (LowPass and HighPass slope + 1 identical ones, other types one), chain 1 a copy;
    no crossfade. A band that is off, or whose design fails, has identity sections. */
OMBRIX::DSP::OeqAnalyzerSettings buildOeqBaseSettings (const OMBRIX::OeqSettings& bands, double sampleRate) noexcept;
} // namespace Vavavovuz
