#include "ui/visualisers/PrismOrreryHybrid.h"

#include "ui/common/Geometry.h"
#include "ui/common/OpaqueBand.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/rendering/DrawnArea.h"
#include "ui/rendering/LayPieces.h"
#include "ui/rendering/RowBands.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
/** The core ring's two circles, as fractions of the inner box's smaller side: the marker orbits on the outer. */
constexpr float kInnerRingRadius = 0.45f, kOuterRingRadius = 0.47f;

/** The clock every hybrid's ring and rocking count from: set by the first tick of any of them. */
double sharedStartSeconds (double now)
{
    static const double start = now;
    return start;
}

juce::Rectangle<int> snapped (juce::Rectangle<float> r)
{
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}

/** Copies from's pixels over area into into, of from's format, with area's top-left at `at`; what of
    area lies outside from is left clear. */
void copyPixels (const juce::Image& from, juce::Rectangle<int> area, juce::Image& into, juce::Point<int> at)
{
    jassert (from.getFormat() == into.getFormat() && into.getBounds().contains (area.withPosition (at)));
    const auto inside = area.getIntersection (from.getBounds());
    if (inside != area)
        into.clear (area.withPosition (at));
    if (inside.isEmpty())
        return;
    const auto offset = at - area.getPosition();
    const juce::Image::BitmapData source (from, inside.getX(), inside.getY(), inside.getWidth(), inside.getHeight());
    const juce::Image::BitmapData target (into, inside.getX() + offset.x, inside.getY() + offset.y, inside.getWidth(), inside.getHeight(),
                                          juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < inside.getHeight(); ++y)
        std::memcpy (target.getLinePointer (y), source.getLinePointer (y), (size_t) (inside.getWidth() * source.pixelStride));
}

juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float by)
{
    return { r.getX() + by, r.getY() + by, juce::jmax (0.0f, r.getWidth() - 2.0f * by), juce::jmax (0.0f, r.getHeight() - 2.0f * by) };
}

} // namespace

//==============================================================================
PrismOrreryHybrid::PrismOrreryHybrid (ActivityClock& clock) : impl (std::make_unique<Impl> (clock))
{
    addAndMakeVisible (*impl);
}

PrismOrreryHybrid::~PrismOrreryHybrid() = default;

void PrismOrreryHybrid::resized() { impl->setBounds (getLocalBounds()); }
// The Impl hears nothing of its owner's visibility: the animation rule is told here.
void PrismOrreryHybrid::visibilityChanged() { impl->updateAnimationState(); }
void PrismOrreryHybrid::parentHierarchyChanged() { impl->updateAnimationState(); }
void PrismOrreryHybrid::setEngineMode (int mode) { impl->setEngineMode (mode); }
int PrismOrreryHybrid::getEngineMode() const noexcept { return impl->getEngineMode(); }
void PrismOrreryHybrid::setVfoLabel (bool vfo) { impl->setVfoLabel (vfo); }
void PrismOrreryHybrid::pushFrame (const OscillatorVisualState& s, const juce::AudioBuffer<float>& f)
{
    impl->pushFrame (s, f);
    impl->publishViewState();
}
int PrismOrreryHybrid::getFramesReceived() const noexcept { return impl->getFramesReceived(); }
void PrismOrreryHybrid::setHostedView (juce::Component* view) { impl->setHostedView (view); }
void PrismOrreryHybrid::setAtlasEnabled (bool enabled) { impl->setAtlasEnabled (enabled); }
void PrismOrreryHybrid::setAnimationAllowed (bool allowed) { impl->setAnimationAllowed (allowed); }
void PrismOrreryHybrid::countHostSkip() { impl->countHostSkip(); }
bool PrismOrreryHybrid::isAtlasViewActive() const { return impl->atlasOwnsView(); }
void PrismOrreryHybrid::applySkinPalette (const SkinPalette& palette) { impl->applySkinPalette (palette); }
void PrismOrreryHybrid::setHostKind (int kind) { impl->atlas.setHostKind (kind); }
void PrismOrreryHybrid::setProjectionMode (int mode) { impl->atlas.setProjectionMode (mode); }
void PrismOrreryHybrid::setCameraOverride (int mode) { impl->atlas.setCameraOverride (mode); }
void PrismOrreryHybrid::setAnalyzerAidsEnabled (bool enabled) { impl->atlas.setAnalyzerAidsEnabled (enabled); }
void PrismOrreryHybrid::setPresentationLevel (int level) { impl->setPresentationLevel (level); }
void PrismOrreryHybrid::setInteractionCallback (std::function<void()> callback) { impl->setInteractionCallback (std::move (callback)); }

juce::String PrismOrreryHybrid::getCaption() const
{
    switch (impl->getEngineMode())
    {
        case 1: return "VA";
        case 2: return {};
        default: return impl->isVfoLabel() ? "VFO" : "WT";
    }
}

