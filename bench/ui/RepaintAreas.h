/*
    The areas a component asks to have repainted, collected as the screen
    would collect them before its next paint, and that paint: each area
    cleared, then the component painted through their clip. What a tick
    costs the screen's paint, without the display server.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

namespace OMBRIX::Bench
{
/** A stand-in for the page beneath what is measured: its dark fill, nothing else. */
struct PageGround : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff101418)); }
};

/** Collects the areas a component asks to have repainted, in its own coordinates. */
struct RepaintAreas : juce::CachedComponentImage
{
    explicit RepaintAreas (juce::Component& c) : component (c) {}
    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& component;
    juce::RectangleList<int> areas;
};

/** Paints what the component asked for since the last paint into the screen image, as the screen
    does, and forgets the areas; the pixels painted. */
inline long paintAskedAreas (RepaintAreas& asked, juce::Image& screen)
{
    long pixels = 0;
    for (const auto& r : asked.areas)
    {
        screen.clear (r);
        pixels += (long) r.getWidth() * r.getHeight();
    }
    {
        juce::Graphics g (screen);
        g.reduceClipRegion (asked.areas);
        asked.component.paintEntireComponent (g, false);
    }
    asked.areas.clear();
    return pixels;
}
/** Settles with 60 ticks, then times one tick (which returns the pixels it had painted) per
    iteration, and counts the pixels a tick paints on average. */
template <typename Tick>
void timePaintedTicks (benchmark::State& state, Tick&& tick, const char* counter = "pixelsPerTick")
{
    for (int k = 0; k < 60; ++k)
        tick();
    long pixels = 0;
    for (auto _ : state)
        pixels += tick();
    state.counters[counter] = benchmark::Counter ((double) pixels, benchmark::Counter::kAvgIterations);
}
} // namespace OMBRIX::Bench
