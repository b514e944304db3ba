// The Delta emblem in the software renderer, as the Delta core paints it at
// its larger size (140 px panel, 112 px emblem) each 33 ms tick while its
// core glows, and as the Flux Router paints it unlit: aim at most 1.5 ms. And
// one glowing tick of the Delta core at its Synth page size, its repaint laid
// over the window's last frame as the window paints it.
#include "RepaintAreas.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/DeltaLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

void BM_DeltaEmblem (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto activity = (float) state.range (0) / 100.0f;
    DeltaLookAndFeel look;
    juce::Image canvas (juce::Image::ARGB, 140, 140, true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        look.drawDeltaFrame (g, { 14.0f, 14.0f, 112.0f, 112.0f }, activity, juce::Time::getMillisecondCounter());
        benchmark::DoNotOptimize (canvas.getPixelAt (70, 70));
    }
}
BENCHMARK (BM_DeltaEmblem)->Arg (0)->Arg (60)->Arg (100)->Unit (benchmark::kMillisecond);

void BM_DeltaCoreGlowTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::Processor::TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    SliderAttachmentList sliders;
    {
        DeltaCoreComponent core (editor.getNoteDnaService(), editor, processor.parameters, sliders, editor.getActivityClock());
        core.setSize (120, 120);
        core.getAmountKnob().setValue (1.0); // the glow pulses on every tick
        auto* asked = new OMBRIX::Bench::RepaintAreas (core);
        core.setCachedComponentImage (asked);
        juce::Image window (juce::Image::ARGB, 120, 120, false);
        window.clear (window.getBounds(), juce::Colour (0xff202428));
        const auto tick = [&]
        {
            asked->areas.clear();
            core.tick();
            juce::Graphics g (window);
            if (g.reduceClipRegion (asked->areas))
                core.paintEntireComponent (g, false);
        };
        for (int i = 0; i < 30; ++i)
            tick(); // the layers and the core's kept copies are made
        for (auto _ : state)
        {
            juce::Thread::sleep (8); // the pulse moves on (read the CPU time)
            tick();
        }
        core.setCachedComponentImage (nullptr);
    }
    sliders.clear();
}
BENCHMARK (BM_DeltaCoreGlowTick)->Iterations (250)->Unit (benchmark::kMicrosecond);
} // namespace
