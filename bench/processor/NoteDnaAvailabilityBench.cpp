// What the Note DNA page pays per editor frame for its questions: whether
// each of the 296 targets may be locked on the selected note (the target
// menu marks the dormant ones), every choice of a route destination menu on
// that note, and one effective-value readout. The per-note questions read
// the note's stored locks and the routing ones compile them; the readout
// copies the whole state. The figures say whether they fit a 16 ms frame.
#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
/** A processor with a full set of locks on note 60 and a few notes around it, as a worked sound has. */
std::unique_ptr<TarnwickAudioProcessor> lockedProcessor()
{
    auto p = std::make_unique<TarnwickAudioProcessor>();
    auto& controller = p->getNoteDnaLockStore().getController();

    for (int i = 0; i < 16; ++i)
        controller.setLock (60, i, 0, 0.05f * (float) i);
    for (int note = 61; note < 72; ++note)
        controller.setLock (note, OMBRIX::NoteDNA::FILTER1_CUTOFF, 1, 0.5f);

    return p;
}

void noteDnaTargetMenu (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto processor = lockedProcessor();
    auto& controller = processor->getNoteDnaLockStore().getController();

    for (auto _ : state)
    {
        int available = 0;
        for (int target = 0; target < OMBRIX::NoteDNA::kNumTargets; ++target)
            available += controller.isNoteEditable (target, 60) ? 1 : 0;
        benchmark::DoNotOptimize (available);
    }
}

void noteDnaRouteDestinationMenu (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto processor = lockedProcessor();
    auto& controller = processor->getNoteDnaLockStore().getController();

    for (auto _ : state)
    {
        int allowed = 0;
        for (int index = 0; index <= 246; ++index)
            allowed += controller.isDiscreteValueAllowed (OMBRIX::NoteDNA::MOD1_DST + 4, 60, index) ? 1 : 0;
        benchmark::DoNotOptimize (allowed);
    }
}

void noteDnaEffectiveValue (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto processor = lockedProcessor();
    auto& controller = processor->getNoteDnaLockStore().getController();

    for (auto _ : state)
        benchmark::DoNotOptimize (controller.getEffectiveValue (60, 3));
}
} // namespace

BENCHMARK (noteDnaTargetMenu)->Unit (benchmark::kMillisecond);
BENCHMARK (noteDnaRouteDestinationMenu)->Unit (benchmark::kMillisecond);
BENCHMARK (noteDnaEffectiveValue)->Unit (benchmark::kMillisecond);
