/*
 * Measures a signal's level around one frequency: design gives every section the same band-pass,
 * feed filters a sample and moves that section's envelope, and level picks the envelope to read.
 * Only a section that is fed advances, so the caller must feed the signals that level reads for
 * the mode.
 */
#include "engine/fx/modules/OeqDetector.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::DSP
{
void OeqDetector::clearStates() noexcept
{
    for (auto& section : sections)
    {
        section.state.clear();
        section.envelope = 0.0;
    }
}

void OeqDetector::design (double sampleRate, float frequencyHz, float q) noexcept
{
    // The sample rate is not compared: a new rate takes effect only after reset or a move of
    // frequency or Q.
    if (std::abs ((double) frequencyHz - designedFrequency) <= 1.0e-8 && std::abs ((double) q - designedQ) <= 1.0e-8)
        return;

    OeqBiquadCoefficients bandPass;

    if (! designOeqSection (OeqBandType::BandPass, sampleRate, frequencyHz, q, 0.0, bandPass))
        return;

    for (auto& section : sections)
        section.coefficients = bandPass;

    designedFrequency = frequencyHz;
    designedQ = q;
}

void OeqDetector::feed (OeqSignal signal, float x, double attack, double release) noexcept
{
    auto& section = sections[(size_t) signal];
    const auto a = std::abs ((double) section.state.process (section.coefficients, x));
    // The coefficient is the share of the old envelope kept: from 0, an input of 1 with 0.9 gives
    // 0.1.
    const auto c = a > section.envelope ? attack : release;
    const auto envelope = (1.0 - c) * a + c * section.envelope;
    // A NaN would otherwise stay in the recursion for good.
    section.envelope = (! std::isfinite (envelope) || envelope < 1.0e-30) ? 0.0 : envelope;
}

double OeqDetector::level (int32_t mode, bool twoChannels) const noexcept
{
    if (! twoChannels)
        return sections[oeqMono].envelope;

    switch (mode)
    {
        case OeqMode::MidOnly: return sections[oeqMid].envelope;
        case OeqMode::SideOnly: return sections[oeqSide].envelope;
        default: return std::max (sections[oeqLeft].envelope, sections[oeqRight].envelope);
    }
}
} // namespace OMBRIX::DSP
