// The Note DNA service's full note-map rebuild (aim: under 1 ms), which runs
// on arming, opening the page, a replaced lock store and an abandoned write:
// on a fresh sound and with a few notes holding locks.
#include <benchmark/benchmark.h>

#include "engine/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"

namespace
{
void BM_NoteDnaRefreshNoteMap (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    juce::Component editor;
    for (int note = 0; note < (int) state.range (0); ++note)
        processor.getNoteDnaController().setLock (36 + note * 7, 18, 1, 0.25f);

    OMBRIX::UI::NoteDnaInteractionService service (processor, &editor);
    service.selectNote (36);
    for (auto _ : state)
        service.refreshNoteMap (true);
    state.counters["notesWithLocks"] = (double) service.getNotesWithLocks().count();
}
BENCHMARK (BM_NoteDnaRefreshNoteMap)->Arg (0)->Arg (8)->Unit (benchmark::kMicrosecond);
} // namespace
