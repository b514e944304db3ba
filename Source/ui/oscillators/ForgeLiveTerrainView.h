/*
    The Diver Uror terrain: an engine's material drawn as 32 single-cycle
    frames stacked in depth (front row at position 0, back row at 1), with
    the current position as a bright line and the positions of sounding
    voices as markers. Flat (Forge page, with a position readout) or inside
    a hexagon fitted to the view (oscillator panels, Prism core).

    Without visible markers the rows are rendered once into an image at the
    display's pixel scale and reused until the material, the bounds, the
    scale, the colours or the readout change; a paint then draws the image
    and only the position line. The owner keeps the result alive while the
    view points to it, sets the public members and repaints.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cmath>

namespace obfl::ui
{
/** What the terrain shows of the audio thread's position: the engine's position value (NaN when
    absent) and up to 16 voice positions, ascending. */
struct ForgeLiveKnobCache
{
    float value = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 16> markers {};
    int markerCount = 0;
};

/** Takes the oscillator's live position control value into the cache (NaN when disabled or the index is
    not a live control of the oscillator) and, when enabled, the positions of the voices that rendered in
    the last 3 blocks, ascending. True when the value moved by more than 1e-4 or lost or gained a value, or
    the markers changed in number or by more than 1e-4. */
bool refreshForgeLiveKnobCache (ForgeLiveKnobCache& cache, const RdnaOscillatorEngines& coordinator, int oscillator, int controlIndex,
                                bool enabled);

class ForgeLiveTerrainView : public juce::Component
{
public:
    ForgeLiveTerrainView();
    ~ForgeLiveTerrainView() override;

    juce::Colour accentColour { 0xff2fc8e2 };
    juce::Colour backgroundColour { 0xff0b0e12 };
    juce::Colour textColour { 0xff7e8790 };
    float fontSize = 11.0f;
    bool showPositionReadout = true;
    juce::String message { "Choose an engine to see its material" };
    bool hexMode = false;
    const RdnaPreviewResult* result = nullptr; ///< not owned
    ForgeLiveKnobCache knobCache;

    /** The position the line shows: the cache's value clamped to 0..1 when finite, else the result's. */
    float currentPosition() const noexcept;
    /** Markers far enough from the position to be drawn (0.004 or more). */
    int countVisibleMarkers() const noexcept;
    /** Times the rows were rendered into the cached image. */
    int getTerrainRenderCount() const noexcept { return terrainRenders; }

    void paint (juce::Graphics&) override;

private:
    struct Layout
    {
        float originX = 0, originY = 0, width = 0, height = 0, depthShiftX = 0, depthRiseY = 0, rowWidth = 0, amplitudeScale = 1;
        juce::Point<float> at (float xFraction, float depth, float sample) const noexcept;
    };

    enum class Pass
    {
        full,
        terrainOnly,
        positionLineOnly
    };

    struct ImageKey
    {
        std::uint64_t version = 0;
        juce::Rectangle<int> bounds;
        float pixelScale = 0;
        juce::Colour accent, background;
        bool readout = false;
        bool operator== (const ImageKey& o) const noexcept
        {
            return version == o.version && bounds == o.bounds && pixelScale == o.pixelScale && accent == o.accent && background == o.background
                   && readout == o.readout;
        }
    };

    Layout makeLayout() const;
    juce::Path makeHexagonPath() const;
    juce::Path makeRowPath (const Layout&, float position) const;
    void updateHexFit();
    void drawPass (juce::Graphics&, Pass);
    void drawTerrainRows (juce::Graphics&, const Layout&, float baseline, float thickness, bool withMarkers) const;
    void drawPositionLine (juce::Graphics&, const Layout&, float thickness) const;
    void drawReadout (juce::Graphics&, const Layout&) const;
    void drawMessage (juce::Graphics&);

    std::uint64_t fitVersion = 0;
    juce::Rectangle<int> fitBounds;
    bool fitValid = false;
    float fitScale = 1.0f, fitBaseline = 0.0f;
    juce::AffineTransform fitTransform;
    juce::Image terrainImage;
    ImageKey imageKey;
    int terrainRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveTerrainView)
};
} // namespace obfl::ui