//==============================================================================
PrismOrreryHybrid::Impl::Impl (ActivityClock& activity)
    : mandalizer (activity), mandala (activity), vaOrrery (activity), atlas (activity), frames (activity, *this, 16, [this]
                                                                                                { timerCallback(); })
{
    clock.setSource ([&activity]
                     { return activity.getAnimationMs(); });
    for (auto* child : std::initializer_list<juce::Component*> { &mandala, &vaOrrery, &mandalizer, &atlas })
    {
        addAndMakeVisible (child);
        child->setInterceptsMouseClicks (false, false);
    }
    mandala.setStyleVariant (1);
    // The mandala keeps to its hexagon, inside its bounds, and clips itself there.
    mandala.setPaintingIsUnclipped (true);
    vaOrrery.setVisible (false);
    atlas.setVisible (false);
    atlas.setHostKind (1);
    atlas.setFrameShape (1);
    atlas.setFrameInsets (0.0f, 0.994f, 0.975f);
    setVfoLabel (false);
    mandala.setVisible (true);
    updateAnimationState();
    rebuildShapePaths();
    seedParticles();
    frameSeconds = clock.nowSeconds();
    updateAtlasActivity();
    updateAnimationState();
}

PrismOrreryHybrid::Impl::~Impl() = default;

void PrismOrreryHybrid::Impl::setClock (VisualClock::Source source)
{
    clock.setSource (source);
    frameSeconds = clock.nowSeconds();
    mandalizer.getImpl().setClock (source);
    mandala.setClock (source);
    vaOrrery.setClock (source);
}

void PrismOrreryHybrid::Impl::seedParticles()
{
    particles.clear();
    particles.reserve (120);
    const auto u = [this]
    { return (float) (particleRandom() >> 8) * (1.0f / 16777216.0f); };
    for (int i = 0; i < 120; ++i)
    {
        PrismParticle p;
        p.x = u();
        p.y = u();
        p.depth = u() * 0.8f + 0.2f;
        p.alpha = u() * 0.22f + 0.14f;
        particles.push_back (p);
    }
    // A glyph's shape and size never change, only where it lies: its 0.8 px outline is stroked once
    // about its own centre and filled where the particle lies at each drawing of the layer.
    glyphOutlines.clear();
    glyphOutlines.reserve (particles.size());
    const juce::PathStrokeType stroke (0.8f);
    juce::Path glyph;
    for (const auto& p : particles)
    {
        const auto s = (1.0f - p.depth) * 1.1f + 1.0f;
        glyph.clear();
        switch ((int) (p.x * 100.0f) % 3)
        {
            case 0:
                glyph.addTriangle (0.0f, -0.8f * s, 0.7f * s, 0.4f * s, -0.7f * s, 0.4f * s);
                break;
            case 1:
                for (int k = 0; k < 6; ++k)
                {
                    const auto ang = juce::MathConstants<float>::pi / 6.0f + (float) k * juce::MathConstants<float>::pi / 3.0f;
                    const juce::Point<float> v (s * std::sin (ang), -s * std::cos (ang));
                    if (k == 0)
                        glyph.startNewSubPath (v);
                    else
                        glyph.lineTo (v);
                }
                glyph.closeSubPath();
                break;
            default:
                glyph.startNewSubPath (0.0f, -s);
                glyph.lineTo (0.0f, s);
                glyph.startNewSubPath (-s, 0.0f);
                glyph.lineTo (s, 0.0f);
                break;
        }
        juce::Path outlineOfGlyph;
        stroke.createStrokedPath (outlineOfGlyph, glyph);
        glyphOutlines.push_back (std::move (outlineOfGlyph));
    }
    findOrbitsInside();
}

//==============================================================================
void PrismOrreryHybrid::Impl::setEngineMode (int m)
{
    if (m == engineMode)
        return;
    engineMode = m;
    if (m == 1)
    {
        mandala.setVisible (false);
        vaOrrery.setVisible (true);
        mandalizer.setVisible (true);
        atlas.setVisible (false);
    }
    else if (m == 2)
    {
        mandala.setVisible (false);
        vaOrrery.setVisible (false);
        mandalizer.setVisible (false);
        atlas.setVisible (false);
        splashActive = false;
    }
    else
    {
        mandala.setVisible (! atlasEnabled);
        vaOrrery.setVisible (false);
        mandalizer.setVisible (! atlasEnabled);
        atlas.setVisible (atlasEnabled);
    }
    updateModeColours();
    if (m != 2)
        updateModeLabel();
    resized();
    updateAnimationState();
    repaint();
}

void PrismOrreryHybrid::Impl::setVfoLabel (bool vfo)
{
    const auto changed = vfo != vfoLabel;
    vfoLabel = vfo;
    if (changed)
        updateModeLabel();
    updateModeColours();
}

void PrismOrreryHybrid::Impl::setAtlasEnabled (bool e)
{
    const auto shown = [this]
    { return std::array<bool, 4> { atlas.isVisible(), mandala.isVisible(), mandalizer.isVisible(), vaOrrery.isVisible() }; };
    const auto before = shown();
    const auto changed = e != atlasEnabled;
    atlasEnabled = e;
    if (engineMode == 1)
    {
        atlas.setVisible (false);
        mandala.setVisible (false);
        mandalizer.setVisible (true);
    }
    else if (engineMode == 2)
    {
        atlas.setVisible (false);
        mandala.setVisible (false);
        mandalizer.setVisible (false);
        vaOrrery.setVisible (false);
    }
    else
    {
        atlas.setVisible (e);
        mandala.setVisible (! e);
        mandalizer.setVisible (! e);
    }
    updateAnimationState();
    // The atlas host says so at every tick of the owner's feed: the same flag with the same views
    // changes no pixel, and a whole repaint would paint the frame's corners and what lies under them.
    if (changed || shown() != before)
        repaint();
}

