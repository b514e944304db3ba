// The sample editor's costs: a peak build of a 10 M-frame stereo sample on
// the shared workers (aim: 300 ms) and a cache destroyed mid-build (aim:
// 100 ms); in the software renderer the waveform editor at 600 x 180 (aim:
// 3 ms) and both bays of the page at 1072 x 670, in classic and in granular
// mode (aim: 12 ms); and the longest gap a 5 ms message-thread probe sees
// while a 100 MB WAV loads into the open page (aim: 20 ms).
#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/samples/OscillatorSamples.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/sampleeditor/SamplePeakCache.h"
#include "ui/sampleeditor/SampleWaveformEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using Clock = std::chrono::steady_clock;

// The second channel runs one radian ahead of the first, so the two never hold the same data. A
// cycle takes about 483 frames (2 pi / 0.013), so ten million frames hold some 20,700 of them.
std::shared_ptr<OMBRIX::Sampling::SampleAsset> makeStereoSample (int frames)
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    s->buffer.setSize (2, frames);
    for (int c = 0; c < 2; ++c)
    {
        auto* d = s->buffer.getWritePointer (c);
        for (int i = 0; i < frames; ++i)
            d[i] = 0.6f * std::sin ((float) i * 0.013f + (float) c);
    }
    s->numChannels = 2;
    s->lengthSamples = frames;
    s->sampleRate = 48000.0;
    return s;
}

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

void BM_SamplePeakBuildTenMillionStereo (benchmark::State& state)
{
    // Made first so that it goes last: the sample and each pass's cache are gone before JUCE shuts
    // down.
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto sample = makeStereoSample (10'000'000);
    for (auto _ : state)
    {
        // A fresh cache each pass makes every build start from nothing. Its construction and
        // destruction both fall outside the measured span.
        SamplePeakCache cache;
        const auto start = Clock::now();
        cache.requestPeaks (sample);
        // The wait only sleeps and dispatches no messages, so readiness has to come from the
        // workers alone. The 1 ms poll can add about that much to the result, little beside the
        // 300 ms aim.
        while (! cache.isReady())
            juce::Thread::sleep (1);
        // Manual times are given in seconds, so a build of 300 ms is handed over as 0.3.
        state.SetIterationTime (msSince (start) / 1000.0);
    }
}
BENCHMARK (BM_SamplePeakBuildTenMillionStereo)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);

void BM_SamplePeakCacheDestroyedMidBuild (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto sample = makeStereoSample (10'000'000);
    for (auto _ : state)
    {
        // Held by pointer so that the destruction can be set off, and timed, at a chosen moment.
        auto cache = std::make_unique<SamplePeakCache>();
        cache->requestPeaks (sample);
        // This must stay well below the time a whole build takes. Were the build done by then, the
        // figure would be that of destroying a finished cache.
        juce::Thread::sleep (30); // the build is under way
        const auto start = Clock::now();
        cache.reset();
        state.SetIterationTime (msSince (start) / 1000.0);
    }
}
BENCHMARK (BM_SamplePeakCacheDestroyedMidBuild)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);

/** The editor on the sample page with a loaded sample in both oscillators, peaks built. */
struct PageFixture
{
    // The caller must have JUCE initialised already. The files exist by now, as they are members,
    // and the wait at the end lets the loads and peak builds finish, so that the paints measured
    // later show complete waveforms.
    explicit PageFixture (bool granular)
    {
        editor.setSize (1200, 800);
        for (int n = 1; n <= 2; ++n)
        {
            // Oscillators count from 1 but files and bays from 0: oscillator 1 gets files[0] and
            // is shown in bay 0.
            processor.getOscillatorSamples().loadOscillatorSample (n, files[n - 1].getFullPathName());
            if (granular)
            {
                auto* engine = processor.parameters.getParameter ("OSC" + juce::String (n) + "_ENGINE_TYPE");
                // The host call takes a normalised value, so the plain value 2 is converted
                // through the parameter's own range first.
                engine->setValueNotifyingHost (engine->convertTo0to1 (2.0f));
                processor.parameters.getParameter ("OSC" + juce::String (n) + "_ZEROZIZODA_ENABLE")->setValueNotifyingHost (1.0f);
            }
        }
        editor.showSampleEditor (1);
        page().setSize (1072, 670);
        // Waits until both caches are ready but at most 10 s, after which the fixture goes on with
        // whatever has been built.
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            // The editor is not put on the desktop here, so the page's refresh is driven by hand
            // after each 20 ms of messages.
            page().timerCallback();
            if (page().getBay (0).getPeakCache().isReady() && page().getBay (1).getPeakCache().isReady())
                break;
        }
    }

    ~PageFixture()
    {
        for (auto& f : files)
            f.deleteFile();
    }

    // Dereferences without a check, so it is for use only once showSampleEditor has run, as the
    // constructor sees to.
    SampleEditorPanel& page() { return *editor.getSampleEditor(); }

    juce::File files[2] { OMBRIX::Testing::writeWav (juce::File::createTempFile (".wav"), OMBRIX::Testing::makeTone (2, 96000), 48000.0),
                          OMBRIX::Testing::writeWav (juce::File::createTempFile (".wav"), OMBRIX::Testing::makeTone (2, 48000), 48000.0) };
    // The processor comes before the editor, which refers to it, so the editor is destroyed first.
    // Both are still alive while the destructor's body deletes the files.
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
};

