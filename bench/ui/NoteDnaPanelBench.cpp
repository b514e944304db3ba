// The Note DNA page's paint (aim: under 12 ms) at its design size, at whole
// and fractional pixel scales, on an empty note and with 16 locks (five rows
// shown), the first paint after a theme change, and one pulse frame
// (aim: under 1 ms): the paint clipped to the areas the 33 ms pulse frames
// repaint, as the window does.
#include <benchmark/benchmark.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/visualisers/ClockFrames.h"

using namespace OMBRIX::Processor;

namespace
{
struct Page
{
    explicit Page (int locks)
    {
        auto& controller = processor.getNoteDnaLockStore().getController();
        for (int target = 0; target < locks; ++target)
            controller.setLock (60, 18 + target, 1, 0.25f);
        controller.setLock (64, 18, 1, 0.25f);
        service.selectNote (60);
        service.refreshNoteMap (true);
        panel.setSize (1217, 770);
        panel.setVisible (true);
        panel.setPageActive (true);
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook look;
    TarnwickAudioProcessor processor;
    juce::Component editor;
    OMBRIX::UI::NoteDnaInteractionService service { OMBRIX::UI::noteDnaServiceContextOf (processor), &editor };
    std::unique_ptr<OMBRIX::UI::ActivityClock> clock = OMBRIX::UI::makeAwakeClock();
    OMBRIX::UI::NoteDnaPanel panel { service, *clock };
    juce::Image image { juce::Image::ARGB, 1217, 770, true };
};

// The second argument is the pixel scale in percent: at a fractional scale the still image is
// rendered at the physical scale and laid without resampling where the page's origin allows.
void BM_NoteDnaPagePaint (benchmark::State& state)
{
    Page page ((int) state.range (0));
    const auto scale = (float) state.range (1) / 100.0f;
    juce::Image target (juce::Image::ARGB, juce::roundToInt (1217.0f * scale), juce::roundToInt (770.0f * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        page.panel.paint (g);
    }
    state.counters["locks"] = (double) page.panel.getLockList().getLocks().size();
}
BENCHMARK (BM_NoteDnaPagePaint)->ArgsProduct ({ { 0, 16 }, { 100, 125, 150 } })->Unit (benchmark::kMillisecond);

// The first paint after a theme change, drawn without the still image.
void BM_NoteDnaPageFirstPaintAfterThemeChange (benchmark::State& state)
{
    Page page ((int) state.range (0));
    const auto& themes = OMBRIX::UI::getThemeRegistry();
    size_t theme = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        theme = (theme + 1) % themes.size();
        page.panel.applyTheme (themes[theme]);
        state.ResumeTiming();
        juce::Graphics g (page.image);
        page.panel.paint (g);
    }
}
BENCHMARK (BM_NoteDnaPageFirstPaintAfterThemeChange)->Arg (0)->Arg (16)->Unit (benchmark::kMillisecond);

void BM_NoteDnaPagePulseFrame (benchmark::State& state)
{
    Page page ((int) state.range (0));
    {
        juce::Graphics g (page.image);
        page.panel.paint (g);
    }
    juce::RectangleList<int> areas;
    for (const auto& area : { page.panel.getNotePulseArea(), page.panel.getStatePulseArea(), page.panel.getEditorPulseArea() })
        if (! area.isEmpty())
            areas.add (area.expanded (2.0f).getSmallestIntegerContainer());
    for (auto _ : state)
    {
        juce::Graphics g (page.image);
        g.reduceClipRegion (areas);
        page.panel.paint (g);
    }
    state.counters["areas"] = (double) areas.getNumRectangles();
}
BENCHMARK (BM_NoteDnaPagePulseFrame)->Arg (0)->Arg (16)->Unit (benchmark::kMillisecond);
} // namespace
