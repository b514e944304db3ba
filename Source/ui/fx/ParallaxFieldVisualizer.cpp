#include "ui/fx/ParallaxFieldVisualizer.h"

#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/ParallaxFieldChrome.h"
#include "ui/fx/ParallaxFieldDrawing.h"
#include "ui/fx/ParallaxFieldLayers.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
struct SlotRule
{
    float lo, hi, rate;
};

// Range and easing factor per tick of each slot; anchor and precedence ease more slowly.
constexpr SlotRule kSlotRules[kNumFieldSlots] = {
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { -1.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.1275f },
    { 0.0f, 1.0f, 0.119f },
    { -1.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
    { 0.0f, 1.0f, 0.17f },
};

/** Below this distance a value takes its target, so that easing ends and repaints stop. */
constexpr float kSettled = 1.0e-4f;

/** Eases value towards goal; true when it moved. */
bool ease (float& value, float goal, float rate) noexcept
{
    if (value == goal)
        return false;
    const float next = std::abs (goal - value) < kSettled ? goal : value + (goal - value) * rate;
    const bool moved = next != value;
    value = next;
    return moved;
}
} // namespace

ParallaxFieldVisualizer::ParallaxFieldVisualizer (OMBRIX::UI::ActivityClock& activity) : phaseTicks (activity, kTimerMs)
{
    setInterceptsMouseClicks (false, false);
    frames = activity.subscribe (*this, kTimerMs, [this]
                                 { tick(); });
}

ParallaxFieldVisualizer::~ParallaxFieldVisualizer() = default;

std::array<float, kNumFieldSlots> ParallaxFieldVisualizer::slotsOf (const ParallaxTelemetryFrame& f) noexcept
{
    return { f.width, f.depth, f.bloom, f.centerLock, f.correlation, f.midRatio, f.sideRatio, f.anchor, f.precedence, f.skew, f.air, f.mix };
}

void ParallaxFieldVisualizer::setExpanded (bool shouldBeExpanded)
{
    if (expanded == shouldBeExpanded)
        return;
    expanded = shouldBeExpanded;
    repaint();
}

void ParallaxFieldVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void ParallaxFieldVisualizer::pushAudioBlock (const VisualizerAudioFrame& newBlock)
{
    ++blocksReceived;
    const int channels = juce::jlimit (0, VisualizerAudioFrame::kMaxChannels, newBlock.numChannels);
    // A block like the one shown (a silent module sends the same zeros each time) changes no pixel.
    if (hasBlock && channels == block.numChannels && newBlock.samples == block.samples)
        return;
    const bool hadBlock = hasBlock;
    block = newBlock;
    block.numChannels = channels;
    hasBlock = true;
    energy = measureFieldEnergy (block);
    if (! hadBlock)
        return repaint();
    // The trace stays in the field, but the centroid's marker may leave it: the rows of the marker
    // shown and of the new one.
    const auto look = makeLook();
    const auto f = fieldRectangleOf (areas().body, expanded);
    auto rows = levelLayerRows (areas().body, expanded);
    for (const auto marker : { paintedCentroid, centroidRows (f, look, traceOf (f, look).summary) })
        if (! marker.isEmpty())
            rows = rows.getUnionWith (marker);
    repaint (rowsArea (rows));
}

void ParallaxFieldVisualizer::pushTelemetry (const ParallaxTelemetryFrame& frame)
{
    ++framesReceived;
    const auto slots = slotsOf (frame);
    if (slots == target)
        return; // the ticks ease towards the same values
    bool knobsMoved = false;
    for (size_t i = 0; i < slots.size(); ++i)
        knobsMoved = knobsMoved || (slots[i] != target[i] && ! followsTheSound ((ParallaxSlot) i));
    target = slots;
    // Under a chord every frame brings new shares, which the field's rows alone show.
    if (knobsMoved)
        repaint();
    else
        repaint (levelArea());
}

juce::String ParallaxFieldVisualizer::fieldModeName() const
{
    return Vavavovuz::fieldModeName (smoothed);
}