void PrismOrreryHybrid::Impl::setAnimationAllowed (bool allowed)
{
    if (allowed == animationAllowed)
        return;
    animationAllowed = allowed;
    updateAnimationState();
}

void PrismOrreryHybrid::Impl::setHostedView (juce::Component* view)
{
    if (view == hostedView)
        return;
    if (hostedView != nullptr && hostedView->getParentComponent() == this)
        removeChildComponent (hostedView);
    hostedView = view;
    if (view != nullptr)
    {
        view->setVisible (true);
        addAndMakeVisible (view);
        view->toFront (false);
    }
    else
    {
        vaOrrery.setVisible (engineMode == 1);
        setAtlasEnabled (atlasEnabled);
    }
    resized();
    updateAnimationState();
    repaint();
}

void PrismOrreryHybrid::Impl::setPresentationLevel (int level)
{
    presentationLevel = juce::jlimit (0, 8, level);
    presentationFlags = ombrix::ui::atlasPresentationFlags (presentationLevel);
    atlas.setPresentationLevel (presentationLevel);
    updateAnimationState();
}

bool PrismOrreryHybrid::Impl::atlasOwnsView() const
{
    // Every pushed frame asks this: isShowing would ask the display server whether the window is minimised.
    return presentationFlags.runtimeOwnership && animationAllowed && isShowingThisFrame (*this) && engineMode == 0 && atlasEnabled
           && atlas.isVisible();
}

void PrismOrreryHybrid::Impl::pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame)
{
    JUCE_ASSERT_MESSAGE_THREAD
    ++framesReceived;
    const auto owns = atlasOwnsView();
    if (engineMode == 2)
        return;
    if (! owns)
        mandalizer.getImpl().pushFrame (state, frame);
    if (engineMode == 1)
        vaOrrery.pushFrame (state, frame);
    else if (! atlasEnabled)
        mandala.pushWaveform (frame);
    if (! owns || splashActive)
        displayLevel = std::isfinite (state.level) ? juce::jlimit (0.0f, 1.0f, state.level) : 0.0f;
}

void PrismOrreryHybrid::Impl::updateAnimationState()
{
    bool wanted = false;
    if (animationAllowed && isShowingThisFrame (*this) && engineMode != 2)
    {
        if (engineMode == 1)
            wanted = vaOrrery.isVisible() || mandalizer.isVisible() || splashActive;
        else if (atlasOwnsView())
            wanted = splashActive;
        else
            wanted = (atlasEnabled && atlas.isVisible()) || mandala.isVisible() || mandalizer.isVisible() || splashActive;
    }
    if (wanted != animating)
    {
        animating = wanted;
        lastTickSeconds = 0.0;
        frames.run (wanted);
        if (wanted)
            repaint();
    }
    updateAtlasActivity();

    if (hostedView != nullptr)
    {
        for (auto* child : std::initializer_list<juce::Component*> { &mandalizer, &mandala, &vaOrrery, &atlas })
            child->setVisible (false);
        hostedView->setVisible (true);
        hostedView->toFront (false);
    }
}

void PrismOrreryHybrid::Impl::updateAtlasActivity()
{
    atlas.setAnimationEnabled (animationAllowed && engineMode == 0 && atlasEnabled && atlas.isVisible() && (animating || atlasOwnsView()));
}

void PrismOrreryHybrid::Impl::timerCallback()
{
    if (! animating)
        return;
    const auto now = clock.nowSeconds();
    frameSeconds = now;
    const auto t = now - sharedStartSeconds (now);
    const auto dt = lastTickSeconds <= 0.0 ? 0.0 : juce::jlimit (0.0, 0.05, now - lastTickSeconds);
    lastTickSeconds = now;
    ringPhase = std::fmod (ringPhase + dt / 30.0, 1.0);
    smoothedRingPhase = smoothedRingPhase * 0.98 + ringPhase * 0.02;
    ringAngle = (float) smoothedRingPhase;

    if (engineMode == 0 && mandala.isVisible())
    {
        mandala.setRockAngle (std::sin ((float) t * 0.4f) * 0.015f);
    }
    if (splashActive)
    {
        splashSeconds += 1.0f / 60.0f;
        if (splashSeconds >= 0.69f)
        {
            splashActive = false;
            updateAnimationState();
        }
    }
    // What moves lies within the inner hexagon and the views' box inside it: the frame round them
    // and the corners of the bounds, where the owner's labels and knobs sit, stay as they are, and
    // so do the corners of the hexagon's box, where the page shows beneath.
    for (const auto& rows : movingRows)
        repaint (rows);
}

void PrismOrreryHybrid::Impl::visibilityChanged() { updateAnimationState(); }
void PrismOrreryHybrid::Impl::parentHierarchyChanged() { updateAnimationState(); }

