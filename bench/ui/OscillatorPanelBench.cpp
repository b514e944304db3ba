// The oscillator panel's costs in the software renderer: one engine bay
// button (aim: 0.1 ms), a whole panel at 400 px (aim: 3 ms) and one 30 Hz
// tick, frame copy and view feeding included, also in the sample engine with
// ZEROZIZODA on (aim: 1 ms); the unison mode strip mid-glide with all
// sixteen voices lit (aim: 0.5 ms).
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/oscillators/EngineBayLookAndFeel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/UnisonModeStrip.h"
#include "ui/oscillators/UnisonModeStripLookAndFeel.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

void BM_EngineBayButtonPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    EngineBayLookAndFeel look;
    look.applyPalette (SkinPalette {});
    juce::ToggleButton button ("FORGE");
    button.setToggleState (true, juce::dontSendNotification);
    button.setSize (32, 32);
    juce::Image image (juce::Image::ARGB, 32, 32, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        look.drawToggleButton (g, button, true, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_EngineBayButtonPaint)->Unit (benchmark::kMicrosecond);

struct PanelFixture
{
    PanelFixture()
    {
        auto& panel = editor.getSynthPanel()->getOscillatorPanel (1);
        panel.setSize (400, 420);
    }

    OscillatorPanel& panel() { return editor.getSynthPanel()->getOscillatorPanel (1); }

    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
};

void BM_OscillatorPanelPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PanelFixture f;
    juce::Image image (juce::Image::ARGB, 400, 420, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        f.panel().paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_OscillatorPanelPaint)->Unit (benchmark::kMillisecond);

void BM_OscillatorPanelTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PanelFixture f;
    for (auto _ : state)
    {
        f.editor.getActivityClock().noteActivity(); // the tick of an editor that is awake
        f.panel().timerCallback();
    }
}
BENCHMARK (BM_OscillatorPanelTick)->Unit (benchmark::kMicrosecond);

void BM_OscillatorPanelSampleTick (benchmark::State& state)
{
    // The sample engine's tick also refreshes the sample box, the sample view and, with ZEROZIZODA on,
    // the grain display.
    const juce::ScopedJuceInitialiser_GUI gui;
    PanelFixture f;
    f.panel().selectZerozizoda();
    for (auto _ : state)
    {
        f.editor.getActivityClock().noteActivity();
        f.panel().timerCallback();
    }
}
BENCHMARK (BM_OscillatorPanelSampleTick)->Unit (benchmark::kMicrosecond);

void BM_UnisonModeStripPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    UnisonModeStripLookAndFeel look;
    ActivityClock clock;
    UnisonModeStrip strip (clock);
    strip.setLookAndFeel (&look);
    strip.setSize (122, 24);
    strip.setVoiceCount (16);
    strip.setValue (4.0, juce::sendNotificationSync);
    strip.timerCallback(); // between two cells: the blended colour
    juce::Image image (juce::Image::ARGB, 122, 24, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        strip.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
    strip.setLookAndFeel (nullptr);
}
BENCHMARK (BM_UnisonModeStripPaint)->Unit (benchmark::kMicrosecond);
} // namespace
