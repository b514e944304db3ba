// Cost of the filter display per filter type: one 256-point curve from 20 Hz
// to 20 kHz through computeFilterMagnitudeAt, as the filter page asks for it
// on the message thread (a model built and prepared per point), and the same
// curve from one prepared model's magnitudeAt alone.
#include "engine/filters/FilterMagnitudeDisplay.h"
#include "engine/filters/FilterModelFactory.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int curvePoints = 256;
constexpr double curveRate = 48000.0;

double curveFrequency (int point)
{
    return 20.0 * std::pow (1000.0, (double) point / (curvePoints - 1));
}
} // namespace

static void BM_FilterDisplayCurve (benchmark::State& state)
{
    OMBRIXFilters::FilterDisplaySettings settings;
    settings.type = (int) state.range (0);
    settings.cutoffHz = 1200.0f;
    settings.resonance = 0.6f;
    settings.drive = 0.3f;
    settings.character = 1;

    for (auto _ : state)
        for (int point = 0; point < curvePoints; ++point)
            benchmark::DoNotOptimize (OMBRIXFilters::computeFilterMagnitudeAt (settings, curveFrequency (point), 0.0f, curveRate));

    state.SetItemsProcessed (state.iterations() * curvePoints);
}

BENCHMARK (BM_FilterDisplayCurve)->DenseRange (0, 12);

static void BM_FilterMagnitudeAtCurve (benchmark::State& state)
{
    auto model = OMBRIXFilters::createFilterModel ((int) state.range (0));
    model->prepare ({ curveRate, 512, 2 });
    model->setParameters (1200.0f, 0.6f, 0.3f, 1, 261.63f);

    for (auto _ : state)
        for (int point = 0; point < curvePoints; ++point)
            benchmark::DoNotOptimize (model->magnitudeAt (curveFrequency (point), curveRate));

    state.SetItemsProcessed (state.iterations() * curvePoints);
}

BENCHMARK (BM_FilterMagnitudeAtCurve)->DenseRange (0, 12);
