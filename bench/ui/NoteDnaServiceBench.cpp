// The Note DNA service's full note-map rebuild (aim: under 1 ms), which runs
// on arming, opening the page, a replaced lock store and an abandoned write,
// on a fresh sound and with a few notes holding locks; and describeTarget,
// which controls that paint Note DNA state ask on every paint.
#include <benchmark/benchmark.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"

using namespace OMBRIX::Processor;

namespace
{
void BM_NoteDnaRefreshNoteMap (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    juce::Component editor;
    for (int note = 0; note < (int) state.range (0); ++note)
        processor.getNoteDnaLockStore().getController().setLock (36 + note * 7, 18, 1, 0.25f);

    OMBRIX::UI::NoteDnaInteractionService service (OMBRIX::UI::noteDnaServiceContextOf (processor), &editor);
    service.selectNote (36);
    for (auto _ : state)
        service.refreshNoteMap (true);
    state.counters["notesWithLocks"] = (double) service.getNotesWithLocks().count();
}
BENCHMARK (BM_NoteDnaRefreshNoteMap)->Arg (0)->Arg (8)->Unit (benchmark::kMicrosecond);

// What a control that paints its Note DNA state asks on every paint, with a note selected.
void BM_NoteDnaDescribeTarget (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    juce::Component editor;
    processor.getNoteDnaLockStore().getController().setLock (60, 18, 1, 0.25f);

    OMBRIX::UI::NoteDnaInteractionService service (OMBRIX::UI::noteDnaServiceContextOf (processor), &editor);
    service.toggleWriteArm();
    service.selectNote (60);
    OMBRIX::UI::NoteDnaTargetDescription description;
    for (auto _ : state)
        benchmark::DoNotOptimize (service.describeTarget ("MIX", description));
}
BENCHMARK (BM_NoteDnaDescribeTarget)->Unit (benchmark::kMicrosecond);
} // namespace