//==============================================================================
void PrismOrreryHybrid::Impl::updateModeColours()
{
    using namespace VisualiserSkin;
    if (skinThemed)
    {
        const auto pair = engineMode == 1   ? vaOrreryColours (skin)
                          : engineMode == 2 ? hybridIdleColours (skin)
                          : vfoLabel        ? hybridVfoColours (skin)
                                            : hybridWavetableColours (skin);
        applyModeColours (pair.first, pair.second);
        return;
    }
    const juce::Colour amber (0xffe39a28), blue (0xff1ca3f7);
    if (engineMode == 1)
        applyModeColours (juce::Colour (0xff37c9b1), juce::Colour (0xff8f7bff));
    else if (engineMode != 2 && vfoLabel)
        applyModeColours (blue, amber);
    else
        applyModeColours (amber, blue);
}

void PrismOrreryHybrid::Impl::applyModeColours (juce::Colour first, juce::Colour second)
{
    // The owner's feed names the engine on every tick: the same pair changes no pixel.
    const auto changed = first != modeColour1 || second != modeColour2 || mandalizer.getImpl().primaryColour != first
                         || mandalizer.getImpl().secondaryColour != second;
    modeColour1 = first;
    modeColour2 = second;
    mandalizer.getImpl().primaryColour = first;
    mandalizer.getImpl().secondaryColour = second;
    mandala.setColours (first, second);
    vaOrrery.setColours (first, second);
    atlas.setColours (first, second);
    if (changed)
        repaint();
}

void PrismOrreryHybrid::Impl::updateModeLabel()
{
    modeLabel = engineMode == 2 ? juce::String() : engineMode == 1 ? "VA"
                                               : vfoLabel          ? "VFO"
                                                                   : "WT";
    if (modeLabel.isNotEmpty())
    {
        splashSeconds = 0.0f;
        splashActive = true;
        updateAnimationState();
    }
}

void PrismOrreryHybrid::Impl::publishViewState()
{
    std::uint32_t word = (std::uint32_t) (engineMode & 3);
    word |= atlasEnabled ? 1u << 2 : 0u;
    word |= atlasOwnsView() ? 1u << 3 : 0u;
    word |= animating ? 1u << 4 : 0u;
    word |= atlasFrameDelivered ? 1u << 5 : 0u;
    word |= ((std::uint32_t) atlasFramesDelivered & 0xfffu) << 8;
    word |= ((std::uint32_t) hostSkips & 0xfffu) << 20;
    viewState = word;
}

void PrismOrreryHybrid::Impl::applySkinPalette (const SkinPalette& p)
{
    skin = p;
    skinThemed = VisualiserSkin::themesVisualisers (p);
    mandala.applySkinPalette (p);
    if (skinThemed)
    {
        const auto pair = VisualiserSkin::vaOrreryColours (p);
        vaOrrery.setColours (pair.first, pair.second);
    }
    atlas.applySkinPalette (p);
    updateModeColours();
}

//==============================================================================
void PrismOrreryHybrid::Impl::rebuildShapePaths()
{
    const juce::Point<float> c ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);
    outline = regularPolygon (cornerCount, c, (float) juce::jmin (getWidth(), getHeight()) * 0.5f);
    innerShape = outline;
    innerShape.applyTransform (juce::AffineTransform::scale (innerScale, innerScale, c.x, c.y));
    std::vector<juce::Point<float>> corners;
    forEachCorner (innerShape, [&corners] (juce::Point<float> corner)
                   { corners.push_back (corner); });
    innerEdges.clear();
    for (size_t k = 0; k < corners.size(); ++k)
    {
        const auto from = corners[k], to = corners[(k + 1) % corners.size()];
        const auto length = from.getDistanceFrom (to);
        if (length <= 0.0f)
            continue;
        EdgeLine e { { (to.y - from.y) / length, (from.x - to.x) / length } };
        e.offset = e.normal.getDotProduct (from);
        if (e.beyond (c) > 0.0f) // the normal points away from the centre
            e = { -e.normal, -e.offset };
        innerEdges.push_back (e);
    }
    // Whatever moves draws inside the inner hexagon, or clipped to it.
    movingRows = rowBands (innerShape, 0.0f, innerShape.getBounds().getSmallestIntegerContainer().expanded (1).getIntersection (getLocalBounds()), 8);
}

bool PrismOrreryHybrid::Impl::squareInside (juce::Point<float> c, float reach) const
{
    // The shape is convex: a square lies inside it when it lies inside each edge's line.
    return ! innerEdges.empty() && std::all_of (innerEdges.begin(), innerEdges.end(), [c, reach] (const EdgeLine& e)
                                                { return e.beyond (c) + reach * (std::abs (e.normal.x) + std::abs (e.normal.y)) < 0.0f; });
}

bool PrismOrreryHybrid::Impl::circleInside (juce::Point<float> c, float radius) const
{
    return ! innerEdges.empty() && std::all_of (innerEdges.begin(), innerEdges.end(), [c, radius] (const EdgeLine& e)
                                                { return e.beyond (c) + radius < 0.0f; });
}

