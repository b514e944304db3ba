/*
    MandalaVisualizer: an oscillator's single-cycle frame wrapped six times
    round the centre of a flat-topped hexagon, in two counter-rotating
    layers of glowing petals and crisp strokes. Owners push frames, choose
    the detail, live, pulse and style modes and give it skin colours; the
    Forge pad's puck restyles it through shape parameters.

    Message thread only. It paints nothing until the first frame; from then
    its 16 ms frames on the activity clock repaint it while it is on screen,
    so the petals turn. Each layer turns as a rigid whole: once a trace has
    held for a few paints, the layers of each turn are drawn into an image
    (per trace, size, pixel scale, colours and shape) and every frame lays
    the two images turned, instead of filling six long paths; at a whole
    pixel scale it resamples them over the upper rows alone and copies the
    lower rows half a turn round, as six petals look the same half a turn
    on; a view whose peer laid the same trace, look and turns at this
    moment (the Synth page's two oscillators) lays its peer's. A trace
    that changes from paint to paint (a moving table) is drawn straight;
    one that follows a trace held for two paints or more (an audio feed
    that comes every other frame) goes into the images at its first
    paint.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/rendering/KeyHold.h"
#include "ui/rendering/PeerViews.h"
#include "ui/rendering/TurnedFootprint.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace OMBRIX::UI
{
/** How the puck of the Forge pad restyles a mandala; in force only under a themed skin. */
struct MandalaShapeParameters
{
    juce::Colour primaryOverride { 0x00000000 };   ///< replaces the primary colour unless transparent
    juce::Colour secondaryOverride { 0x00000000 }; ///< replaces the secondary colour unless transparent
    juce::Colour outlineColour { 0x00000000 };     ///< hexagon outline inside the clip
    juce::Colour coreDotColour { 0x00000000 };
    juce::Colour innerDotColour { 0x00000000 };
    juce::Colour glowColour { 0x00000000 }; ///< elliptical glow behind the petals
    float coreIntensity = 1.0f;             ///< 0..2, alpha of the thin stroke
    float lineWidthScale = 1.0f;            ///< 0.25..3
    float haloIntensity = 1.0f;             ///< 0..2, alpha of the detail halo stroke
    float fillIntensity = 1.0f;             ///< 0..2, alpha of the petal fills
    float overallIntensity = 1.0f;          ///< 0..1.5, alpha of every petal layer

    /** The floats limited to their ranges. */
    MandalaShapeParameters clamped() const noexcept;
    bool operator== (const MandalaShapeParameters&) const noexcept;
};

