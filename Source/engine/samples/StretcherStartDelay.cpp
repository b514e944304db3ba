#include "engine/samples/StretcherStartDelay.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace OMBRIX::Sampling
{
namespace
{
using RB = RubberBand::RubberBandStretcher;

// The library's notes about its internal buffers go nowhere: a render's result says what went wrong.
struct SilentLogger : RB::Logger
{
    void log (const char*) override {}
    void log (const char*, double) override {}
    void log (const char*, double, double) override {}
};

/** The first frame that reaches half the loudest: where a click is heard, even when a faint smear of it
    comes first. -1 for silence. */
std::int64_t onsetOf (const std::vector<float>& signal)
{
    float peak = 0.0f;

    for (const auto v : signal)
        peak = std::max (peak, std::abs (v));

    if (peak <= 0.0f)
        return -1;

    const auto at = std::find_if (signal.begin(), signal.end(), [peak] (float v)
                                  { return std::abs (v) >= 0.5f * peak; });
    return (std::int64_t) (at - signal.begin());
}
} // namespace

std::unique_ptr<RB> makeStretcher (const StretcherSetup& setup, int channels)
{
    auto library = std::make_unique<RB> ((size_t) std::max (1, setup.sampleRate), (size_t) std::max (1, channels),
                                         std::make_shared<SilentLogger>(), (RB::Options) setup.options, setup.timeRatio,
                                         setup.pitchScale);
    library->setMaxProcessSize ((size_t) std::max (1, setup.maxProcessFrames));
    return library;
}

std::int64_t measureStartDelay (const StretcherSetup& setup, std::int64_t frame)
{
    auto library = makeStretcher (setup, 1);
    const auto reported = (std::int64_t) library->getStartDelay();
    const auto pad = (std::int64_t) library->getPreferredStartPad();
    const auto chunk = (std::int64_t) std::max (1, setup.maxProcessFrames);
    frame = std::max<std::int64_t> (0, frame);

    // The click's place without any delay, and room beyond it for more than the library's figure; the input
    // fed is bounded in case the output never gets there.
    const auto expected = (std::int64_t) std::llround ((double) frame * setup.timeRatio);
    const auto wanted = expected + reported + 2 * pad + chunk;
    const auto lastInput = 2 * (pad + chunk + (std::int64_t) std::ceil ((double) wanted / std::max (0.01, setup.timeRatio)));

    std::vector<float> input ((size_t) chunk), got ((size_t) chunk), output;
    output.reserve ((size_t) wanted);

    for (std::int64_t position = 0; position < lastInput && (std::int64_t) output.size() < wanted; position += chunk)
    {
        std::fill (input.begin(), input.end(), 0.0f);
        const auto click = pad + frame - position;

        if (click >= 0 && click < chunk)
            input[(size_t) click] = 1.0f;

        const float* in = input.data();
        library->process (&in, (size_t) chunk, false);

        for (auto available = library->available(); available > 0; available = library->available())
        {
            float* out = got.data();
            const auto n = library->retrieve (&out, (size_t) std::min<std::int64_t> (available, chunk));

            if (n == 0)
                break;

            output.insert (output.end(), got.begin(), got.begin() + (std::ptrdiff_t) n);
        }
    }

    const auto onset = onsetOf (output);
    return onset < 0 ? reported : onset - expected;
}
} // namespace OMBRIX::Sampling
