/*
    Mandalizer_V2: a transparent animated mandala whose motion follows the
    sound: the level, FM, warp, mutate, unison, cutoff, resonance, LFO
    phases and onsets of an OscillatorVisualState drive rings, orbits,
    glyphs and flashes round the centre, and the current frame is drawn as
    rings of petals. Smoothing runs per tick and is independent of the
    frame rate (a tick is at most 50 ms long).

    Everything, the owners' pushes included, runs on the message thread,
    so the frame and the state are plain values and no lock is taken. Its
    16 ms frames run on the editor's activity clock, only while the view
    shows and the clock is awake, and its motion is timed by the clock's
    animation time. The wave rings, its dearest drawing, turn slowly and
    change shape only with the frame and the energy: they are drawn into a
    layer of their own, which later frames lay again until the rings have
    turned a quarter of a pixel or changed; turning rings are drawn into it
    a little ahead of where they stand, so that it holds twice as long.
    The rings' fills take their opacity from the energy and the voice count,
    so the intensity, which eases the colour's opacity, leaves the layer as
    it is; when only their hue moves, the layer is filled again from the
    rings' kept outlines without building them anew. Views that show the
    same rings drawn from the same frame at the same size (both oscillators
    playing one table) lay one layer: the later one borrows the layer its
    peer drew, and a view never draws into a layer it has lent. Their ticks
    fall at other moments, so while a note swells their rings part by a
    hair: a view whose layer no longer holds lays a peer's that shows its
    rings as closely as its own must, before it draws one.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/rendering/EdgesLeftToRight.h"
#include "ui/rendering/PeerViews.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/LinePolygon.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace OMBRIX::UI
{
class Mandalizer_V2 : public juce::Component
{
public:
    /** The smoothed values paint reads. */
    struct Animation
    {
        float time = 0.0f;  ///< seconds of animation
        float phase = 0.0f; ///< turns, wraps at 1
        float energy = 0.0f;
        float motion = 0.0f;
        float pulse = 0.0f;
        float hueShift = 0.0f;
        float spread = 0.0f;
        float voices = 1.0f; ///< 1..8
        float intensity = 1.0f;
        float flash = 0.0f;
        float previousOnset = 0.0f;
    };

    struct Star
    {
        float x = 0.0f, y = 0.0f; ///< pixels
        float depth = 0.2f;       ///< 0.2..1
        float alpha = 0.108f;     ///< 0.108..0.252
    };

    class Impl;

    /** Animates on the editor's activity clock. */
    explicit Mandalizer_V2 (ActivityClock& clock);
    /** Animates on a clock of its own that never rests, for an owner with no editor's clock. */
    Mandalizer_V2();
    ~Mandalizer_V2() override;

    Impl& getImpl() noexcept { return *impl; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<ActivityClock> ownClock; ///< only without an editor's clock
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mandalizer_V2)
};

class Mandalizer_V2::Impl
{
public:
    Impl (Mandalizer_V2& owner, ActivityClock& clock);
    ~Impl();

    /** Takes the state and, with at least two samples, channel 0 resampled to 256 points. */
    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);

    /** One animation step, run by the clock. */
    void timerCallback();
    /** Whether the clock gives the view its frames: while it is on the screen. */
    bool isAnimating() const { return frames.receivesFrames(); }

    void paint (juce::Graphics&);
    void rebuildHexagon();

    juce::Colour primaryColour { 0xff1ca3f7 };   ///< owners write it directly, no repaint
    juce::Colour secondaryColour { 0xffe39a28 }; ///< likewise

    const Animation& getAnimation() const noexcept { return animation; }
    const std::vector<Star>& getStars() const noexcept { return stars; }
    bool hasFrameArrived() const noexcept { return hasFrame; }
    int getFramesReceived() const noexcept { return framesReceived; }
    int getPaintCount() const noexcept { return paints; }
    /** Wave ring geometries built, over all paints. */
    int getRingBuilds() const noexcept { return ringBuilds; }
    /** Ring layers filled, drawn anew or recoloured, over all paints; a borrowed layer is none. */
    int getRingLayerFills() const noexcept { return ringLayerFills; }
    void setClock (VisualClock::Source source) { clock.setSource (std::move (source)); }

    /** Off, the wave rings are laid straight into the picture at every
        paint, rather than drawn into a layer of their own that later paints
        lay again while the rings keep still to a fraction of a pixel. */
    bool ringsThroughLayer = true;
    /** Off, the view neither borrows a peer's ring layer nor lends its own. */
    bool sharesRingLayers = true;
    /** Off, the dots and the spokes fill one by one, rather than all of one colour in one
        pass while they share no pixel. */
    bool fillsApartMarksTogether = true;

    static constexpr int kTimerMs = 16;
    static constexpr size_t kMaxStars = 120;

private:
    /** The state fields the animation reads. */
    struct Inputs
    {
        float level = 0.0f, fmAmount = 0.0f, warpAmount = 0.0f, mutateAmount = 0.0f;
        float cutoffHz = 20000.0f, resonance = 0.0f, unisonSpread = 0.0f, unisonVoices = 1.0f;
        std::array<float, 4> lfoPhase {};
        float fmDepth = 0.0f, warpDepth = 0.0f, mutateDepth = 0.0f, cutoffMotion = 0.0f, onset = 0.0f, pitchOffset = 0.0f;
    };

    float uniform() noexcept;
    void buildStarField();

    void drawLfoSatellites (juce::Graphics&, float o, float R);
    void drawUnisonOrbit (juce::Graphics&, juce::Colour, float R);
    void drawCoreRing (juce::Graphics&, juce::Colour, float R);
    void drawMotionGlyphs (juce::Graphics&, juce::Colour, float R);
    void drawPulseBeads (juce::Graphics&, juce::Colour, float R);
    void drawHexFrame (juce::Graphics&, juce::Colour);
    /** One unison voice's wave ring: its turn (radians) and scale (pixels). */
    struct RingVoice
    {
        float rotation = 0.0f, scale = 0.0f;
    };
    /** What the wave rings are drawn from. */
    struct Rings
    {
        int count = 0;
        float energy = 0.0f;
        juce::Colour colour; ///< opaque: the fills take their opacity from the energy and the voice count
        std::array<RingVoice, 8> voices {};

        /** Whether voice i lies on the one before it (no unison spread), so that its ring is that one's. */
        bool liesOnThePrevious (int i) const noexcept
        {
            return i > 0 && voices[(size_t) i].rotation == voices[(size_t) i - 1].rotation && voices[(size_t) i].scale == voices[(size_t) i - 1].scale;
        }
    };
    Rings ringsFor (juce::Colour, float R) const;
    /** What the ring layer lacks of the rings now. */
    enum class RingLayerChange
    {
        none,   ///< it shows them to within a quarter pixel of their turn, a sixteenth of a pixel of their size and a level of their colour
        colour, ///< it shows their shapes so, but their hue has moved further, and their outlines are held
        shape
    };
    RingLayerChange ringLayerChange (const Rings&, float scale) const;
    /** What the ring layer `holder` holds lacks of this view's rings now, drawn from the frame the layer was drawn from. */
    RingLayerChange ringLayerChange (const Impl& holder, const Rings&, float scale) const;
    /** Lays, in place of a layer of its own, a peer's layer that shows the rings now as this view's
        own may; whether there was one. */
    bool laysAPeersLayerFor (const Rings&, float scale);
    /** Lays the ring layer peer drew, as its own: the layer, the area it holds and its pieces. */
    void takeRingLayerOf (const Impl& peer);
    void drawWaveRings (juce::Graphics&, juce::Colour, float R);
    /** Draws the rings into the ring layer, at `scale` device pixels a unit; rings that are
        turning are drawn kRingLeadPixels ahead at the rim. */
    void renderRingLayer (const Rings&, float scale);
    /** Shows the held rings: through a peer's layer that shows them, or else drawn anew from their
        kept outlines, built first when they are not this view's own. */
    void layHeldRings();
    /** Whether this view's ring layer shows what `other` holds. */
    bool showsTheRingsOf (const Impl& other) const noexcept;
    /** Builds the held rings' areas and strokes and, for rings voices share, their coverage. */
    void buildHeldShapes();
    /** Fills the held rings' kept outlines into a cleared layer of this view's own that no peer shows. */
    void paintRingLayer();
    /** How far ahead turning rings are drawn: within the quarter pixel the layer may lie off. */
    static constexpr float kRingLeadPixels = 0.24f;
    /** A ring point lies (kRingBase + kRingSwell x energy x (0.5 x + 0.5)) times its voice's scale out, x its frame value. */
    static constexpr float kRingBase = 0.84f, kRingSwell = 0.26f;
    /** How much a ring's fill opacity rises with the energy. */
    static constexpr float kRingFillPerEnergy = 0.16f;
    /** Lays the rings into g one by one. */
    void layRings (juce::Graphics&, const Rings&);
    /** Builds voice's ring path in `scratch`, its radii and its outline. */
    void buildRing (const RingVoice&, float energy);
    /** The fill of ring i, and its stroke colour. */
    juce::ColourGradient ringFill (const Rings&, int i, juce::Colour& stroke) const;
    void drawCoreOrb (juce::Graphics&, juce::Colour, float R);
    void drawFilterHalo (juce::Graphics&, juce::Colour, float R);
    void drawTendrils (juce::Graphics&, juce::Colour, float R);

    Mandalizer_V2& owner;
    juce::Path hexagon;
    LinePolygon hexagonEdges; ///< the hexagon's edges, for the stars' tests of it at every paint
    double lastTick = -1.0;
    std::array<float, 256> frame {};
    bool hasFrame = false;
    Inputs inputs;
    Animation animation;
    std::vector<Star> stars;
    std::mt19937 random;
    /** The motion glyphs that flicker out this frame, a bit each: drawn once per tick, so that every
        paint of a frame (a whole one or a part) shows the same glyphs. */
    std::uint32_t flickeredGlyphs = 0;
    juce::Path scratch;
    juce::Path pen;                      ///< the outline of the dot, line or stroke being drawn, kept so that a paint allocates none
    std::array<float, 256> ringRadii {}; ///< pixels, per point of the wave ring being drawn
    juce::Path ringOutline;
    juce::Path ringStroke; ///< the outline of the 1 px stroke of the ring in `scratch`
    juce::Image ringLayer; ///< premultiplied, the component's size in device pixels: one of ownLayers, or a peer's
    /** The layers this view draws into: while a peer shows one of them, the next drawing goes to the other. */
    std::array<juce::Image, 2> ownLayers;
    PeerViews<Impl> peers { *this }; ///< the views alive, so that one can lay a layer another drew
    /** A held ring's area and the outline of its stroke: a ring whose colour alone moves is filled
        again from them. A ring several voices share is filled through its coverage of them. */
    struct RingShape
    {
        juce::Path area, stroke;
        juce::Image areaCoverage, strokeCoverage; ///< single-channel, the layer's size, while covered
        bool covered = false;
    };
    std::array<RingShape, 8> ringShapes;
    EdgesLeftToRight edgeOrder;          ///< puts the held rings' edges in the order the renderer cuts fastest
    Rings heldRings;                     ///< what the ring layer shows
    std::array<float, 256> heldFrame {}; ///< the frame the ring layer was drawn from
    float heldRingPeak = 1.0f;           ///< the held frame's largest |0.5 x + 0.5|, which scales its points' swell
    bool heldShapesBuilt = false;        ///< ringShapes are the held rings' (not so for a borrowed layer)
    juce::Rectangle<int> heldRingArea;   ///< in layer pixels, where the ring layer is not clear
    /** A part of the ring layer that holds anything, and where it lies. */
    struct RingPiece
    {
        juce::Image pixels;
        juce::Point<int> at;
    };
    std::vector<RingPiece> heldRingPieces; ///< the parts of heldRingArea laid, at a pixel scale of 1 (else none)
    float heldRingScale = 0.0f;
    int heldRingFrame = -1;
    int frameRevision = 0; ///< moves when a pushed frame differs from the last
    bool ringOutlined = false;
    juce::Point<float> centre;
    float width = 0.0f, height = 0.0f;
    int framesReceived = 0;
    int paints = 0;
    int ringBuilds = 0;
    int ringLayerFills = 0;
    bool pushedSinceTick = false;
    ClockFrames frames;
    VisualClock clock;

    JUCE_DECLARE_NON_COPYABLE (Impl)
};
} // namespace OMBRIX::UI
