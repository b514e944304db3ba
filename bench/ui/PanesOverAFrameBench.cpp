// What a pane over the Synth page costs at each frame of a view beneath it:
// the window lays the pane again over the square the view repaints (170 x
// 170, a visualiser's size on the page), here at the pane's centre. Argument
// pairs: the pane (KORRIN, the medium Zovodev pane, the mini Zovodev panel)
// and whether it is laid from its kept picture, as the editor shows it, or
// drawn straight with its children, as it was before it kept one (its own
// layers still laid). The page beneath is not painted: only the pane's own
// time is timed.
#include <benchmark/benchmark.h>

#include "EditorScenes.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/AsleepPump.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
enum Pane
{
    korrin,
    mediumZovodev,
    miniZovodev
};

/** Puts back the user's choice of Zovodev pane, which the medium pane's MINI button changes and the
    editor keeps in the settings every editor on the machine reads. */
struct ZovodevPaneChoiceKept
{
    static constexpr const char* key = "genesisMediumPanelEnabled";
    ~ZovodevPaneChoiceKept()
    {
        auto& settings = OMBRIX::Processor::getUiSettingsFile();
        if (had)
            settings.setValue (key, previous);
        else
            settings.removeValue (key);
        settings.saveIfNeeded();
    }
    const bool had = OMBRIX::Processor::getUiSettingsFile().containsKey (key);
    const juce::var previous = OMBRIX::Processor::getUiSettingsFile().getValue (key);
};

/** Opens the pane over the Synth page and hands it back; nullptr where the editor has none. */
juce::Component* openPane (OMBRIX::UI::TarnwickAudioProcessorEditor& editor, int pane)
{
    using namespace OMBRIX::Bench::Scenes;
    if (pane == korrin)
    {
        showScene (editor, korrinOverSynth);
        return editor.getKorrinOverlay();
    }
    showScene (editor, zovodevOverSynth);
    auto* medium = editor.getCompactGenesisPanel();
    if (pane == mediumZovodev || medium == nullptr || ! medium->onUseFull)
        return medium;
    // The medium pane's MINI button: the editor shows the mini panel in its place.
    medium->onUseFull();
    return editor.getGenesisPanel();
}

void BM_PaneLaidOverAFrameBeneath (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return state.SkipWithError ("no display: run under xvfb-run");
    const OMBRIX::Bench::Scenes::GenesisWelcomeSeen welcomeSeen;
    const ZovodevPaneChoiceKept paneChoice; // outlives the editor, which may change the choice
    OMBRIX::Processor::TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    OMBRIX::UI::TarnwickAudioProcessorEditor editor (processor);
    OMBRIX::Bench::showEditorPastOnboarding (editor);
    auto* pane = openPane (editor, (int) state.range (0));
    OMBRIX::Testing::pumpAsleep (1500);
    if (pane == nullptr || ! pane->isShowing())
        return state.SkipWithError ("the pane is not showing");
    const auto kept = state.range (1) != 0;
    if (! kept)
        pane->setCachedComponentImage (nullptr);
    else if (pane->getCachedComponentImage() == nullptr)
        return state.SkipWithError ("the pane keeps no picture");

    juce::Image beneath (juce::Image::RGB, pane->getWidth(), pane->getHeight(), true);
    const auto square = juce::Rectangle<int> (170, 170).withCentre (pane->getLocalBounds().getCentre());
    const auto layOnce = [&]
    {
        juce::Graphics g (beneath);
        g.reduceClipRegion (square);
        if (kept)
            pane->getCachedComponentImage()->paint (g);
        else
            pane->paintEntireComponent (g, false);
    };
    layOnce(); // the kept picture and the pane's layers are drawn once, as the first frame draws them
    for (auto _ : state)
        layOnce();
    state.SetLabel ((juce::String (pane->getWidth()) + "x" + juce::String (pane->getHeight()) + (kept ? ", kept picture" : ", drawn")).toStdString());
    editor.removeFromDesktop();
    processor.releaseResources();
}
BENCHMARK (BM_PaneLaidOverAFrameBeneath)
    ->ArgsProduct ({ { korrin, mediumZovodev, miniZovodev }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);
} // namespace
