// The EQ panel in the software renderer: the graph painted at scale 1 and 2 with a shaped response,
// its spectra and handles (aims: under 5 and 15 ms), the compact panel (aim: under 3 ms), and the CPU
// share of an idle focused EQ on the FX page with audio stopped (aim: under 3 % of one core).
#include "../IdleCpuShare.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/fx/FxRack.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
using namespace Vavavovuz;
using namespace OMBRIX::DSP;

// Both paint benchmarks draw this response: the default bands with alternating boosts and cuts,
// turned into analyser settings at 48 kHz. Callers keep the result in a named local, because the
// graph is given its address.
OeqAnalyzerSettings shapedSettings()
{
    auto bands = makeDefaultOeqSettings();
    const float gains[] { 6, -4, 3, -6, 5, 0 };
    // The bound repeats the length of gains, so the two change together. The last entry, 0, still
    // overwrites the sixth band's default gain.
    for (size_t k = 0; k < 6; ++k)
        bands.bands[k].gainDb = gains[k];
    return buildOeqBaseSettings (bands, 48000.0);
}

// Synthetic spectra, identical on every run: a slope of -0.2 dB a band with a ripple of up to 6
// dB, and a post curve within 3 dB of the pre curve. Band 0 gets -20 and -17 dB, band 10 about
// -21.2 and -19.5 dB.
OeqAnalyzerFrame spectrumFrame()
{
    OeqAnalyzerFrame frame;
    frame.slot = 0;
    frame.fresh = true;
    for (int i = 0; i < kNumOeqAnalyzerBands; ++i)
    {
        frame.preDb[(size_t) i] = -20.0f - 0.2f * (float) i + 6.0f * std::sin ((float) i * 0.3f);
        frame.postDb[(size_t) i] = frame.preDb[(size_t) i] + 3.0f * std::cos ((float) i * 0.1f);
    }
    return frame;
}

void BM_OeqGraphPaint (benchmark::State& state)
{
    // Declared first so that it is destroyed last, after every JUCE object below.
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    OmbrixEQGraph graph (processor.parameters, 0, {});
    graph.setSize (1032, 238);
    const auto scale = (float) state.range (0);
    const auto settings = shapedSettings();
    const auto frame = spectrumFrame();
    graph.setEffectiveSettings (&settings);
    // The base keeps the default gains while the effective settings carry the shaped ones, so the
    // two differ.
    graph.setBaseSettings (buildOeqBaseSettings (makeDefaultOeqSettings(), 48000.0));
    graph.setAnalyserEnabled (true);
    graph.setAnalysisFrame (&frame);
    // Sized in physical pixels: scale 2 gives 2064 x 476, four times the pixels of scale 1.
    juce::Image canvas (juce::Image::ARGB, juce::roundToInt (1032 * scale), juce::roundToInt (238 * scale), true);
    for (auto _ : state)
    {
        // Every frame a new curve: the rebuild and the glow are part of what is measured.
        graph.markCurvesDirty();
        // A new context each frame keeps the scale from accumulating. The graph still paints in
        // its logical 1032 x 238, and the transform spreads that over the canvas.
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        graph.paint (g);
    }
}
BENCHMARK (BM_OeqGraphPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// Paints the panel with its children, where the graph benchmark calls only the graph's own paint.
// The editor is never put on screen; it supplies the panel's constructor arguments.
void BM_OeqCompactPanelPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    OMBRIX::UI::EditorChildFactory factory;
    TarnwickAudioProcessorEditor editor (processor, factory);
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    {
        VavavovuzOmbrixEQPanel panel (editor, editor.getActivityClock(), nullptr, processor.parameters, 0, sliders, combos, buttons);
        panel.setSize (220, 320);
        const auto settings = shapedSettings();
        panel.getGraph().setEffectiveSettings (&settings);
        juce::Image canvas (juce::Image::ARGB, 220, 320, true);
        for (auto _ : state)
        {
            panel.getGraph().markCurvesDirty();
            juce::Graphics g (canvas);
            panel.paintEntireComponent (g, false);
        }
        // Cleared while the panel still exists, since a JUCE attachment deregisters from its
        // control when it is destroyed.
        sliders.clear();
        combos.clear();
        buttons.clear();
    }
}
BENCHMARK (BM_OeqCompactPanelPaint)->Unit (benchmark::kMillisecond);

// Measures the process twice, before the bay exists and with the focused EQ on screen, and reports
// the difference as the page's cost.
void BM_IdleFocusedEqCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Checked before anything is built, as the bay needs a real window later on.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    OMBRIX::UI::EditorChildFactory factory;
    TarnwickAudioProcessorEditor editor (processor, factory);
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    for (auto _ : state)
    {
        const auto withoutPage = OMBRIX::Bench::cpuShareWhilePumping (5000);
        auto& rack = processor.getFxRack();
        VavavovuzPanel bay (editor, processor.parameters, &rack, OMBRIX::UI::fxBaySourcesOf (processor), editor.getActivityClock(), sliders, combos,
                            buttons);
        // Removes the first slot until none is left, reading the count again each time, so no
        // index goes stale as the rack shrinks.
        while (rack.getFxEngine()->getNumModules() > 0)
            rack.removeModule (rack.getFxEngine()->getSlot (0).id);
        // The modules were removed through the rack, not the bay, so the bay is synchronised
        // before it adds its own.
        bay.rebuildFromEngine();
        bay.setSize (1430, 670);
        auto* slot = bay.addModule (kOmbrixEqModuleType, 0);
        bay.addToDesktop (0);
        bay.setVisible (true);
        if (slot != nullptr)
            bay.toggleFocus (slot);
        if (auto* eq = slot != nullptr ? dynamic_cast<VavavovuzOmbrixEQPanel*> (slot->getPanel()) : nullptr)
            eq->setAnalyzerEnabled (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (800); // first paint and the focus transition
        const auto withPage = OMBRIX::Bench::cpuShareWhilePumping (10000);
        bay.removeFromDesktop();
        state.counters["processCpuPercentWithoutPage"] = 100.0 * withoutPage;
        // Noise can make the baseline the larger share, hence the floor at zero. Shares of 0.012
        // without and 0.035 with the page report 2.3.
        state.counters["focusedEqCpuPercent"] = 100.0 * juce::jmax (0.0, withPage - withoutPage);
    }
    sliders.clear();
    combos.clear();
    buttons.clear();
}
// One pass is enough: each share already covers a long window, and a further pass would overwrite
// the counters, not average them.
BENCHMARK (BM_IdleFocusedEqCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
