/*
 * Limits the frequency, Q and gain of each band, designs the band's filter section and stores the
 * result in an analyser record. The build starts from the empty record, so a field it does not
 * set, such as the slot of -1, keeps its neutral value. One section is designed per enabled band
 * and repeated for the steeper cuts. Nothing is kept between calls.
 */
#include "ui/fx/oeq/OeqBaseResponse.h"

#include "engine/AudibleBand.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
using namespace OMBRIX::DSP;

OeqAnalyzerSettings makeEmptyOeqAnalyzerSettings() noexcept
{
    OeqAnalyzerSettings s;
    s.slot = -1;
    s.sampleRate = 44100.0;
    s.outputGainDb = 0.0f;
    s.crossfading = false;
    s.crossfadeProgress = 1.0f;
    for (auto& band : s.bands)
        band = OeqAnalyzerBand {};
    return s;
}

OeqAnalyzerSettings buildOeqBaseSettings (const OeqSettings& input, double sampleRate) noexcept
{
    const auto rate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 48000.0;
    // The ceiling follows the rate only when it is low: 44100 Hz gives 19845 Hz, while 48000 Hz
    // would give 21600 and is held at 20000.
    const auto highestFrequency = std::min (0.45 * rate, 20000.0);
    const auto defaults = makeDefaultOeqSettings();

    auto s = makeEmptyOeqAnalyzerSettings();
    s.sampleRate = rate;
    s.mode = std::clamp (input.mode, 0, 2);
    s.previousMode = s.mode;
    s.outputGainDb = std::isfinite (input.outputGainDb) ? std::clamp (input.outputGainDb, -24.0f, 24.0f) : 0.0f;

    for (size_t k = 0; k < (size_t) kNumOeqBands; ++k)
    {
        const auto& in = input.bands[k];
        const auto& fallback = defaults.bands[k];
        auto& band = s.bands[k];

        band.enabled = in.enabled;
        band.type = in.type >= 0 && in.type < OeqBandType::count ? in.type : fallback.type;
        band.slope = in.slope >= 0 && in.slope < kNumOeqSlopes ? in.slope : fallback.slope;
        auto frequency = std::isfinite (in.frequencyHz) ? std::clamp (in.frequencyHz, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz) : fallback.frequencyHz;
        // The floor is applied last, so 20 Hz wins even when a very low rate puts the ceiling
        // beneath it.
        band.frequencyHz = std::max (std::min (frequency, (float) highestFrequency), 20.0f);
        band.q = std::isfinite (in.q) ? std::clamp (in.q, 0.1f, 18.0f) : fallback.q;
        band.gainDb = std::isfinite (in.gainDb) ? std::clamp (in.gainDb, -24.0f, 24.0f) : 0.0f;
        band.effectiveGainDb = band.gainDb;
        band.dynamicsThresholdDb = in.dynamicsThresholdDb;
        band.dynamicsAmount = in.dynamicsAmount;

        auto& chain = band.current;
        chain = OeqAnalyzerFilter {};
        chain.type = band.type;
        chain.slope = band.slope;

        OeqBiquadCoefficients section;
        if (band.enabled && designOeqBiquad (band.type, rate, band.frequencyHz, band.q, band.gainDb, section))
        {
            const auto cascaded = band.type == OeqBandType::LowPass || band.type == OeqBandType::HighPass;
            chain.enabled = true;
            // Slope counts from 0, so slope 2 gives three identical sections. The minimum keeps
            // the loop below inside the section array.
            chain.stageCount = cascaded ? std::min (band.slope + 1, kMaxOeqStages) : 1;
            for (int i = 0; i < chain.stageCount; ++i)
                chain.sections[(size_t) i] = section;
        }
        else
        {
            // Zero stages make the chain evaluate to 1, so a band that stays enabled after a
            // failed design leaves the curve unchanged.
            chain.enabled = band.enabled;
            chain.stageCount = 0;
        }

        band.previous = chain;
    }
    return s;
}
} // namespace Vavavovuz
