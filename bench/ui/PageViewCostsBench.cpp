// Where a page's paint time goes while a six-note chord or one note sounds:
// every component of the real editor is timed as it paints, and after 5 s
// with the scene in front (the Synth page, the FX page with eight modules,
// the Forge page's generated view or its live view with both slots on the
// atlas, a pane over the Synth page) the views that
// cost most are printed with their paints a second and their own time (their
// children's taken out) in µs a paint and as a share of one core. A guide for
// the page's whole-process figure (BM_EditorPageCpuShare), not an aim of its
// own.
#include <benchmark/benchmark.h>

#include "EditorScenes.h"
#include "PacedAudio.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/AsleepPump.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cxxabi.h>
#include <deque>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
/** What one component's paints cost, kept apart from the image that times them: a view may replace or drop
    its cached image, or be deleted, while the scene runs, and its figures must outlive that image. */
struct ViewTiming
{
    juce::Component::SafePointer<juce::Component> component;
    juce::String name, size;
    bool inContent = false;
    juce::CachedComponentImage* timer = nullptr;
    long paints = 0;
    double selfMicros = 0.0;
    long askedPixels = 0;
};

/** One component's paints, timed as the window paints it, and the areas it was asked to repaint (in
    its own coordinates, its children's asks included); passes every repaint on unchanged. */
struct TimedPaint : juce::CachedComponentImage
{
    TimedPaint (juce::Component& c, ViewTiming& t, TimedPaint*& innermost) : component (c), timing (t), current (innermost)
    {
        timing.timer = this;
    }
    ~TimedPaint() override
    {
        timing.timer = nullptr;
        if (current == this)
            current = nullptr;
    }
    void paint (juce::Graphics& g) override
    {
        for (const auto& r : asked)
            timing.askedPixels += (long) r.getWidth() * r.getHeight();
        asked.clear();
        auto* outer = std::exchange (current, this);
        const auto start = std::chrono::steady_clock::now();
        component.paintEntireComponent (g, false);
        const auto took = std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count();
        current = outer;
        ++timing.paints;
        timing.selfMicros += took - childMicros;
        childMicros = 0.0;
        if (outer != nullptr)
            outer->childMicros += took;
    }
    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        asked.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& component;
    ViewTiming& timing;
    TimedPaint*& current;
    double childMicros = 0.0;
    juce::RectangleList<int> asked;
};

juce::String typeName (const juce::Component& c)
{
    int status = 0;
    const auto* raw = typeid (c).name();
    std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (raw, nullptr, nullptr, &status), std::free);
    return juce::String (status == 0 ? name.get() : raw).replace ("OMBRIX::UI::", "");
}