void ParallaxFieldVisualizer::tick()
{
    phase = std::fmod (phase + 0.0065f * phaseTicks.next(), 1.0f);
    pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * phase);

    bool knobsMoved = false, soundMoved = false;
    for (size_t i = 0; i < (size_t) kNumFieldSlots; ++i)
    {
        const auto& rule = kSlotRules[i];
        // A non-finite value from the module is held at the range's low end rather than spreading NaN.
        const float goal = std::isfinite (target[i]) ? juce::jlimit (rule.lo, rule.hi, target[i]) : rule.lo;
        const bool moved = ease (smoothed[i], goal, rule.rate);
        if (followsTheSound ((ParallaxSlot) i))
            soundMoved = moved || soundMoved;
        else
            knobsMoved = moved || knobsMoved;
    }
    soundMoved = ease (smoothedEnergy, energy, 0.14f) || soundMoved;

    // Whether the window is minimised is a round trip to the display server, which isShowing makes at every call.
    if (! OMBRIX::UI::isShowingThisFrame (*this))
        return;
    // While the sound plays and the knobs hold, only the level, the pulse and the shares move: the
    // rows the layers that follow them reach are all that change.
    if (knobsMoved)
        repaint();
    else if (soundMoved)
        repaint (levelArea());
}

ParallaxFieldLook ParallaxFieldVisualizer::makeLook() const
{
    ParallaxFieldLook look;
    look.colours = ParallaxFieldColours (OMBRIX::UI::skinPaletteFor (this));
    look.dim = bypassed ? kBypassDim : 1.0f;
    look.expanded = expanded;
    look.values = smoothed;
    look.level = smoothedEnergy;
    look.pulse = pulse;
    look.block = hasBlock ? &block : nullptr;
    return look;
}

void ParallaxFieldVisualizer::paint (juce::Graphics& g)
{
    const float W = (float) getWidth() - 1.0f, H = (float) getHeight() - 1.0f;
    if (W <= 0.0f || H <= 0.0f)
        return;
    const auto look = makeLook();
    const auto& c = look.colours;
    const juce::Rectangle<float> frame (0.5f, 0.5f, W, H);
    const auto parts = areas();
    const auto header = parts.header, body = parts.body;

    // The shadow's blur, the chassis and the ground of the field's screen change only with the size,
    // the layout, the skin and the bypass: they are kept as images. Over them the screen's finish, the
    // header and the field's lower layers change only with the smoothed values and the level, so while
    // those hold the whole of it is laid from one opaque image and a frame draws only the layers that
    // move with the pulse and the block. While the sound plays the level and the shares move, but the
    // knobs' values mostly hold: the finish, the header and the backdrop, which read neither the level
    // nor the side share, are laid from an opaque image of their own, and the rest is drawn over it.
    // The header never overlaps the screen, so the order of the drawing holds.
    OMBRIX::UI::CachedLayer::Key shadowKey;
    shadowKey.add (expanded).add (chassisShadowColour (c));
    OMBRIX::UI::CachedLayer::Key backgroundKey;
    backgroundKey.add (expanded).add (c.light).add (look.dim);
    for (const auto colour : { c.chassisTopLeft, c.chassisBottomRight, c.rim, c.primary, c.screenTop, c.screenBottom, c.hairline })
        backgroundKey.add (colour);
    const auto rim = chassisEdges();
    const auto paintPlate = [&] (juce::Graphics& target)
    {
        paintChassis (target, frame, look);
        paintFieldScreenGround (target, body, look);
    };
    const auto paintFrame = [&] (juce::Graphics& target)
    {
        shadowLayer.paint (target, getLocalBounds(), shadowKey, [&] (juce::Graphics& t)
                           { paintChassisShadow (t, frame, look); });
        backgroundLayer.paint (target, getLocalBounds(), backgroundKey, paintPlate, rim);
    };
    const auto paintBack = [&] (juce::Graphics& target)
    {
        paintFieldScreenFinish (target, body, look);
        if (expanded)
            paintHeader (target, header, look);
        else
            paintCompactHeader (target, header, look);
        paintFieldBackLayer (target, body, look);
    };
    const auto paintOverlay = [&] (juce::Graphics& target)
    {
        paintBack (target);
        paintFieldMiddleLayers (target, body, look);
    };
    auto backKey = backgroundKey;
    backKey.add (chassisShadowColour (c));
    for (const auto colour : { c.secondary, c.blend, c.text, c.shade, c.wellCentre, c.well, c.valueText, c.skinAccent, c.surfaceRaised, c.surfacePanel,
                               c.textSecondary, c.inset })
        backKey.add (colour);
    // What the finish, the header and the backdrop read of the values: the mid share only through
    // the colour of one haze, the correlation only in the expanded header.
    for (const auto slot : { fieldWidth, fieldDepth, fieldBloom, fieldCenterLock, fieldAir, fieldMix })
        backKey.add (look.value (slot));
    backKey.add (backdropMidHazeColour (look));
    if (expanded)
        backKey.add (look.value (fieldCorrelation));
    auto stillKey = backKey;
    stillKey.add (look.level);
    for (const auto v : look.values)
        stillKey.add (v);
    const bool valuesHeld = stillKey == lastStillKey;
    lastStillKey = stillKey;
    if (valuesHeld)
    {
        stillLayer.paint (g, getLocalBounds(), rim, stillKey, paintFrame, paintPlate, paintOverlay);
    }
    else
    {
        backLayer.paint (g, getLocalBounds(), rim, backKey, paintFrame, paintPlate, paintBack);
        paintFieldMiddleLayers (g, body, look);
    }

    paintedCentroid = centroidRows (fieldRectangleOf (body, expanded), look, paintFieldUpperLayers (g, body, look, &fieldStrokes));
    if (expanded)
        paintReadouts (g, parts.footer, look);
    if (bypassed)
        paintBypassOverlay (g, frame, look);
}

