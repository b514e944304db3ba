/*
 * Chooses the display grid's size and then resamples a preview to it. The resampler first works
 * out, once per output row and column, which two source positions to read and how to blend them.
 * Samples use both tables, while the per-frame measures reuse the row table, so each measure stays
 * in step with its frame.
 */
#include "ui/atlas/AtlasDisplayGrid.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
/** lo when value is below lo, else at most hi. */
int atLeastThenAtMost (int value, int lo, int hi) noexcept
{
    return value < lo ? lo : juce::jmin (value, hi);
}

/** The neighbours a, b of position i of count across a source of last index m, and the blend between them. */
struct Neighbours
{
    int a = 0, b = 0;
    double t = 0.0;
};

// The first and last positions land exactly on the source's ends. With count 5 and m 2, i = 1
// gives p = 0.5, so a = 0, b = 1, t = 0.5; i = 4 gives a = b = 2 and t = 0. A count of 1 reads the
// first entry only.
Neighbours neighboursOf (int i, int count, int m) noexcept
{
    const auto p = (double) juce::jmax (m, 0) * (double) i / (double) juce::jmax (count - 1, 1);
    const auto fl = (int) std::floor (p);
    Neighbours n;
    n.a = fl < 0 ? 0 : juce::jmin (m, fl);
    n.b = juce::jmin (m, n.a + 1);
    n.t = p - n.a;
    return n;
}

// out must already hold one entry per row. A source shorter than the frame count repeats its last
// value, and an empty one gives zeros.
void resampleMeasure (const std::vector<float>& source, const std::vector<Neighbours>& rows, std::vector<float>& out)
{
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (source.empty())
        {
            out[i] = 0.0f;
            continue;
        }

        const auto last = (int) source.size() - 1;
        const auto a = source[(size_t) juce::jmin (rows[i].a, last)];
        const auto b = source[(size_t) juce::jmin (rows[i].b, last)];
        out[i] = (float) (a + (b - a) * rows[i].t);
    }
}
} // namespace

std::pair<int, int> atlasDisplayGridSize (const AtlasGridInputs& in) noexcept
{
    // Low cadence wins over the host, so a Prism host in low cadence gets the low cadence size.
    const auto byHost = [&in] (int lowCadence, int prism, int standard)
    { return in.lowCadence ? lowCadence : (in.hostKind == 1 ? prism : standard); };
    auto frames = in.frameBudget >= 1 ? in.frameBudget
                                      : byHost (in.tuning.framesLowCadence, in.tuning.framesPrism, in.tuning.framesStandard);
    auto samples = in.sampleBudget >= 1 ? in.sampleBudget
                                        : byHost (in.tuning.samplesLowCadence, in.tuning.samplesPrism, in.tuning.samplesStandard);

    // These bounds also override an explicit budget. With the default tuning and a frame shape
    // that is not hexagonal, 24 standard frames rise to 34 and 48 Prism frames drop to 44.
    if (in.cameraOverride == 1 && ! in.lowCadence && ! in.analyticGuard && in.truthKind == 1)
    {
        const auto hexagonal = in.frameShape == 1;
        const auto prism = in.hostKind == 1;
        frames = atLeastThenAtMost (frames, hexagonal ? 28 : 34, prism ? (hexagonal ? 36 : 44) : (hexagonal ? 32 : 40));
        samples = atLeastThenAtMost (samples, prism ? 144 : 112, prism ? (hexagonal ? 176 : 208) : (hexagonal ? 128 : 160));
    }

    return { frames, samples };
}

bool resampleDisplayGrid (const WavetablePreview& source, int frames, int samples, WavetablePreview& display)
{
    if (! source.validate() || frames < 1 || samples < 1)
    {
        display = WavetablePreview();
        return false;
    }

    // The copy carries the fields that are not resampled. display must be a different object from
    // source, because the assigns below would wipe the samples still to be read.
    display = source;
    display.frameCount = frames;
    display.samplesPerFrame = samples;
    display.samples.assign ((size_t) frames * (size_t) samples, 0.0f);
    display.frameRmsLevels.assign ((size_t) frames, 0.0f);
    display.frameDeltas.assign ((size_t) frames, 0.0f);
    display.frameCentroids.assign ((size_t) frames, 0.0f);

    std::vector<Neighbours> rows ((size_t) frames), columns ((size_t) samples);

    for (int i = 0; i < frames; ++i)
        rows[(size_t) i] = neighboursOf (i, frames, source.frameCount - 1);

    for (int j = 0; j < samples; ++j)
        columns[(size_t) j] = neighboursOf (j, samples, source.samplesPerFrame - 1);

    const auto at = [&source] (int frame, int sample)
    { return (double) source.samples[(size_t) frame * (size_t) source.samplesPerFrame + (size_t) sample]; };

    for (int i = 0; i < frames; ++i)
    {
        const auto& r = rows[(size_t) i];

        for (int j = 0; j < samples; ++j)
        {
            const auto& c = columns[(size_t) j];
            // Blends along the samples in both frames, then between the frames: 0 and 1 at c.t =
            // 0.5 give ra = 0.5, and with rb = 1 and r.t = 0.25 the result is 0.625.
            const auto ra = at (r.a, c.a) + (at (r.a, c.b) - at (r.a, c.a)) * c.t;
            const auto rb = at (r.b, c.a) + (at (r.b, c.b) - at (r.b, c.a)) * c.t;
            display.samples[(size_t) i * (size_t) samples + (size_t) j] = (float) (ra + (rb - ra) * r.t);
        }
    }

    resampleMeasure (source.frameRmsLevels, rows, display.frameRmsLevels);
    resampleMeasure (source.frameDeltas, rows, display.frameDeltas);
    resampleMeasure (source.frameCentroids, rows, display.frameCentroids);
    return true;
}
} // namespace ombrix::ui
