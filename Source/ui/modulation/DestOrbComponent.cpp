#include "ui/modulation/DestOrbComponent.h"

#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/modulation/ModulationDragDescription.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
const juce::Colour black { 0xff000000 };
const juce::Colour white { 0xffffffff };

/** Glyph ids by the words of a destination's name; the first row that matches wins. */
struct GlyphWords
{
    std::initializer_list<const char*> words;
    int glyph;
};

const GlyphWords glyphRows[] {
    { { "osc", "pitch", "freq" }, 0 },
    { { "cut", "res", "filter" }, 2 },
    { { "attack", "decay", "release", "time" }, 3 },
    { { "feedback", "fb", "repeat" }, 4 },
    { { "level", "gain", "amp", "mix", "sustain" }, 5 },
    { { "macro" }, 6 },
    { { "lfo", "mod" }, 7 },
};

constexpr int kFallbackGlyph = 23;

juce::Rectangle<float> insetOnWidth (juce::Rectangle<float> r, float fraction)
{
    const auto d = fraction * r.getWidth();
    return { r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f), juce::jmax (r.getHeight() - 2.0f * d, 0.0f) };
}

juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float d)
{
    return { r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f), juce::jmax (r.getHeight() - 2.0f * d, 0.0f) };
}

// The slow breathing of the body and its highlight, -0.5..0.5.
float bodyBreath (double seconds)
{
    return 0.5f * (float) std::sin (0.75 * seconds);
}

// The faster pulse of the glyph's core, 0..1.
float corePulse (double seconds)
{
    return 0.5f * (float) std::sin (1.4 * seconds) + 0.5f;
}

float bodyLevel (int routeCount, bool connected, float breath)
{
    const auto base = routeCount >= 1 ? (connected ? 0.98f : 0.78f) : 0.24f;
    const auto amp = routeCount >= 1 ? 0.16f : 0.05f;
    return juce::jlimit (0.14f, 1.0f, base + amp * breath);
}

float highlightAlpha (float breath, bool hot)
{
    return juce::jlimit (0.05f, 0.38f, 0.18f + 0.1f * breath + (hot ? 0.07f : 0.0f));
}

float coreAlpha (int routeCount, float pulse)
{
    return routeCount >= 1 ? 0.26f + 0.1f * pulse : 0.14f + 0.06f * pulse;
}

int toByte (float alpha)
{
    return juce::roundToInt (juce::jlimit (0.0f, 1.0f, alpha) * 255.0f);
}
} // namespace

DestOrbComponent::DestOrbComponent (ModulationRoutes& modulationRoutes, int destination, const juce::String& code,
                                    const juce::String& name, juce::Colour groupColour)
    : routes (modulationRoutes), destinationId (destination), shortCode (code), fullName (name), colour (groupColour)
{
    // The group repaints its motif beneath the orbs on every tick; an orb whose look has not
    // changed is then drawn from its cached image instead of being painted again.
    setBufferedToImage (true);
}

int DestOrbComponent::classifyGlyph() const
{
    const auto text = (shortCode + " " + fullName).toLowerCase();
    for (const auto& row : glyphRows)
        for (const auto* word : row.words)
            if (text.contains (word))
                return row.glyph;

    return kFallbackGlyph;
}

juce::var DestOrbComponent::makeDragDescription() const
{
    auto* description = new juce::DynamicObject();
    description->setProperty ("kind", "destination");
    description->setProperty ("destId", destinationId);
    return juce::var (description);
}

bool DestOrbComponent::isHot() const
{
    return isUnderMouse() || dragOver;
}

void DestOrbComponent::updateState()
{
    if (state == State::Dragging && dragStarted)
        return;

    state = routeCount >= 1 ? State::Connected : (isHot() ? State::Hot : State::Idle);
}

