// One value-drag event of the Note DNA page's selected-lock editor (aim:
// under 4 ms) on a note holding 16 locks: the write through the controller
// (copy of the state, compile, publication), the service's update and the
// reload of the note's locks. The drag alternates between two positions so
// that every event writes.
#include <benchmark/benchmark.h>

#include "BenchStatistics.h"
#include "support/NoteDnaLockEditorRig.h"

using namespace OMBRIX::Processor;

namespace
{
void BM_NoteDnaLockEditorDragEvent (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    juce::Component page;
    OMBRIX::Testing::NoteDnaLockEditorRig rig (processor, page, 60);
    rig.fillNote (16);

    rig.editor.beginValueDrag (300.0f);
    float y = 250.0f;
    for (auto _ : state)
    {
        rig.editor.dragValue (y, false);
        y = y == 250.0f ? 200.0f : 250.0f;
    }
    state.counters["locks"] = (double) rig.list.getLocks().size();
    state.counters["dragging"] = rig.editor.isValueEditActive() ? 1.0 : 0.0;
    rig.editor.endValueDrag();
}
BENCHMARK (BM_NoteDnaLockEditorDragEvent)
    ->Unit (benchmark::kMillisecond)
    ->Repetitions (5)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest);
} // namespace