/** A view's type, and for JUCE's own views the first of our views it lies in, so that a label says whose it is. */
juce::String viewName (const juce::Component& c)
{
    auto name = typeName (c);
    if (! name.startsWith ("juce::"))
        return name;
    for (auto* parent = c.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (const auto owner = typeName (*parent); ! owner.startsWith ("juce::"))
        {
            if (const auto* label = dynamic_cast<const juce::Label*> (&c))
                name << " '" << label->getText() << "'";
            return name + " in " + owner;
        }
    return name;
}

/** Times every component below root that has no cached image of its own. */
void timeAll (juce::Component& root, juce::Component& content, std::deque<ViewTiming>& timings, TimedPaint*& innermost)
{
    for (auto* child : root.getChildren())
    {
        if (child->getCachedComponentImage() == nullptr)
        {
            auto& timing = timings.emplace_back();
            timing.component = child;
            timing.name = viewName (*child).substring (0, 60);
            timing.inContent = child->getParentComponent() == &content;
            child->setCachedComponentImage (new TimedPaint (*child, timing, innermost));
        }
        timeAll (*child, content, timings, innermost);
    }
}

/** Times the views of a scene while the notes sound. */
void timeViewsWhileSounding (benchmark::State& state, int scene, const std::vector<int>& notes)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return state.SkipWithError ("no display: run under xvfb-run");
    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (OMBRIX::Bench::PacedAudio::kSampleRate, OMBRIX::Bench::PacedAudio::kBlockSize);
    processor.prepareToPlay (OMBRIX::Bench::PacedAudio::kSampleRate, OMBRIX::Bench::PacedAudio::kBlockSize);
    const OMBRIX::Bench::Scenes::GenesisWelcomeSeen welcomeSeen;
    state.SetLabel (OMBRIX::Bench::Scenes::kSceneNames[(size_t) scene]);
    for (auto _ : state)
    {
        const auto opened = OMBRIX::Bench::openEditorAsAHostDoes (processor);
        auto& editor = *opened;
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        OMBRIX::Bench::Scenes::showScene (editor, scene);
        OMBRIX::Bench::PacedAudio audio (processor, notes);
        OMBRIX::Testing::pumpAsleep (1500);

        std::deque<ViewTiming> timings;
        TimedPaint* innermost = nullptr;
        timeAll (editor, editor.getContentComponent(), timings, innermost);
        constexpr double seconds = 5.0;
        OMBRIX::Testing::pumpAsleep ((int) (seconds * 1000.0));

        std::vector<ViewTiming*> timed;
        for (auto& t : timings)
        {
            t.size = t.component != nullptr ? juce::String (t.component->getWidth()) + "x" + juce::String (t.component->getHeight())
                                            : juce::String ("gone");
            timed.push_back (&t);
        }
        std::sort (timed.begin(), timed.end(), [] (auto* a, auto* b)
                   { return a->selfMicros > b->selfMicros; });
        std::printf ("%-60s %12s %8s %10s %8s\n", "view (own time, children out)", "size", "paints/s", "us/paint", "% core");
        double total = 0.0;
        for (auto* t : timed)
            total += t->selfMicros;
        for (size_t i = 0; i < std::min<size_t> (timed.size(), 30); ++i)
        {
            const auto* t = timed[i];
            if (t->paints == 0)
                break;
            std::printf ("%-60s %12s %8.1f %10.1f %8.2f\n", t->name.toRawUTF8(), t->size.toRawUTF8(), (double) t->paints / seconds,
                         t->selfMicros / (double) t->paints, t->selfMicros / seconds / 1.0e4);
        }
        std::printf ("all timed views: %.2f %% of a core\n", total / seconds / 1.0e4);
        // What the pages, panes and strips in the editor's content were asked to repaint is what the
        // window repaints of them (a pane over a page counts twice).
        double pixels = 0.0;
        for (auto* t : timed)
            if (t->inContent)
                pixels += (double) t->askedPixels;
        std::printf ("repainted: %.0f px a second\n", pixels / seconds);
        state.counters["repaintedPixelsPerSecond"] = pixels / seconds;
        state.counters["timedViewsCpuPercent"] = total / seconds / 1.0e4;
        // A view that swapped its cached image for its own keeps it; ours are taken away.
        for (auto& t : timings)
            if (t.component != nullptr && t.timer != nullptr && t.component->getCachedComponentImage() == t.timer)
                t.component->setCachedComponentImage (nullptr);
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}

using namespace OMBRIX::Bench::Scenes;
using OMBRIX::Bench::PacedAudio;

void BM_SynthPageViewCostsWithChord (benchmark::State& state) { timeViewsWhileSounding (state, synth, PacedAudio::chord()); }
BENCHMARK (BM_SynthPageViewCostsWithChord)->Unit (benchmark::kSecond)->Iterations (1);

void BM_FxPageViewCostsWithChord (benchmark::State& state) { timeViewsWhileSounding (state, fxWithEightModules, PacedAudio::chord()); }
BENCHMARK (BM_FxPageViewCostsWithChord)->Unit (benchmark::kSecond)->Iterations (1);

/** Argument: the scene (the Synth page, the Forge page's generated view or its live view with both slots on
    the atlas, a pane over the Synth page). */
void BM_PageViewCostsWithOneNote (benchmark::State& state) { timeViewsWhileSounding (state, (int) state.range (0), PacedAudio::oneNote()); }
BENCHMARK (BM_PageViewCostsWithOneNote)
    ->Arg (synth)
    ->Arg (forgeGenerated)
    ->Arg (forgeLiveAtlases)
    ->Arg (zovodevOverSynth)
    ->Arg (korrinOverSynth)
    ->Unit (benchmark::kSecond)
    ->Iterations (1);
} // namespace
