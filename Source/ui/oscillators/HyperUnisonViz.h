/*
    HyperUnisonViz: the "Hyper Core" picture of a unison voice cloud.
    Sixteen particles drift toward targets spread by the unison settings,
    joined by faint links, over rotating orbit rings, a pulsing core and
    scrolling scan lines. An oscillator panel shows one in its hexagon
    style; the master strip shows one in its rectangle (frameless) style
    with colours of its own.

    The component is thin: its Impl holds all state and takes 16 ms frames
    of the editor's activity clock, so the cloud slows to a still frame when
    the editor rests.
    Only the settings and the colours are shared, under the Impl's lock,
    because the owners write them from their own timers; the particles, the
    clock, the outline and the random generator belong to the message
    thread (frames, resized, paint). The clock runs no frame while the
    component is not showing, so the cloud stands still while hidden.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/ClockFrames.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <random>

namespace OMBRIX::UI
{
class HyperUnisonViz : public juce::Component
{
public:
    struct Impl;

    /** Animates on the editor's activity clock. */
    explicit HyperUnisonViz (ActivityClock& clock);
    /** Animates on a clock of its own that never rests, for an owner with no editor's clock. */
    HyperUnisonViz();
    ~HyperUnisonViz() override;

    /** Takes the unison figures, level and warp of the snapshot; activity = clamp(|mutate| + |FM| + 0.5 |warp|, 0, 1). */
    void setUnisonState (const OscillatorVisualState& state);

    /** Fixes the two trace colours (ARGB); later palettes no longer change them. */
    void setOverrideColours (juce::uint32 first, juce::uint32 second);

    /** The master strip's rectangle style, without the hexagon outline; false returns to the hexagon. */
    void setFrameless (bool frameless);

    /** Backgrounds, grid, highlight and (unless fixed) the trace colours of the skin. */
    void applySkinPalette (const SkinPalette& skin);

    Impl& getImpl() noexcept { return *impl; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<ActivityClock> ownClock; ///< only without an editor's clock
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HyperUnisonViz)
};

struct HyperUnisonViz::Impl
{
    static constexpr int kParticles = 16;
    /** Particles of an idle cloud. */
    static constexpr int kIdleParticles = 12;

    struct Settings
    {
        float spread = 0.0f;
        float verticalSpread = 0.0f;
        float structure = 0.0f;
        int voices = 1;
        float level = 0.0f;
        float warp = 0.0f;
        float activity = 0.0f;
    };

    struct Colours
    {
        juce::Colour colourA { 0xff1ca3f7 }, colourB { 0xffff8c00 };
        juce::Colour highlight { juce::Colours::white };
        juce::Colour backgroundTop { 0xff070910 }, backgroundBottom { 0xff010102 };
        juce::Colour gridColour { juce::Colours::white.withAlpha ((juce::uint8) 5) };
        bool coloursFixed = false;
        bool lightSkin = false;
    };

    struct Particle
    {
        float x = 0, y = 0, vx = 0, vy = 0, targetX = 0, targetY = 0, brightness = 0, phase = 0;
        bool idle = false;
    };

    Impl (HyperUnisonViz& owner, ActivityClock& clock);
    ~Impl();

    /** One animation step; rate 0..1 slows the cloud's clock (the activity clock's liveness). */
    void step (float rate = 1.0f);
    void paint (juce::Graphics&);
    void resized();
    /** Stores the two trace colours unless they are fixed. */
    void setColours (juce::Colour a, juce::Colour b);

    Settings copySettings() const;
    Colours copyColours() const;

    HyperUnisonViz& viz;
    int masterStyle = 0; ///< 0 hexagon (oscillator panel), 1 rectangle (master strip)
    juce::CriticalSection lock;
    Settings settings;
    std::array<Particle, kParticles> particles;
    float time = 0.0f;
    juce::Path hexagon;
    Colours colours;
    int linksDrawn = 0; ///< links the last paint drew
    std::mt19937 random { 5489u };
    ClockFrames frames;

private:
    float nextJitter() noexcept;
    void buildHexagon();
    void drawRings (juce::Graphics&, const Settings&, const Colours&, float pulse) const;
    void drawFrame (juce::Graphics&, const Settings&, const Colours&, float pulse) const;
    void drawLinks (juce::Graphics&, const Settings&, const Colours&, float pulse);
    void drawParticles (juce::Graphics&, const Settings&, const Colours&, float pulse) const;
    void drawCore (juce::Graphics&, const Settings&, const Colours&) const;
    void drawBezel (juce::Graphics&, const Colours&) const;
};
} // namespace OMBRIX::UI
