/*
    AlienCompassViz: the "Alien Compass" view: a dark hexagonal instrument
    face with rings of rhombus glyphs pulsing with the first four LFOs, rows
    of flickering data bars, four hexagonal rings bent by warp, a dial whose
    tick count follows FM, a cutoff ring and a pulse needle driven by FM
    depth and onsets. It shows nothing until a usable frame (a channel of
    at least two samples) has arrived.

    The panel pushes from its timer and the animation ticks and paints on
    the same message thread, so the state is a plain value without locks.
    Each bar row draws from its own generator seeded by the row, so the bars
    keep their layout from paint to paint. The 16 ms timer runs only while
    the view shows; hiding freezes the animation, clock included.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/ClockFrames.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <random>

namespace OMBRIX::UI
{
class AlienCompassViz : public juce::Component
{
public:
    struct Animation
    {
        float time = 0.0f;
        float framePresence = 0.0f;
        float level = 0.0f;
        float fm = 0.0f;
        float pulse = 0.0f;
        float rotation = 0.0f;
        float cutoffPosition = 0.0f;
        float warp = 0.0f;
        float mutate = 0.0f;
        std::array<float, 4> lfoPhase {};
    };

    class Impl;

    /** Animates on the editor's activity clock. */
    explicit AlienCompassViz (ActivityClock& clock);
    ~AlienCompassViz() override;

    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept;
    void applySkinPalette (const SkinPalette& palette);

    Impl& getImpl() noexcept { return *impl; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlienCompassViz)
};

class AlienCompassViz::Impl
{
public:
    Impl (AlienCompassViz& owner, ActivityClock& clock);
    ~Impl();

    void setColours (juce::Colour primary, juce::Colour secondary);
    /** One frame of the clock. */
    void timerCallback();
    /** Whether the clock gives the view its frames: while it is on the screen. */
    bool isAnimating() const { return frames.receivesFrames(); }
    void paint (juce::Graphics&);
    void rebuildHexagon();

    const Animation& getAnimation() const noexcept { return animation; }
    bool hasFrameArrived() const noexcept { return frameArrived; }
    /** The rectangles of data-bar row r (0..2) at the given amount, as paint lays them. */
    std::vector<juce::Rectangle<float>> barRow (int row, float y) const;
    /** Bar rows the last paint drew (2, or 3 above a smoothed level of 0.6). */
    int getRowsPainted() const noexcept { return rowsPainted; }

    AlienCompassViz& owner;
    juce::Path hexagon;
    bool frameArrived = false;
    juce::Colour primary { 0xff00e5ff }, secondary { 0xffff0055 }, tertiary;
    juce::Colour background { 0xff050607 };
    bool themed = false;
    OscillatorVisualState state;
    int framesReceived = 0;
    ClockFrames frames;

private:
    Animation animation;
    std::mt19937 glitches;
    int rowsPainted = 0;
};
} // namespace OMBRIX::UI
