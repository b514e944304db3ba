// The Parallax field scope and the Delay tap view under AddressSanitizer: each is created and destroyed
// a hundred times while frames arrive and a running activity clock ticks it, shown in a window and
// painted, so that no clock subscription, repaint or copied block outlives its view.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/rendering/ActivityClock.h"

#include <cmath>
#include <memory>

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::Testing;

VisualizerAudioFrame stereoBlock (int cycle)
{
    VisualizerAudioFrame block;
    block.numChannels = 1 + cycle % 2;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        block.samples[0][i] = 0.6f * std::sin ((float) (i + (size_t) cycle) * 0.05f);
        block.samples[1][i] = 0.3f * std::sin ((float) i * 0.09f);
    }
    return block;
}

TEST (ParallaxDelayVisualizerLifetime, HundredParallaxScopesLiveAndDieDuringFrames)
{
    GuiHarness gui;
    juce::Component window;
    window.setSize (320, 200);
    gui.show (window);
    OMBRIX::UI::ActivityClock clock;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        clock.noteActivity();
        auto view = std::make_unique<Vavavovuz::ParallaxFieldVisualizer> (clock);
        view->setExpanded (cycle % 3 == 0);
        view->setBypassed (cycle % 5 == 0);
        view->setBounds (0, 0, 300, 180);
        window.addAndMakeVisible (*view);
        ParallaxTelemetryFrame frame;
        frame.width = (float) (cycle % 10) / 10.0f;
        frame.skew = -0.5f;
        frame.mix = 0.7f;
        for (int push = 0; push < 3; ++push)
        {
            view->pushAudioBlock (stereoBlock (cycle + push));
            view->pushTelemetry (frame);
            view->tick();
        }
        if (cycle % 10 == 0)
            GuiHarness::pump (20); // real clock ticks and a real paint
        else
            GuiHarness::snapshot (*view);
        view.reset(); // mid-frame: repaints still pending
    }
    GuiHarness::pump (20);
}

TEST (ParallaxDelayVisualizerLifetime, HundredDelayViewsLiveAndDieDuringFrames)
{
    GuiHarness gui;
    juce::Component window;
    window.setSize (260, 160);
    gui.show (window);
    OMBRIX::UI::ActivityClock clock;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        clock.noteActivity();
        auto view = std::make_unique<Vavavovuz::DelayVisualizer> (clock);
        view->setBounds (0, 0, 228, 120);
        window.addAndMakeVisible (*view);
        DelayTapFrame frame;
        frame.sync = cycle % 2 == 0;
        frame.maximumDelaySeconds = 1.0 + cycle % 3;
        frame.tapCount = 8 + cycle % 30; // beyond the module's eight, up to the frame's limit and past it
        for (int push = 0; push < 3; ++push)
        {
            frame.onsetCount = push;
            view->pushTapFrame (frame);
            view->tick();
        }
        if (cycle % 10 == 0)
            GuiHarness::pump (20);
        else
            GuiHarness::snapshot (*view);
        view.reset();
    }
    GuiHarness::pump (20);
}
} // namespace
