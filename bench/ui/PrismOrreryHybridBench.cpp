// The Synth page's two Prism hybrids at 170 x 170, of one look on one clock:
// at each 60 Hz frame both tick and each paints its own picture (its views
// out) over the inner hexagon's box, which is what a frame repaints. The
// first draws the particles and the backdrop at their moments, the second
// lays what the first drew. Reports each one's mean and 99th percentile in µs
// a paint: the first's mean holds its drawings of the particles and backdrop.
#include "BenchStatistics.h"
#include "ui/visualisers/PrismOrreryHybrid.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace
{
using namespace OMBRIX::UI;

void BM_PrismHybridPairOwnPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return state.SkipWithError ("no display: run under xvfb-run");
    OMBRIX::Testing::Visualisers::ManualClock clock;
    ActivityClock activity;
    PrismOrreryHybrid first (activity), second (activity);
    const std::array<PrismOrreryHybrid::Impl*, 2> hybrids { &first.getImpl(), &second.getImpl() };
    for (auto* h : { &first, &second })
    {
        h->getImpl().setClock (clock.source());
        h->setSize (170, 170);
        h->addToDesktop (0); // the hybrids animate only while they show
        h->setVisible (true);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    juce::Image image (juce::Image::ARGB, 170, 170, true);
    const auto outline = hybrids[0]->getOutline().getBounds();
    const auto box = outline.withSizeKeepingCentre (outline.getWidth() * 0.96f, outline.getHeight() * 0.96f).getSmallestIntegerContainer().expanded (1);
    const auto frame = [&] (std::array<std::vector<double>, 2>* times)
    {
        clock.advance (1000.0 / 60.0);
        for (auto* h : hybrids)
            h->timerCallback();
        for (size_t i = 0; i < hybrids.size(); ++i)
        {
            juce::Graphics g (image);
            g.reduceClipRegion (box);
            g.fillAll (juce::Colour (0xff1b1d22));
            const auto start = std::chrono::steady_clock::now();
            hybrids[i]->paint (g);
            if (times != nullptr)
                (*times)[i].push_back (std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count());
        }
    };
    for (int i = 0; i < 60; ++i) // past the label's splash, with the still frame kept
        frame (nullptr);

    std::array<std::vector<double>, 2> times;
    for (auto _ : state)
    {
        frame (&times);
        benchmark::ClobberMemory();
    }
    for (size_t i = 0; i < times.size(); ++i)
    {
        auto& t = times[i];
        std::sort (t.begin(), t.end());
        if (t.empty())
            continue;
        const auto name = i == 0 ? std::string ("first") : std::string ("second");
        state.counters[name + "_p99_us"] = OMBRIX::Bench::percentile (t, 99);
        double sum = 0.0;
        for (auto v : t)
            sum += v;
        state.counters[name + "_mean_us"] = sum / (double) t.size();
    }
    for (auto* h : { &first, &second })
        h->removeFromDesktop();
}
BENCHMARK (BM_PrismHybridPairOwnPaint)->Iterations (1800)->Unit (benchmark::kMillisecond);
} // namespace