bool PrismOrreryHybrid::Impl::rectangleOutside (juce::Rectangle<float> r, float margin) const
{
    // The shape is convex: a rectangle misses it when it lies wholly beyond one edge's line.
    const auto c = r.getCentre();
    return std::any_of (innerEdges.begin(), innerEdges.end(), [c, r, margin] (const EdgeLine& e)
                        { return e.beyond (c) - 0.5f * (r.getWidth() * std::abs (e.normal.x) + r.getHeight() * std::abs (e.normal.y)) > margin; });
}

void PrismOrreryHybrid::Impl::findOrbitsInside()
{
    // A glyph circles its home point at depth x 10 px: when the square about that circle, widened by
    // the glyph's reach, lies inside the shape, every place on the circle is well inside.
    const auto b = innerShape.getBounds();
    orbitsInside.assign (particles.size(), false);
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const auto& p = particles[i];
        orbitsInside[i] = squareInside ({ b.getX() + b.getWidth() * p.x, b.getY() + b.getHeight() * p.y }, p.depth * 10.0f + kGlyphReach);
    }
}

void PrismOrreryHybrid::Impl::resized()
{
    rebuildShapePaths();
    findOrbitsInside();
    const auto inner = innerShape.getBounds();
    const auto box = shrunk (inner, childInset);
    const auto views = shrunk (box, box.getWidth() * childInsetFraction);
    auto atlasBox = shrunk (inner, juce::jmax (0.0f, childInset * 0.08f));
    atlasBox = shrunk (atlasBox, atlasBox.getWidth() * childInsetFraction * 0.08f);
    mandala.setBounds (snapped (views));
    vaOrrery.setBounds (snapped (views));
    atlas.setBounds (snapped (atlasBox));
    if (hostedView != nullptr)
        hostedView->setBounds (snapped (inner));
    mandalizer.setBounds (snapped (box));
}

void PrismOrreryHybrid::Impl::mouseUp (const juce::MouseEvent& e)
{
    if (atlasEnabled && engineMode != 1 && e.mods.isAltDown() && interactionCallback
        && atlas.getBounds().contains (e.getPosition()))
        interactionCallback();
}

//==============================================================================
PrismOrreryHybrid::Impl::ShadowMask PrismOrreryHybrid::Impl::renderShadow (const juce::Path& path, int radius, juce::Point<int> offset)
{
    // The coverage DropShadow blurs, drawn once per size; painting it with the shadow's colour is what
    // DropShadow::drawForPath does, so the cached shadow looks the same as one blurred per paint.
    ShadowMask s;
    const auto area = (path.getBounds().getSmallestIntegerContainer() + offset).expanded (radius + 1);
    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return s;
    s.origin = area.getPosition();
    s.mask = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (s.mask);
    g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
    juce::DropShadow (juce::Colours::white, radius, offset).drawForPath (g, path);
    ++shadowRenders;
    return s;
}

float PrismOrreryHybrid::Impl::splashEnvelope (float s) noexcept
{
    const auto e = s < 0.1f ? s / 0.1f : s < 0.24f ? 1.0f
                                                   : 1.0f - (s - 0.1f - 0.14f) / 0.45f;
    return juce::jlimit (0.0f, 1.0f, e);
}

void PrismOrreryHybrid::Impl::paint (juce::Graphics& g)
{
    ++paints;
    if (shadowsFor != getLocalBounds())
    {
        shadowsFor = getLocalBounds();
        outerShadow = renderShadow (outline, 8, { 0, 4 });
        innerShadow = renderShadow (innerShape, 4, { 0, 2 });
    }

    const auto top = skinThemed ? VisualiserSkin::prismFrameTop (skin) : juce::Colour::fromHSV (0.62f, 0.08f, 0.08f, 1.0f);
    const auto bottom = skinThemed ? VisualiserSkin::prismFrameBottom (skin) : juce::Colour::fromHSV (0.62f, 0.06f, 0.14f, 1.0f);
    const auto face = skinThemed ? VisualiserSkin::prismInnerFill (skin) : juce::Colour (0xff111213);
    // Refilled in place: a paint allocates no key.
    auto& key = paintedLook;
    key.clear();
    key.add (top).add (bottom).add (face);
    const auto particlesShown = ! atlasEnabled && hostedView == nullptr && engineMode != 2;
    const auto bounds = innerShape.getBounds();
    const auto frameKept = frameKeySeen && key == frameKey && frameImage.getBounds() == getLocalBounds();
    if (laysBackdrop && frameKept && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        layBackdrop (g, particlesShown, bounds);
    }
    else
    {
        // Outside the frame only its shadow draws and inside the face is opaque, so the still frame laid
        // from an image differs from a direct paint only by rounding along the frame's edge.
        layFrame (g, key, top, bottom, face);
        if (particlesShown)
            layParticleLayer (g, bounds);
    }

    if (particlesShown)
    {
        juce::Graphics::ScopedSaveState save (g);
        placeCoreMarker (bounds);
        // Without the splash only the marker draws here: the hexagon's clip is made over its few pixels
        // alone rather than over the whole repaint.
        if (! splashActive)
            g.reduceClipRegion (marker.getBounds().getSmallestIntegerContainer().expanded (1));
        g.reduceClipRegion (innerShape);
        g.setColour (VisualColours::at (modeColour1, juce::jlimit (0.1f, 0.26f, displayLevel * 0.06f + 0.16f)));
        g.fillPath (marker);
        paintSplash (g, bounds);
    }
}

