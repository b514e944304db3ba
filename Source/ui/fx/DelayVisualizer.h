/*
    DelayVisualizer: the Delay panel's view of its module's taps. Each tap is
    a glowing dot placed by delay time (across) and pan (up is +1), sized and
    lit by its output level and tinted by the delay's tone, over a beat grid
    of sixteenth notes when the delay follows the host tempo (0.1 s lines
    otherwise) that drifts right and wraps; a playhead line at the left edge
    flashes when the delay detects a new input onset.

    The panel copies the processor's tap frame in every 33 ms; every 16 ms of
    the editor's activity clock the view scrolls the grid (by the clock's
    animation time, so it settles with the editor and wakes where it stood),
    fades the flash over 25 ticks and repaints only when a frame came in or
    a flash is fading. At rest it ticks no more; a flash the rest cut short
    is put out on the settling tick, so the still frame shows none. A leaf
    that takes no mouse input and never calls its tap callbacks itself: tap
    editing belongs to the owner. Message thread only.
*/
#pragma once

#include "engine/fx/modules/DelayTapFrame.h"
#include "ui/fx/AnimationTicks.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

namespace Vavavovuz
{
class DelayVisualizer : public juce::Component
{
public:
    struct TapMarker
    {
        double time = 0.0;  ///< delay time, seconds
        float level = 0.0f; ///< output level, 0..1
        float pan = 0.0f;   ///< -1..1, +1 drawn at the top
    };

    /** Frame period on the activity clock, in ms. */
    static constexpr int kTimerMs = 16;
    /** The shortest span shown across the width, seconds. */
    static constexpr double kMinimumSpanSeconds = 0.01;
    /** Ticks a full onset flash takes to fade. */
    static constexpr int kFlashTicks = 25;

    explicit DelayVisualizer (OMBRIX::UI::ActivityClock& activity);
    ~DelayVisualizer() override;

    void setExpanded (bool shouldBeExpanded);
    /** Takes the frame's taps, sync, tempo, tone and span; a rise of its onset count over the last
        one seen flashes the playhead, except on the first frame, which only sets where counting starts. */
    void pushTapFrame (const Vavavovuz::DelayTapFrame& frame);
    /** Takes the delay's sync and tone alone, for a panel that has no frame to give; repaints when they moved. */
    void showSyncAndTone (bool sync, float toneValue);

    bool isExpanded() const noexcept { return expanded; }
    const std::vector<TapMarker>& getTaps() const noexcept { return taps; }
    bool isSyncEnabled() const noexcept { return tempoSync; }
    double getHostTempo() const noexcept { return bpm; }
    double getSpanSeconds() const noexcept { return spanSeconds; }
    float getTone() const noexcept { return tone; }
    /** The grid's scroll offset, px. */
    float getScroll() const noexcept { return scroll; }
    float getFlash() const noexcept { return flash; }
    /** Flashes started since construction. */
    int getFlashCount() const noexcept { return flashCount; }

    /** The scroll period of the grid over the current width, px: one sixteenth note when synced, else 80. */
    double scrollPeriod() const noexcept;

    void paint (juce::Graphics& g) override;
    /** One scroll, fade and repaint step; the clock runs it every kTimerMs while the editor is awake. */
    void tick();

private:
    struct Colours;

    juce::Rectangle<float> content() const noexcept;
    void paintFrame (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c);
    void paintTraceLine (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const;
    void paintBeatGrid (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const;
    void paintTaps (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const;
    void paintPlayhead (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const;

    bool expanded = false, tempoSync = false, dirty = false, seenFrame = false;
    double bpm = 120.0, spanSeconds = 1.0;
    float tone = 0.0f, scroll = 0.0f, flash = 0.0f;
    std::vector<TapMarker> taps;
    std::uint32_t lastOnsetCount = 0;
    int flashCount = 0;
    juce::Colour accent { 0xff00ffff };
    OMBRIX::UI::CachedLayer shadowLayer { OMBRIX::UI::CachedLayer::Content::singleDrawing };
    OMBRIX::UI::ActivityClock& activity;
    AnimationTicks scrollTicks;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayVisualizer)
};
} // namespace Vavavovuz
