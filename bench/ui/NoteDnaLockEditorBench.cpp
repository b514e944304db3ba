// One value-drag event of the Note DNA page's selected-lock editor (aim:
// under 4 ms) on a note holding 16 locks: the write through the controller
// (copy of the state, compile, publication), the service's update and the
// reload of the note's locks. The drag alternates between two positions so
// that every event writes.
#include <benchmark/benchmark.h>

#include "BenchStatistics.h"
#include "engine/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockEditor.h"
#include "ui/notedna/NoteDnaLockList.h"

namespace
{
using namespace OMBRIX::UI;

void BM_NoteDnaLockEditorDragEvent (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    auto& controller = processor.getNoteDnaLockStore().getController();
    constexpr int note = 60;
    for (int target = 0; target < OMBRIX::NoteDNA::kNumTargets && controller.getNoteLocks (note).size() < 16; ++target)
        if (getNoteDnaTarget (target).isDiscrete == 0 && controller.isNoteEditable (target, note))
            controller.setLock (note, target, 1, 0.5f);

    juce::Component page;
    NoteDnaInteractionService service (noteDnaServiceContextOf (processor), &page);
    NoteDnaLockList list (controller, service, processor.parameters);
    NoteDnaLockActions actions (list, controller, service);
    NoteDnaLockEditor editor (list, actions, service);
    service.setPanelOpen (true);
    service.selectNote (note);
    list.refresh();

    editor.beginValueDrag (300.0f);
    float y = 250.0f;
    for (auto _ : state)
    {
        editor.dragValue (y, false);
        y = y == 250.0f ? 200.0f : 250.0f;
    }
    state.counters["locks"] = (double) list.getLocks().size();
    state.counters["dragging"] = editor.isValueEditActive() ? 1.0 : 0.0;
    editor.endValueDrag();
}
BENCHMARK (BM_NoteDnaLockEditorDragEvent)
    ->Unit (benchmark::kMillisecond)
    ->Repetitions (5)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest);
} // namespace