juce::Rectangle<int> PrismOrreryHybrid::Impl::refreshParticleLayer (float scale, juce::Rectangle<float> bounds)
{
    // The particles drift a few pixels a second and twinkle a few levels a second: drawn into a
    // layer with the core ring's circles over them, they are drawn again once the clock has moved
    // far enough for any of them to have moved an eighth of a pixel or a level of brightness.
    const auto area = (bounds * scale).getSmallestIntegerContainer().expanded (2);
    ParticleLayerKey key;
    key.area = area;
    key.scale = scale;
    key.colour = modeColour1.getARGB();
    key.vfo = vfoLabel;
    if (! (key == particleLayerKey) || std::abs (frameSeconds - particleLayerSeconds) >= kParticleLayerSeconds)
    {
        particleLayerKey = key;
        particleLayerSeconds = frameSeconds;
        // Hybrids of the same size and colours on one clock draw the same field at the same moment:
        // the later one lays the layer the first drew.
        const auto* lender = sharesParticleLayer ? peers.find ([this, &key] (const Impl& peer)
                                                               { return peer.sharesParticleLayer && peer.particleLayer.isValid() && peer.particleLayerKey == key
                                                                        && peer.particleLayerSeconds == frameSeconds; })
                                                 : nullptr;
        if (lender != nullptr)
        {
            particleLayer = lender->particleLayer;
            ++particleLayerBorrows;
            return area;
        }
        ++particleLayerRenders;
        particleLayer = unlentParticleLayer (juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()));
        // Clipped to the inner shape here, the layer is laid without a clip of its own: the shape's
        // edge is smoothed once, as when the particles are drawn straight into the picture.
        const auto toLayer = juce::AffineTransform::scale (scale).translated ((float) -area.getX(), (float) -area.getY());
        juce::Graphics layer (particleLayer);
        layer.addTransform (toLayer);
        paintParticles (layer, scale >= 1.0f, bounds);
        // The circles reach a pixel past the outer one's radius at most (its half width): lying a pixel
        // or more inside the shape, where its clip covers every pixel whole, they are drawn without it.
        const auto ringReach = kOuterRingRadius * juce::jmin (bounds.getWidth(), bounds.getHeight()) + 1.0f;
        if (! (scale >= 1.0f && circleInside (bounds.getCentre(), ringReach + 1.0f)))
            layer.reduceClipRegion (innerShape);
        paintCoreCircles (layer, bounds);
    }
    return area;
}

bool PrismOrreryHybrid::Impl::lentToPeer (const juce::Image& image) const
{
    // Particle layers and backdrop images never share pixels, so one look covers both kinds.
    return image.isValid() && peers.find ([&image] (const Impl& peer)
                                          { return peer.particleLayer == image || peer.backdrop.image == image; })
                                  != nullptr;
}

juce::Image& PrismOrreryHybrid::Impl::unlentParticleLayer (int width, int height)
{
    auto& layer = lentToPeer (ownParticleLayers[0]) ? ownParticleLayers[1] : ownParticleLayers[0];
    if (lentToPeer (layer) || layer.getWidth() != width || layer.getHeight() != height)
        layer = juce::Image (juce::Image::ARGB, width, height, true);
    else
        layer.clear (layer.getBounds());
    return layer;
}

void PrismOrreryHybrid::Impl::layParticleLayer (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto area = refreshParticleLayer (scale, bounds);
    // The layer holds its own opacity.
    g.setOpacity (1.0f);
    if (scale == 1.0f)
        g.drawImageAt (particleLayer, area.getX(), area.getY());
    else
        g.drawImageTransformed (particleLayer, juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()).scaled (1.0f / scale));
}

void PrismOrreryHybrid::Impl::layFrame (juce::Graphics& g, const CachedLayer::Key& key, juce::Colour top, juce::Colour bottom, juce::Colour face)
{
    frameBlitted = false;
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        frameLayer.paint (
            g, getLocalBounds(), key, [this, top, bottom, face] (juce::Graphics& f)
            { paintFrame (f, top, bottom, face); },
            {}, 0);
        return;
    }
    if (! frameKeySeen || key != frameKey || frameImage.getBounds() != getLocalBounds())
    {
        const auto repeat = frameKeySeen && key == frameKey;
        frameKey = key;
        frameKeySeen = true;
        frameImage = {};
        if (! repeat)
            return paintFrame (g, top, bottom, face);
        frameImage = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
        juce::Graphics f (frameImage);
        paintFrame (f, top, bottom, face);
        ++frameImageRenders;
    }
    // The image holds its own opacity: it is laid at full opacity whatever the caller's colour.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (frameImage, 0, 0);
    frameBlitted = true;
}

bool PrismOrreryHybrid::Impl::showsSameBackdrop (const Impl& peer, const BackdropKey& key) const
{
    return peer.backdrop.image.isValid() && peer.backdropKey.showsAsMuchAs (key) && peer.backdropKey.frameRender == peer.frameImageRenders
           && peer.frameKey == frameKey && peer.frameImage.getBounds() == frameImage.getBounds();
}

PrismOrreryHybrid::Impl::Backdrop& PrismOrreryHybrid::Impl::unlentBackdrop()
{
    // A peer lays the pieces of a backdrop's images: the backdrop's image tells whose they are.
    auto& own = lentToPeer (ownBackdrops[0].image) ? ownBackdrops[1] : ownBackdrops[0];
    if (lentToPeer (own.image))
        own = {};
    return own;
}

void PrismOrreryHybrid::Impl::layBackdrop (juce::Graphics& g, bool particlesShown, juce::Rectangle<float> bounds)
{
    const auto area = particlesShown ? refreshParticleLayer (1.0f, bounds) : bounds.getSmallestIntegerContainer().expanded (2);
    BackdropKey key;
    key.area = area;
    key.frameRender = frameImageRenders;
    key.particles = particlesShown;
    key.particleKey = particleLayerKey;
    key.particleSeconds = particleLayerSeconds;
    if (! (key == backdropKey))
    {
        backdropKey = key;
        // Hybrids that show the same frame and particles lay one backdrop: the later one takes the
        // one its peer composed.
        const auto* lender = sharesParticleLayer ? peers.find ([this, &key] (const Impl& peer)
                                                               { return peer.sharesParticleLayer && showsSameBackdrop (peer, key); })
                                                 : nullptr;
        if (lender != nullptr)
        {
            backdrop = lender->backdrop;
            ++backdropBorrows;
        }
        else
        {
            composeBackdrop (unlentBackdrop(), particlesShown, area);
        }
    }
    // The images hold their own opacity.
    g.setOpacity (1.0f);
    if (! area.contains (g.getClipBounds()))
    {
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (area);
        g.drawImageAt (frameImage, 0, 0);
    }
    const auto clipBounds = g.getClipBounds();
    for (const auto& piece : backdrop.pieces)
        if (clipReaches (g, clipBounds, piece.area))
            g.drawImageAt (piece.pixels, piece.area.getX(), piece.area.getY());
    frameBlitted = true;
}

void PrismOrreryHybrid::Impl::composeBackdrop (Backdrop& into, bool particlesShown, juce::Rectangle<int> area)
{
    if (into.bandsFor != area || into.bandsFrameRender != frameImageRenders || ! into.frame.isValid())
    {
        into.bandsFor = area;
        into.bandsFrameRender = frameImageRenders;
        // The middle band and the two beside it hold most of the frame's opaque pixels.
        into.bands = opaqueBands (frameImage, area, 3);
        auto drawn = drawnArea (frameImage, area);
        for (const auto& band : into.bands)
            drawn.subtract (band);
        into.rest = layPieces (drawn);
        // The frame's pixels over the area as RGB: right over the bands, where the frame is opaque.
        into.frame = juce::Image (juce::Image::RGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);
        juce::Graphics f (into.frame);
        f.drawImageAt (frameImage, -area.getX(), -area.getY());
    }
    const auto size = into.frame.getBounds();
    if (into.image.getBounds() != size)
        into.image = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), false);
    if (into.opaque.getBounds() != size)
        into.opaque = juce::Image (juce::Image::RGB, size.getWidth(), size.getHeight(), false);
    // Each piece starts from the frame's own pixels, copied as they are: what laying the frame into a
    // clear image gives. What lies between the pieces is never laid, and not copied.
    into.pieces.clear();
    for (const auto& band : into.bands)
    {
        const auto local = band - area.getPosition();
        copyPixels (into.frame, local, into.opaque, local.getPosition());
        into.pieces.push_back ({ band, into.opaque.getClippedImage (local) });
    }
    for (const auto& piece : into.rest)
    {
        const auto local = piece - area.getPosition();
        copyPixels (frameImage, piece, into.image, local.getPosition());
        into.pieces.push_back ({ piece, into.image.getClippedImage (local) });
    }
    if (particlesShown)
    {
        // The particles are blended over the frame's pixels where each piece is laid from, and
        // nowhere else: their layer is mostly clear, and every pixel of it blended costs alike.
        juce::Graphics b (into.image), c (into.opaque);
        for (size_t i = 0; i < into.pieces.size(); ++i)
        {
            const auto local = into.pieces[i].area - area.getPosition();
            (i < into.bands.size() ? c : b).drawImageAt (particleLayer.getClippedImage (local), local.getX(), local.getY());
        }
    }
    backdrop = into;
    ++backdropRenders;
}

void PrismOrreryHybrid::Impl::paintFrame (juce::Graphics& g, juce::Colour top, juce::Colour bottom, juce::Colour face) const
{
    if (outerShadow.mask.isValid())
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 178));
        g.drawImageAt (outerShadow.mask, outerShadow.origin.x, outerShadow.origin.y, true);
    }
    const auto ob = outline.getBounds();
    g.setGradientFill (juce::ColourGradient (top, ob.getX(), ob.getY(), bottom, ob.getRight(), ob.getBottom(), false));
    g.fillPath (outline);
    g.setColour (face);
    g.fillPath (innerShape);
    if (innerShadow.mask.isValid())
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
        g.drawImageAt (innerShadow.mask, innerShadow.origin.x, innerShadow.origin.y, true);
    }
}