void paintBays (benchmark::State& state, bool granular)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PageFixture f (granular);
    auto& a = f.page().getBay (0);
    auto& b = f.page().getBay (1);
    juce::Image image (juce::Image::ARGB, a.getWidth(), a.getHeight() + b.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        a.paintEntireComponent (g, true);
        // Moves the origin down by the first bay's height, so the second is painted below it. The
        // Graphics is new each pass, so the shift does not add up.
        g.setOrigin (0, a.getHeight());
        b.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
    // Shows in the report whether the bay really was in granular mode, so a setting that did not
    // take can be told from a fast paint.
    state.counters["granular"] = a.isZerozizodaActive() ? 1.0 : 0.0;
}

void BM_SampleEditorBothBaysPaint (benchmark::State& state)
{
    paintBays (state, state.range (0) != 0);
}
BENCHMARK (BM_SampleEditorBothBaysPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_SampleWaveformEditorPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PageFixture f (false);
    auto& editor = f.page().getBay (0).getWaveformEditor();
    // Overrides the size the page's layout gave it, so the figure does not depend on that layout.
    editor.setSize (600, 180);
    juce::Image image (juce::Image::ARGB, 600, 180, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_SampleWaveformEditorPaint)->Unit (benchmark::kMillisecond);

// A probe on the message thread every 5 ms while a 100 MB float WAV loads into OSC A with the page
// open and refreshing: the longest gap between two of its ticks.
void BM_SampleEditorStallWhileAHundredMegabyteWavLoads (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // 12.5 million frames x 2 channels x 4 bytes make 100 MB. Written once, before the loop, so
    // making the file is no part of any gap.
    const auto file = OMBRIX::Testing::writeWav (juce::File::createTempFile (".wav"), OMBRIX::Testing::makeTone (2, 12'500'000), 44100.0, 32);
    for (auto _ : state)
    {
        TarnwickAudioProcessor processor;
        TarnwickAudioProcessorEditor editor { processor };
        editor.setSize (1200, 800);
        editor.showSampleEditor (1);
        auto& page = *editor.getSampleEditor();

        // Timer callbacks come on the message thread, so whatever holds that thread up delays the
        // next tick. Ticks at 100, 105 and 130 ms give gaps of 5 and 25, and longest becomes 25.
        // The first tick only sets the starting point.
        struct Probe : juce::Timer
        {
            void timerCallback() override
            {
                const auto now = juce::Time::getMillisecondCounterHiRes();
                if (last > 0.0)
                    longest = juce::jmax (longest, now - last);
                last = now;
            }
            double last = 0.0, longest = 0.0;
        } probe;
        probe.startTimer (5);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        // Forgets the gaps of opening the page but keeps last, so a stall within the load call
        // itself still counts at the next tick.
        probe.longest = 0.0;

        processor.getOscillatorSamples().loadOscillatorSample (1, file.getFullPathName());
        const auto end = juce::Time::getMillisecondCounter() + 60000;
        while (juce::Time::getMillisecondCounter() < end && ! page.getBay (0).getPeakCache().isReady())
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            page.timerCallback(); // the page's refresh, as its clock runs it while the page shows
        }
        probe.stopTimer();
        // What is reported as time is the longest gap, not how long the load took: a gap of 20 ms
        // goes in as 0.02 s.
        state.SetIterationTime (probe.longest / 1000.0);
        // Tells a finished load from one that ran into the 60 s limit, whose gap would say little.
        state.counters["loaded"] = page.getBay (0).getSnapshot().status == OscSampleStatus::Loaded ? 1.0 : 0.0;
    }
    file.deleteFile();
}
BENCHMARK (BM_SampleEditorStallWhileAHundredMegabyteWavLoads)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace
