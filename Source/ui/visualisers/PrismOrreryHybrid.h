/*
    PrismOrreryHybrid: the oscillator's default "Orrery" view. A hexagonal
    prism frames views chosen by the oscillator's engine: in wavetable mode
    (0) the animated mandala over the classic mandala, or the wavetable
    atlas in their place when the atlas is enabled; in VA mode (1) the VA
    orrery with the animated mandala; in sample mode (2) the frame alone,
    behind the sample view. Under its views it paints drifting glyphs, a
    core ring with an orbiting marker and a splash of the mode's label
    ("VA", "VFO", "WT") on every change of mode or VFO flag.

    Once per owner tick it takes one visual state and display frame and
    routes them to the views that can show them. Its 16 ms frames, and its
    views', run on the editor's activity clock, only while something
    animated shows and the editor allows it, and every phase is drawn at
    the clock's animation time, so the hybrid settles into a still frame at
    rest. Hybrids of one size and colours on one clock (both oscillators of
    the Synth page) draw the same particles at the same moment: the later
    one lays the particle layer and backdrop its peer drew, and a hybrid
    never draws into one it has lent. A foreign
    view (the Diver Uror terrain) may take over the hexagon; the hybrid
    shows, sizes and raises it but never owns it. Message thread only.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/rendering/PeerViews.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/Mandalizer_V2.h"
#include "ui/visualisers/OrreryVAModeVisualizer.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace OMBRIX::UI
{
class PrismOrreryHybrid : public juce::Component
{
public:
    class Impl;

    /** Animates, with its views, on the editor's activity clock. */
    explicit PrismOrreryHybrid (ActivityClock& clock);
    ~PrismOrreryHybrid() override;

    Impl& getImpl() noexcept { return *impl; }

    //==============================================================================
    /** 0 wavetable views, 1 VA, 2 the frame alone. */
    void setEngineMode (int mode);
    int getEngineMode() const noexcept;
    /** A Forge oscillator: the label reads "VFO" and the wavetable pair swaps. */
    void setVfoLabel (bool vfo);
    /** "VA", "VFO" or "WT" for the current mode; empty in mode 2. */
    juce::String getCaption() const;

    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    /** Frames handed to the hybrid (whichever views took them). */
    int getFramesReceived() const noexcept;

    /** A view of the owner's that takes over the hexagon; null gives the hybrid's views back. */
    void setHostedView (juce::Component* view);
    void setAtlasEnabled (bool enabled);
    void setAnimationAllowed (bool allowed);
    /** The owner's tick went to the atlas host instead of pushFrame; changes nothing visible. */
    void countHostSkip();
    bool isAtlasViewActive() const;

    void applySkinPalette (const SkinPalette& palette);
    void setHostKind (int kind);
    void setProjectionMode (int mode);
    void setCameraOverride (int mode);
    void setAnalyzerAidsEnabled (bool enabled);
    void setPresentationLevel (int level);
    void setInteractionCallback (std::function<void()> callback);

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrismOrreryHybrid)
};

/** One drifting glyph of the particle field, as fractions of the inner hexagon's box. */
struct PrismParticle
{
    float x = 0.0f, y = 0.0f;
    float depth = 0.2f; ///< 0.2..1: larger drifts wider and draws smaller
    float alpha = 0.14f;
};

class PrismOrreryHybrid::Impl : public juce::Component
{
public:
    explicit Impl (ActivityClock& clock);
    ~Impl() override;

    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    void setEngineMode (int mode);
    void setVfoLabel (bool vfo);
    void setAtlasEnabled (bool enabled);
    void setAnimationAllowed (bool allowed);
    void setHostedView (juce::Component* view);
    void countHostSkip() noexcept { ++hostSkips; }
    /** The owner pushed an atlas frame through its atlas host: counts it and sets the delivered flag. */
    void noteAtlasFrameDelivered() noexcept
    {
        ++atlasFramesDelivered;
        atlasFrameDelivered = true;
    }
    /** Packs the view flags and the frame counters into the status word (getViewState). */
    void publishViewState();
    /** Bits 0-1 the engine mode, 2 atlas enabled, 3 atlas owns the view, 4 animating, 5 an atlas frame was
        delivered; bits 8-19 the delivered atlas frames and 20-31 the host skips, each modulo 4096. */
    std::uint32_t getViewState() const noexcept { return viewState; }
    int getAtlasFramesDelivered() const noexcept { return atlasFramesDelivered; }
    void updateModeColours();
    void updateModeLabel();
    void updateAnimationState();
    bool atlasOwnsView() const;
    void applySkinPalette (const SkinPalette& palette);
    void setPresentationLevel (int level);
    void setInteractionCallback (std::function<void()> callback) { interactionCallback = std::move (callback); }

    /** The splash's opacity at s seconds: in over 0.1 s, held to 0.24 s, out by 0.69 s. */
    static float splashEnvelope (float seconds) noexcept;

    //==============================================================================
    Mandalizer_V2 mandalizer;
    MandalaVisualizer mandala;
    OrreryVAModeVisualizer vaOrrery;
    ombrix::ui::WavetableAtlasVisualizer atlas;

    int getEngineMode() const noexcept { return engineMode; }
    bool isVfoLabel() const noexcept { return vfoLabel; }
    const juce::String& getModeLabel() const noexcept { return modeLabel; }
    bool isSplashActive() const noexcept { return splashActive; }
    float getSplashSeconds() const noexcept { return splashSeconds; }
    /** Where the marker is on its orbit, in turns from the right, clockwise. */
    float getRingAngle() const noexcept { return ringAngle; }
    juce::Colour getModeColour1() const noexcept { return modeColour1; }
    bool isAtlasEnabled() const noexcept { return atlasEnabled; }
    bool isAnimating() const noexcept { return animating; }
    bool wasFrameLaidFromImage() const noexcept { return frameBlitted || frameLayer.lastPaintWasBlit(); }
    bool isAnimationAllowed() const noexcept { return animationAllowed; }
    const std::vector<PrismParticle>& getParticles() const noexcept { return particles; }
    int getFramesReceived() const noexcept { return framesReceived; }
    int getShadowRenders() const noexcept { return shadowRenders; }
    int getPaintCount() const noexcept { return paints; }
    /** How many times the particles have been drawn into their layer. */
    int getParticleLayerRenders() const noexcept { return particleLayerRenders; }
    /** How many times a peer's particle layer, drawn for the same look at the same moment, was laid
        instead of drawing one. */
    int getParticleLayerBorrows() const noexcept { return particleLayerBorrows; }
    /** Off, the hybrid neither borrows a peer's particle layer or backdrop nor lends its own. */
    bool sharesParticleLayer = true;
    /** How many times the kept frame and the particle layer have been laid into the backdrop. */
    int getBackdropRenders() const noexcept { return backdropRenders; }
    /** How many times a peer's backdrop that showed the same was laid instead of composing one. */
    int getBackdropBorrows() const noexcept { return backdropBorrows; }
    /** Off, the kept frame and the particle layer are laid one over the other at every paint rather
        than from the backdrop that holds both. */
    bool laysBackdrop = true;
    const juce::Path& getOutline() const noexcept { return outline; }
    void setClock (VisualClock::Source source);

    void paint (juce::Graphics&) override;
    void resized() override;
    /** One frame of the clock. */
    void timerCallback();
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    /** A drop shadow's blurred coverage, kept while the size does not change. */
    struct ShadowMask
    {
        juce::Image mask;
        juce::Point<int> origin;
    };

    void rebuildShapePaths();
    void seedParticles();
    void updateAtlasActivity();
    void applyModeColours (juce::Colour first, juce::Colour second);
    ShadowMask renderShadow (const juce::Path& path, int radius, juce::Point<int> offset);
    void paintFrame (juce::Graphics&, juce::Colour top, juce::Colour bottom, juce::Colour face) const;
    void layFrame (juce::Graphics&, const CachedLayer::Key&, juce::Colour top, juce::Colour bottom, juce::Colour face);
    /** Draws the particles and the core ring's circles into their layer anew when due, or takes a
        peer's that shows the same; returns the layer's area in device pixels. */
    juce::Rectangle<int> refreshParticleLayer (float scale, juce::Rectangle<float> bounds);
    /** Lays the particles and the core ring's circles from their layer, drawing it anew when due. */
    void layParticleLayer (juce::Graphics&, juce::Rectangle<float> bounds);
    /** Lays the kept frame and, when shown, the particle layer as one picture, copied rather than
        blended where the frame is opaque. */
    void layBackdrop (juce::Graphics&, bool particlesShown, juce::Rectangle<float> bounds);
    /** Draws the particles through g, each clipped to the inner shape unless unclippedInside and it
        lies well inside. */
    void paintParticles (juce::Graphics& g, bool unclippedInside, juce::Rectangle<float> bounds);
    void paintCoreCircles (juce::Graphics&, juce::Rectangle<float> bounds) const;
    /** Puts the triangle that orbits the core ring into marker, where it stands now. */
    void placeCoreMarker (juce::Rectangle<float> bounds);
    /** Whether the square reach px about c lies inside the inner shape. */
    bool squareInside (juce::Point<float> c, float reach) const;
    /** Whether the circle of radius px about c lies inside the inner shape. */
    bool circleInside (juce::Point<float> c, float radius) const;
    /** Whether r lies wholly beyond one of the inner shape's edges, by more than margin px. */
    bool rectangleOutside (juce::Rectangle<float> r, float margin) const;
    /** Notes which particles stay well inside the inner shape wherever they are on their circles. */
    void findOrbitsInside();
    void paintSplash (juce::Graphics&, juce::Rectangle<float> bounds);

    float innerScale = 0.96f, childInset = 1.0f, childInsetFraction = 0.0f;
    juce::Colour modeColour1 { 0xffe39a28 }, modeColour2 { 0xff1ca3f7 };
    SkinPalette skin;
    bool skinThemed = false;
    bool vfoLabel = false;
    juce::String modeLabel;
    bool splashActive = false;
    float splashSeconds = 0.0f;
    juce::Path outline, innerShape;
    /** One edge of the inner shape as a line, its normal pointing out of the shape. */
    struct EdgeLine
    {
        juce::Point<float> normal;
        float offset = 0.0f;
        /** How far p lies beyond the line, in px; negative on the shape's side. */
        float beyond (juce::Point<float> p) const noexcept { return normal.getDotProduct (p) - offset; }
    };
    std::vector<EdgeLine> innerEdges;
    /** The inner hexagon as a rectangle a band of rows: what a frame repaints. */
    std::vector<juce::Rectangle<int>> movingRows;
    int cornerCount = 6;
    juce::Component* hostedView = nullptr;
    double ringPhase = 0.0, smoothedRingPhase = 0.0, lastTickSeconds = 0.0;
    float ringAngle = 0.0f;
    float displayLevel = 0.0f;
    bool atlasEnabled = false;
    bool animationAllowed = true;
    bool animating = false;
    int presentationLevel = 4;
    ombrix::ui::AtlasPresentationFlags presentationFlags = ombrix::ui::atlasPresentationFlags (4);
    int engineMode = 0;
    std::vector<PrismParticle> particles;
    std::mt19937 particleRandom { 2985318306u };
    std::function<void()> interactionCallback;

    juce::Rectangle<int> shadowsFor;
    ShadowMask outerShadow, innerShadow;
    CachedLayer frameLayer;
    // At a pixel scale of 1 the still frame is held here and laid whole with drawImageAt; it is
    // painted directly the first time a key is seen, as the cached layer paints it.
    juce::Image frameImage;
    CachedLayer::Key frameKey;
    CachedLayer::Key paintedLook; ///< the frame's colours at the current paint
    bool frameKeySeen = false, frameBlitted = false;
    int frameImageRenders = 0;

    /** What the particle layer was drawn for, beside the moment. */
    struct ParticleLayerKey
    {
        juce::Rectangle<int> area; ///< device pixels
        float scale = 0.0f;
        juce::uint32 colour = 0;
        bool vfo = false;
        bool operator== (const ParticleLayerKey& o) const noexcept
        {
            return area == o.area && scale == o.scale && colour == o.colour && vfo == o.vfo;
        }
    };
    /** What the backdrop holds: which drawing of the frame's image, and the particle layer's look and moment. */
    struct BackdropKey
    {
        juce::Rectangle<int> area;
        int frameRender = -1; ///< -1 for none
        bool particles = false;
        ParticleLayerKey particleKey;
        double particleSeconds = 0.0;
        /** The same picture over the same area, whichever drawing of the frame it came from. */
        bool showsAsMuchAs (const BackdropKey& o) const noexcept
        {
            return area == o.area && particles == o.particles && (! particles || (particleKey == o.particleKey && particleSeconds == o.particleSeconds));
        }
        bool operator== (const BackdropKey& o) const noexcept { return frameRender == o.frameRender && showsAsMuchAs (o); }
    };
    // The backdrop holds the kept frame with the particle layer laid over it, over the inner
    // hexagon's box: laid over any ground it gives what the two images laid one over the other give.
    // Over a few bands of rows where the frame is opaque the same pixels are held again in an RGB
    // image, laid there by copying rather than blending; the bands' edges are whole pixels. Each is
    // laid piece by piece, every piece from an image of its own size: a clip cut into an image's
    // rows costs more than the lays it saves, and what the frame leaves clear is not laid at all.
    struct Backdrop
    {
        juce::Image image;  ///< ARGB, right where its pieces lie
        juce::Image opaque; ///< RGB, right over the bands alone
        juce::Image frame;  ///< RGB, the frame alone, from which opaque starts
        /** Where each piece lies in the Impl's pixels, and the part of image or opaque laid there. */
        struct Piece
        {
            juce::Rectangle<int> area;
            juce::Image pixels;
        };
        std::vector<Piece> pieces;
        std::vector<juce::Rectangle<int>> bands, rest; ///< the bands, and the frame's drawn pieces outside them
        juce::Rectangle<int> bandsFor;                 ///< the area the bands were found over
        int bandsFrameRender = -1;                     ///< and the drawing of the frame they were found in
    };
    /** Whether peer's backdrop shows what key asks for, over a frame that looks as this one. */
    bool showsSameBackdrop (const Impl& peer, const BackdropKey& key) const;
    /** One of this hybrid's own backdrops that no peer lays. */
    Backdrop& unlentBackdrop();
    /** Lays the kept frame and, when shown, the particle layer into one of this hybrid's backdrops,
        finding its bands anew when the area or the frame's drawing changed, and shows it. */
    void composeBackdrop (Backdrop& into, bool particlesShown, juce::Rectangle<int> area);
    Backdrop backdrop; ///< what is laid: one of ownBackdrops, or a peer's
    /** The backdrops this hybrid composes: while a peer lays one of them, the next goes to the other. */
    std::array<Backdrop, 2> ownBackdrops;
    BackdropKey backdropKey;
    int backdropRenders = 0, backdropBorrows = 0;
    juce::Path marker; ///< the orbiting triangle, drawn anew into the same path at every paint
    /** Each particle's glyph stroked about its centre, in the particles' order. */
    std::vector<juce::Path> glyphOutlines;
    /** How far about a glyph's place, in px, the shape must reach for the glyph to need no clip. */
    static constexpr float kGlyphReach = 5.0f;
    /** For each particle, in order: its whole circle lies well inside the inner shape, at this size. */
    std::vector<bool> orbitsInside;

    /** How long, in seconds of the clock, the particle layer stands for: no particle drifts an
        eighth of a pixel (at most 3 px/s) nor twinkles a level (at most 25 levels/s) in that time. */
    static constexpr double kParticleLayerSeconds = 0.04;
    /** The hybrids alive, so that one can lay a layer another drew. */
    PeerViews<Impl> peers { *this };
    /** A layer of this hybrid's own that no peer lays, cleared for a new drawing, or a new one. */
    juce::Image& unlentParticleLayer (int width, int height);
    /** Whether a peer lays image, as its particle layer or its backdrop's image. */
    bool lentToPeer (const juce::Image& image) const;
    juce::Image particleLayer; ///< what is laid: one of ownParticleLayers, or a peer's
    /** The layers this hybrid draws into: while a peer lays one of them, the next drawing goes to the other. */
    std::array<juce::Image, 2> ownParticleLayers;
    ParticleLayerKey particleLayerKey;
    double particleLayerSeconds = 0.0;
    int particleLayerRenders = 0, particleLayerBorrows = 0;
    int framesReceived = 0, hostSkips = 0, shadowRenders = 0, paints = 0;
    int atlasFramesDelivered = 0;
    bool atlasFrameDelivered = false;
    std::uint32_t viewState = 0;
    ClockFrames frames;
    VisualClock clock;
    double frameSeconds = 0.0; ///< the clock at the last tick: the particles' moment in every paint until the next

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Impl)
};
} // namespace OMBRIX::UI