DestOrbComponent::Look DestOrbComponent::describeLook()
{
    updateState();

    Look look;
    look.state = state;
    look.ringAlpha = state == State::Idle ? 0.35f : (routeCount >= 1 ? 0.98f : 0.82f);
    look.ringThickness = isHot() || state == State::Dragging ? 2.1f : 1.3f;
    look.petals = routeCount >= 1 ? 6 : 0;
    return look;
}

std::array<int, 6> DestOrbComponent::animatedBytes (const Look& look, double seconds) const
{
    // The petals turn continuously: an orb that shows them changes on every tick.
    if (look.petals > 0)
        return { -1, -1, -1, -1, -1, juce::roundToInt (seconds * 1000.0) };

    const auto breath = bodyBreath (seconds);
    const auto level = bodyLevel (routeCount, look.state == State::Connected, breath);
    return { (int) look.state, toByte (level), toByte (0.85f * level), toByte (highlightAlpha (breath, isHot())),
             showLabel ? 0 : toByte (coreAlpha (routeCount, corePulse (seconds))), showLabel ? 1 : 0 };
}

void DestOrbComponent::repaintIfLookChanged()
{
    const auto seconds = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    if (animatedBytes (describeLook(), seconds) != paintedBytes)
        repaint();
}

//==============================================================================
void DestOrbComponent::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void DestOrbComponent::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void DestOrbComponent::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

void DestOrbComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted || e.getDistanceFromDragStart() <= kDragThreshold)
        return;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        container->startDragging (makeDragDescription(), this);
        dragStarted = true;
        state = State::Dragging;
        repaint();
    }
}

void DestOrbComponent::mouseUp (const juce::MouseEvent&)
{
    dragStarted = false;
    state = routeCount >= 1 ? State::Connected : (isHot() ? State::Hot : State::Idle);
    repaint();
}

bool DestOrbComponent::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.isInt();
}

void DestOrbComponent::itemDragEnter (const SourceDetails&)
{
    dragOver = true;
    repaint();
}

void DestOrbComponent::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void DestOrbComponent::itemDropped (const SourceDetails& details)
{
    dragOver = false;
    repaint();

    // The description comes from whatever started the drag: only a real source makes a route.
    // A full matrix places nothing; the page's route count shows what was placed.
    if (const auto source = draggedModulationSource (details.description))
        routes.setModulationRoute (*source, destinationId, -1, {}, {});
}

//==============================================================================
void DestOrbComponent::paint (juce::Graphics& g)
{
    const auto r = shrunk (getLocalBounds().toFloat(), 3.0f);
    const auto look = describeLook();
    const auto seconds = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    paintedBytes = animatedBytes (look, seconds);

    paintBody (g, r, look, seconds);
    if (showLabel)
        paintLabel (g, r);
    else
        paintGlyph (g, r, seconds);
}