class MandalaVisualizer : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Animates on the editor's activity clock. */
    explicit MandalaVisualizer (ActivityClock& clock);
    /** Animates on a clock of its own that never rests, for an owner with no editor's clock. */
    MandalaVisualizer();
    ~MandalaVisualizer() override;

    /** Fired on every mouse-down while set. */
    std::function<void()> onClick;

    /** Written by the owner; in live mode a push is taken at most every 30 ms at 256 points. */
    std::atomic<bool> liveMode { false };

    //==============================================================================
    /** 1: a 1024-point trace with a wider core and two strokes per outline; the trace is cleared. */
    void setDetailMode (int mode);
    /** 1: a pulsing hexagon outline. */
    void setPulseMode (int mode);
    /** 0..3: the themed backdrop's look (0 none). */
    void setStyleVariant (int variant);
    int getPulseMode() const noexcept { return pulseMode; }

    /** Ignored once the colours are fixed. */
    void setColours (juce::Colour primary, juce::Colour secondary);
    /** Sets the colours for good: neither setColours nor a skin changes them after. */
    void setFixedColours (juce::Colour primary, juce::Colour secondary);
    juce::Colour getFirstColour() const noexcept { return primaryColour; }
    juce::Colour getSecondColour() const noexcept { return secondaryColour; }

    void setShapeParameters (const MandalaShapeParameters& parameters);
    void resetShapeParameters();
    const MandalaShapeParameters& getShapeParameters() const noexcept { return shape; }
    bool areShapeParametersActive() const noexcept { return shapeParametersActive; }

    void applySkinPalette (const SkinPalette& skin);

    /** Resamples channel 0 (256 points, 1024 in detail mode); a frame of no samples is ignored. */
    void pushWaveform (const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept { return framesReceived; }
    bool hasFrameArrived() const noexcept { return hasFrame.load(); }
    const juce::AudioBuffer<float>& getTrace() const noexcept { return traceBuffer; }

    void setClock (VisualClock::Source source)
    {
        clock.setSource (std::move (source));
        frameMs = clock.nowMs();
    }

    /** Turns the whole drawing about its centre, in radians: the Prism hybrid's slow rocking. */
    void setRockAngle (float radians);
    float getRockAngle() const noexcept { return rockAngle; }
    /** How many times the turning layers have been drawn into their images. */
    int getLayerRenders() const noexcept { return layerRenders; }
    /** How many times the turning layers were laid as a peer had laid them at its paint of the same
        trace, look and moment, instead of being laid anew. */
    int getLaidLayerBorrows() const noexcept { return laidLayerBorrows; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    /** One frame of the clock: the trace breathes on to the clock's moment. */
    void timerCallback();
    /** The interval of its frames on the clock, in ms (kTimerMs until set): an owner paces a costly
        trace down. A change takes effect from the next tick; frames that are not running stay off. */
    void setFrameInterval (int ms) { frames.setInterval (ms); }
    int getFrameInterval() const noexcept { return frames.getInterval(); }
    /** Whether the clock gives the view its frames: while it is on the screen. */
    bool isAnimating() const { return frames.receivesFrames(); }

    static constexpr int kTimerMs = 16;

private:
    explicit MandalaVisualizer (std::unique_ptr<ActivityClock> ownClock);
    MandalaVisualizer (ActivityClock& clock, std::unique_ptr<ActivityClock>&& ownClock);

    /** One layer of six petals, turned about the centre. */
    void drawPetalLayer (juce::Graphics&, juce::Point<float> centre, float petalRadius, int step, float radiusScale, juce::Colour colour,
                         float alpha, bool fill, const MandalaShapeParameters& factors, juce::AffineTransform turn = {});

    /** What the turning layers' images are drawn from: any change draws them anew. */
    struct LayerKey
    {
        int width = 0, height = 0;
        float scale = 0.0f; ///< device pixels per unit
        int traceRevision = -1, step = 0, detail = 0;
        juce::uint32 outer = 0, inner = 0;
        MandalaShapeParameters factors;
        bool operator== (const LayerKey&) const noexcept;
    };
    /** The layers that turn together, drawn at no turn, in device pixels. */
    struct TurningLayer
    {
        juce::Image image;
        juce::Point<int> origin; ///< device pixel of the image's top-left
        float rotationFactor = 1.0f;
        TurnedFootprint footprint;    ///< where the image, turned about the centre, can put pixels
        float footprintRadius = 0.0f; ///< how far from the centre the footprint reaches, in device pixels
        /** From the image's pixels to device pixels, turned by `turn` radians about the centre (device pixels). */
        juce::AffineTransform turnedAbout (juce::Point<float> centre, float turn) const;
    };
    void renderTurningLayers (const LayerKey&, juce::Point<float> centre, float petalRadius, juce::Colour outer, juce::Colour inner);
    /** Lays both turning layers, turned by `turns` (radians, in their order), over g at a whole
        pixel scale (device pixels a unit), clipped to the hexagon (in the view's units) if given. */
    void layHalfTurned (juce::Graphics&, float scale, const std::array<float, 2>& turns, const juce::Path* hexagon);
    void paintBackdrop (juce::Graphics&, const juce::Path& hexagon, juce::AffineTransform rock);
    /** The hexagon the drawing is clipped to, rocked, in the component's coordinates: kept while
        the size and the rock hold, as every paint and every frame's area reads it. */
    const juce::Path& getHexagon() const;
    /** Everything paint draws lies within this. */
    juce::Rectangle<int> getDrawnArea() const;
    static juce::Rectangle<int> getDrawnArea (const juce::Path& hexagon);
    /** What a frame or a new trace can change, which is all they repaint: the square round the
        turning petals, or with the pulse the whole drawn area. */
    juce::Rectangle<int> getFrameArea() const;
    /** How far from the centre a layer of petals of `radiusScale` can draw, in units. */
    float getPetalReach (float radiusScale, float petalRadius) const noexcept;

    juce::AudioBuffer<float> traceBuffer { 1, 256 };
    juce::AudioBuffer<float> scratchBuffer;
    std::atomic<bool> hasFrame { false };
    juce::uint32 lastLiveUpdateMs = 0;
    int pulseMode = 0;
    int detailMode = 0;
    juce::Colour primaryColour { 0xff20a0e0 };
    juce::Colour secondaryColour { 0xffd05c00 };
    MandalaShapeParameters shape;
    bool shapeParametersActive = false;
    VisualizerPalette visualizerPalette = buildVisualizerPalette();
    AccentColourSet accentColours;
    int styleVariant = 0;
    bool skinThemed = false;
    bool coloursLocked = false;
    int framesReceived = 0;
    juce::Path petalPath;
    /** The directions of the petals' points at no turn, kept while the trace's length and step stay. */
    struct PetalDirections
    {
        int points = 0; ///< trace points a petal, 0 until computed
        int step = 0;
        std::vector<juce::Point<float>> cosSin;
    };
    PetalDirections petalDirections;
    /** Paints a key must hold for before its layers are drawn into images. */
    static constexpr int kPaintsBeforeCaching = 3;
    LayerKey layerKey;                         ///< what the images hold
    LayerKey candidateKey;                     ///< the key of the latest paints
    KeyHold candidateHold;                     ///< how long it and the key before it held
    std::array<TurningLayer, 2> turningLayers; ///< the outer layers, then the inner ones
    /** What laidLayers holds: the turning layers of a key laid at their turns, clipped to the
        hexagon or not, over an area and its rows that were laid. */
    struct LaidKey
    {
        LayerKey layers;
        std::array<float, 2> turns {};
        float rockAngle = 0.0f;
        bool clippedToHexagon = false;
        juce::Rectangle<int> area, laid;
        /** The same pixels from the same drawing of a trace, whichever view's revision counted it. */
        bool laysAsMuchAs (const LaidKey&) const noexcept;
    };
    /** Whether peer's laid layers hold what key asks for, of the same trace as this view's. */
    bool laysSameLayers (const MandalaVisualizer& peer, const LaidKey& key) const;
    /** Both turning layers laid at the last paint's turns, in device pixels centred on the centre. */
    juce::Image laidLayers;
    LaidKey laidKey; ///< what laidLayers holds once valid
    int laidLayerBorrows = 0;
    int traceRevision = 0;        ///< moves when a pushed frame differs from the trace
    bool pushedSinceTick = false; ///< the trace was handed on unchanged since the last tick
    int layerRenders = 0;
    float rockAngle = 0.0f;
    /** The hexagon of the last size and rock it was made for. */
    struct KeptHexagon
    {
        juce::Path path;
        int width = -1, height = -1;
        float rockAngle = 0.0f;
        juce::RectangleList<int> rows; ///< its bands of rows, once found for this path
        bool rowsFound = false;
    };
    /** Bands of a few rows, each as wide as the hexagon reaches over them and a unit more, in the
        component's coordinates: they hold every pixel the hexagon's clip lets through. */
    const juce::RectangleList<int>& getHexagonRows() const;
    mutable KeptHexagon keptHexagon;
    PeerViews<MandalaVisualizer> peers { *this };
    std::unique_ptr<ActivityClock> ownClock; ///< only without an editor's clock
    ClockFrames frames;
    VisualClock clock;
    double frameMs = 0.0; ///< the clock at the last tick or push: every paint until the next shows the same moment

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MandalaVisualizer)
};
} // namespace OMBRIX::UI