void PrismOrreryHybrid::Impl::paintParticles (juce::Graphics& g, bool unclippedInside, juce::Rectangle<float> b)
{
    // Every glyph lies within 3 px of its place: a square kGlyphReach about it inside the convex shape
    // holds its pixels and their neighbours.
    const auto wellInside = [this] (juce::Point<float> at)
    { return squareInside (at, kGlyphReach); };
    const auto t = (float) frameSeconds;
    const auto spin = t * 0.3f;
    const auto base = modeColour1.interpolatedWith (juce::Colours::white, 0.78f);
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const auto& p = particles[i];
        const auto a = p.depth * spin;
        const auto r = p.depth * 10.0f;
        const juce::Point<float> at (b.getX() + b.getWidth() * p.x + std::cos (a) * r, b.getY() + b.getHeight() * p.y + std::sin (a) * r);
        const auto twinkle = std::sin ((p.depth * 0.7f + 1.5f) * t + p.depth * 11.0f);
        const auto opacity = (twinkle * 0.25f + 0.75f) * p.alpha * 0.5f;
        // JUCE makes a glyph's coverage over the whole clip's rows: clipped to the glyph's own few
        // pixels first, it is made over those alone and lands on them as it did.
        const auto glyphArea = (glyphOutlines[i].getBounds() + at).getSmallestIntegerContainer().expanded (1);
        // Where those pixels all lie a pixel or more beyond the shape's edge, the shape's clip would
        // take the whole glyph away: it is not drawn.
        if (unclippedInside && ! orbitsInside[i] && rectangleOutside (glyphArea.toFloat(), 1.0f))
            continue;
        const juce::Graphics::ScopedSaveState glyphState (g);
        g.reduceClipRegion (glyphArea);
        // A glyph well inside the shape lies where the shape's clip covers every pixel whole, and
        // that clip leaves its pixels as they are: it is drawn without it.
        if (! (unclippedInside && (orbitsInside[i] || wellInside (at))))
            g.reduceClipRegion (innerShape);
        g.setColour (VisualColours::at (base, opacity));
        g.fillPath (glyphOutlines[i], juce::AffineTransform::translation (at));
    }
}

void PrismOrreryHybrid::Impl::paintCoreCircles (juce::Graphics& g, juce::Rectangle<float> b) const
{
    const auto c = b.getCentre();
    const auto m = juce::jmin (b.getWidth(), b.getHeight());
    const auto r1 = kInnerRingRadius * m, r2 = kOuterRingRadius * m;
    if (vfoLabel)
    {
        g.setColour (modeColour1.withAlpha ((juce::uint8) 56));
        g.drawEllipse (c.x - r2, c.y - r2, 2.0f * r2, 2.0f * r2, 2.0f);
    }
    g.setColour (modeColour1.withAlpha ((juce::uint8) (vfoLabel ? 36 : 56)));
    g.drawEllipse (c.x - r1, c.y - r1, 2.0f * r1, 2.0f * r1, 1.0f);
}

void PrismOrreryHybrid::Impl::placeCoreMarker (juce::Rectangle<float> b)
{
    const auto c = b.getCentre();
    const auto m = juce::jmin (b.getWidth(), b.getHeight());
    const auto r2 = kOuterRingRadius * m;
    const auto angle = ringAngle * twoPi;
    const juce::Point<float> mc (c.x + std::cos (angle) * r2, c.y + std::sin (angle) * r2);
    marker.clear();
    for (int k = 0; k < 3; ++k)
    {
        const auto a = angle + (float) k * twoPi / 3.0f;
        const juce::Point<float> v (mc.x + std::cos (a) * 5.0f, mc.y + std::sin (a) * 5.0f);
        if (k == 0)
            marker.startNewSubPath (v);
        else
            marker.lineTo (v);
    }
    marker.closeSubPath();
}

void PrismOrreryHybrid::Impl::paintSplash (juce::Graphics& g, juce::Rectangle<float> b)
{
    if (! splashActive || modeLabel.isEmpty())
        return;
    const auto e = splashEnvelope (splashSeconds);
    const auto q = juce::jlimit (0.0f, 1.0f, splashSeconds / 0.69f);
    auto plate = innerShape;
    const auto pc = innerShape.getBounds().getCentre();
    plate.applyTransform (juce::AffineTransform::scale (0.88f, 0.88f, pc.x, pc.y));
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (plate);
        g.setColour (VisualColours::at (modeColour2, e * 0.06f));
        g.fillPath (plate);
        const auto yb = b.getY() + b.getHeight() - b.getHeight() * q;
        const auto x = b.getX() + b.getWidth() * 0.5f;
        juce::ColourGradient band (modeColour2.withAlpha ((juce::uint8) 0), x, yb - 0.18f * b.getHeight(), modeColour2.withAlpha ((juce::uint8) 0), x,
                                   yb + 0.18f * b.getHeight(), false);
        band.addColour (0.5, VisualColours::at (modeColour2, e * 0.22f));
        g.setGradientFill (band);
        g.fillRect (b);
    }
    g.setColour (VisualColours::at (modeColour2, e * 0.22f));
    g.strokePath (plate, juce::PathStrokeType (1.35f));
    g.setColour (VisualColours::at (juce::Colours::white, e * 0.85f));
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawFittedText (modeLabel, snapped (b), juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
