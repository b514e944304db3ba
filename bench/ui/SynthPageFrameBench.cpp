// What the Synth page's still parts cost each frame while one note sounds:
// the window's paints of the real editor are caught for a second (each the
// region the views asked for since the last), then painted again one after
// another into an image, with the animated views (the mandalizers and their
// hybrids, the mandalas, the LFO displays, the Delta core) laid as nothing.
// What is timed is the rest of the frame: the page's fill, the panels and
// controls laid round the views and JUCE's walk through them, per frame.
#include <benchmark/benchmark.h>

#include "EditorScenes.h"
#include "IdleEditorPageShare.h"
#include "PacedAudio.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/AsleepPump.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace OMBRIX::UI;
using namespace OMBRIX::Processor;

namespace
{
/** The areas the editor's views ask to have repainted, gathered into the region of each window paint. */
struct FrameRegions : juce::CachedComponentImage
{
    explicit FrameRegions (juce::Component& c) : window (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (window.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        pending.add (area);
        return true;
    }
    void releaseResources() override {}
    void closeFrame()
    {
        if (! pending.isEmpty())
            frames.push_back (pending);
        pending.clear();
    }

    juce::Component& window;
    juce::RectangleList<int> pending;
    std::vector<juce::RectangleList<int>> frames;
};

/** Lays nothing: an animated view, taken out of the frame's cost. */
struct NothingLaid : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}
};

bool isAnimatedView (const juce::Component& c)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status), std::free);
    const juce::String type (status == 0 ? name.get() : typeid (c).name());
    for (const auto* animated : { "Mandalizer_V2", "PrismOrreryHybrid::Impl", "MandalaVisualizer", "LFOVisualizer", "DeltaCoreComponent" })
        if (type.endsWith (animated))
            return true;
    return false;
}

void layAnimatedViewsAsNothing (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (isAnimatedView (*child))
            child->setCachedComponentImage (new NothingLaid());
        else
            layAnimatedViewsAsNothing (*child);
    }
}

void BM_SynthPageStillPartsPerFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return state.SkipWithError ("no display: run under xvfb-run");
    using OMBRIX::Bench::PacedAudio;
    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (PacedAudio::kSampleRate, PacedAudio::kBlockSize);
    processor.prepareToPlay (PacedAudio::kSampleRate, PacedAudio::kBlockSize);
    const OMBRIX::Bench::Scenes::GenesisWelcomeSeen welcomeSeen;
    {
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        OMBRIX::Bench::Scenes::showScene (editor, OMBRIX::Bench::Scenes::synth);
        auto* regions = new FrameRegions (editor);
        {
            PacedAudio audio (processor, PacedAudio::oneNote());
            OMBRIX::Testing::pumpAsleep (1500);
            editor.setCachedComponentImage (regions); // the editor owns it from here
            OMBRIX::Testing::pumpAsleep (200);
            regions->pending.clear();
            const juce::VBlankAttachment beat (&editor, [regions]
                                               { regions->closeFrame(); });
            OMBRIX::Testing::pumpAsleep (1000);
        }
        const auto frames = regions->frames;
        editor.setCachedComponentImage (nullptr);
        if (frames.empty())
            return state.SkipWithError ("no frames were painted");

        layAnimatedViewsAsNothing (editor);
        juce::Image screen (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        size_t next = 0;
        for (auto _ : state)
        {
            juce::Graphics g (screen);
            g.reduceClipRegion (frames[next]);
            editor.paintEntireComponent (g, true);
            next = (next + 1) % frames.size();
        }
        state.counters["framesCaught"] = (double) frames.size();
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_SynthPageStillPartsPerFrame)->Unit (benchmark::kMicrosecond)->MinTime (2.0);
} // namespace