ParallaxFieldVisualizer::Areas ParallaxFieldVisualizer::areas() const
{
    const float W = (float) getWidth() - 1.0f, H = (float) getHeight() - 1.0f;
    const auto pick = [this] (float wide, float compact)
    { return expanded ? wide : compact; };
    const float p = pick (11.0f, 8.0f);
    const float x0 = p + 0.5f, y0 = p + 0.5f, w = juce::jmax (0.0f, W - 2.0f * p), h = juce::jmax (0.0f, H - 2.0f * p);
    const float hh = juce::jmin (h, pick (20.0f, 10.0f));
    const float gap = juce::jmin (h - hh, pick (5.0f, 2.0f));
    const float rest = h - hh - gap;
    const float fh = juce::jmin (rest, pick (32.0f, 14.0f)), bh = rest - fh;
    return { { x0, y0, w, hh }, { x0, y0 + hh + gap, w, bh }, { x0, y0 + hh + gap + bh, w, fh } };
}

bool ParallaxFieldVisualizer::followsTheSound (ParallaxSlot slot) const noexcept
{
    // The shares are drawn only in the field; the correlation only in the expanded header and footer.
    return slot == fieldMidShare || slot == fieldSideShare || (slot == fieldCorrelation && ! expanded);
}

juce::Rectangle<int> ParallaxFieldVisualizer::levelArea() const
{
    return rowsArea (levelLayerRows (areas().body, expanded));
}

juce::Rectangle<int> ParallaxFieldVisualizer::rowsArea (juce::Range<float> rows) const
{
    // A block of enormous samples may throw the centroid anywhere, or to no number at all.
    if (! (std::isfinite (rows.getStart()) && std::isfinite (rows.getEnd())))
        return getLocalBounds();
    const float height = (float) getHeight();
    const int top = (int) std::floor (juce::jlimit (0.0f, height, rows.getStart())) - 1;
    const int bottom = (int) std::ceil (juce::jlimit (0.0f, height, rows.getEnd())) + 1;
    return getLocalBounds().getIntersection ({ 0, top, getWidth(), bottom - top });
}

juce::RectangleList<int> ParallaxFieldVisualizer::chassisEdges() const
{
    // The chassis covers its edge pixels in part and leaves its cut corners clear: those are painted
    // directly, the rest comes from the image.
    const int width = getWidth(), height = getHeight(), corner = (expanded ? 11 : 8) + 2;
    juce::RectangleList<int> edges;
    edges.add ({ 0, 0, width, 1 });
    edges.add ({ 0, height - 1, width, 1 });
    edges.add ({ 0, 0, 1, height });
    edges.add ({ width - 1, 0, 1, height });
    for (const auto& at : { juce::Point { 0, 0 }, juce::Point { width - corner, 0 }, juce::Point { 0, height - corner }, juce::Point { width - corner, height - corner } })
        edges.add ({ at.x, at.y, corner, corner });
    return edges;
}
} // namespace Vavavovuz