void DestOrbComponent::paintBody (juce::Graphics& g, juce::Rectangle<float> r, const Look& look, double seconds)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto b = bodyBreath (seconds);
    const auto shade = colour.interpolatedWith (black, 0.35f);
    const auto n = routeCount;
    const auto connected = look.state == State::Connected;

    g.setColour (black.withAlpha ((juce::uint8) 235));
    g.fillEllipse (x - 2.5f, y - 2.5f, w + 5.0f, h + 5.0f);
    g.setColour (black.withAlpha ((juce::uint8) 178));
    g.drawEllipse (x - 1.8f, y - 1.8f, w + 3.6f, h + 3.6f, 1.3f);

    const auto inner = shrunk (r, 2.0f);
    const auto v = bodyLevel (n, connected, b);

    juce::ColourGradient gradient (shade.withAlpha (v), inner.getCentre(), black.withAlpha ((juce::uint8) 250),
                                   inner.getBottomRight(), true);
    gradient.addColour (0.12, shade.brighter (0.35f).withAlpha (v));
    gradient.addColour (0.7, shade.darker (0.55f).withAlpha (0.85f * v));
    gradient.addColour (0.97, black.withAlpha ((juce::uint8) 250));
    g.setGradientFill (gradient);
    g.fillEllipse (inner);

    g.setColour (black.withAlpha ((juce::uint8) 204));
    g.drawEllipse (shrunk (inner, 0.8f), 1.1f);

    if (look.petals > 0)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        const auto p = juce::Rectangle<float> (inner.getX() + 0.12f * inner.getWidth(), inner.getY() + 0.16f * inner.getHeight(),
                                               0.76f * inner.getWidth(), 0.68f * inner.getHeight())
                           .toNearestInt();
        g.reduceClipRegion (p);

        const auto pf = p.toFloat();
        const auto cx = pf.getCentreX(), cy = pf.getCentreY();
        const auto radius = 0.45f * pf.getWidth();
        const auto tau = 1.3 * seconds;
        g.setColour (colour.brighter (1.0f).withAlpha (connected ? 0.32f : 0.2f));
        for (int k = 0; k < look.petals; ++k)
        {
            const auto a = (double) k / 6.0;
            const auto theta = juce::MathConstants<double>::twoPi * a + tau;
            const auto ri = (float) (0.25 + 0.1 * std::sin (3.1 * a + 1.7 * tau)) * radius;
            const auto ro = (float) (0.85 + 0.1 * std::sin (2.2 * a + 1.3 * tau)) * radius;
            const auto c = (float) std::cos (theta), s = (float) std::sin (theta);
            g.drawLine (cx + ri * c, cy + ri * s, cx + ro * c, cy + ro * s, connected ? 1.5f : 1.0f);
        }
        g.setColour (colour.brighter (1.3f).withAlpha (connected ? 0.3f : 0.18f));
        g.fillEllipse (pf.getX() + 0.22f * pf.getWidth(), pf.getY() + 0.28f * pf.getHeight(), 0.56f * pf.getWidth(),
                       0.44f * pf.getHeight());
    }

    g.setColour (colour.withAlpha (look.ringAlpha));
    g.drawEllipse (shrunk (r, 0.8f), look.ringThickness);
    g.setColour (colour.brighter (0.7f).withAlpha (0.35f * look.ringAlpha));
    g.drawEllipse (shrunk (r, 3.0f), 1.0f);
    g.setColour (black.withAlpha ((juce::uint8) 115));
    g.drawEllipse (shrunk (r, 4.2f), 0.8f);

    g.setColour (white.withAlpha (highlightAlpha (b, isHot())));
    g.fillEllipse (x + 0.12f * w, y + 0.1f * h, 0.76f * w, 0.4f * h);
}

void DestOrbComponent::paintGlyph (juce::Graphics& g, juce::Rectangle<float> r, double seconds)
{
    const auto p2 = corePulse (seconds);
    const auto core = insetOnWidth (r, 0.22f);
    const auto n = routeCount;

    auto intensity = state == State::Idle ? 0.24f : (state == State::Hot ? 0.88f : 1.0f);
    if (n >= 1)
        intensity *= 0.85f + 0.15f * p2;

    const auto glyphColour = n >= 1 ? colour.interpolatedWith (white, 0.85f).withAlpha (juce::jlimit (0.1f, 1.0f, intensity))
                                    : white.withAlpha (juce::jlimit (0.1f, 0.8f, intensity));

    g.setColour (colour.withAlpha (coreAlpha (n, p2)));
    g.fillEllipse (core);
    g.setColour (black.withAlpha ((juce::uint8) 56));
    g.drawEllipse (shrunk (core, 1.4f), 0.9f);

    drawGlyph (g, core, classifyGlyph(), glyphColour, intensity, 0.0f);
}

void DestOrbComponent::paintLabel (juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto alpha = state == State::Connected || state == State::Dragging ? 0.95f : (state == State::Hot ? 0.85f : 0.55f);
    g.setFont (juce::Font (EmbeddedFonts::rajdhani, 11.0f, juce::Font::bold));
    g.setColour (white.withAlpha (alpha));
    g.drawFittedText (shortCode, insetOnWidth (r, 0.18f).toNearestInt(), juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
