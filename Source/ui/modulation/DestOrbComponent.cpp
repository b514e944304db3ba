/*
 * Turns one destination's hover, drag and route state into a DestOrbDrawing and repaints on a tick
 * only when that drawing differs from the last one painted. Ticks enter through setAnimationTime,
 * which first settles whether the orb keeps a cached image, then compares the next drawing with
 * `painted`, the copy paint stored. Mouse and drag events mostly set flags and ask for a repaint;
 * describing a drawing works the state out again from those flags and routeCount.
 */
#include "ui/modulation/DestOrbComponent.h"

#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulationDragDescription.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
/** Glyph ids by the words of a destination's name; the first row that matches wins. */
struct GlyphWords
{
    std::initializer_list<const char*> words;
    int glyph;
};

// Compared with lower-cased text, so the words must be lower case. Row order settles ties: "filter
// attack" holds words of two rows and gets 2, not 3.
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
} // namespace

DestOrbComponent::DestOrbComponent (ModulationRoutes& modulationRoutes, int destination, const juce::String& code,
                                    const juce::String& name, juce::Colour groupColour)
    : routes (modulationRoutes), destinationId (destination), shortCode (code), fullName (name), colour (groupColour)
{
    // The group repaints its motif beneath the orbs on every tick; an orb whose look has not
    // changed is then drawn from its cached image instead of being painted again.
    keepOwnImage (true);
    glyph = classifyGlyph();
    setTooltip (fullName + ": drop a source orb here to modulate it.");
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
    // A running drag outranks routes and hover until mouseUp or the next mouseDown clears
    // dragStarted.
    if (state == State::Dragging && dragStarted)
        return;

    state = routeCount >= 1 ? State::Connected : (isHot() ? State::Hot : State::Idle);
}

DestOrbComponent::Look DestOrbComponent::describeLook()
{
    updateState();

    Look look;
    look.state = state;
    // Without routes the ring is 0.35 at rest and 0.82 when hot or dragged. With a route it stays
    // 0.98 even during the orb's own drag, when the state is not Connected.
    look.ringAlpha = state == State::Idle ? 0.35f : (routeCount >= 1 ? 0.98f : 0.82f);
    look.ringThickness = isHot() || state == State::Dragging ? 2.1f : 1.3f;
    look.petals = routeCount >= 1 ? 6 : 0;
    return look;
}

DestOrbDrawing DestOrbComponent::describeDrawing()
{
    // Must come first: it also refreshes `state`, which the intensity and label alpha below read
    // directly.
    const auto look = describeLook();
    const auto bounds = getLocalBounds().toFloat();

    DestOrbDrawing d;
    // The 3 pixel margin leaves room for the backing that the body paints 2.5 pixels outside the
    // area; an orb 40 wide gets 34. DestOrbLayers widens the area by the same 3 and uses its
    // images only if that lands on the origin.
    d.area = { bounds.getX() + 3.0f, bounds.getY() + 3.0f, juce::jmax (bounds.getWidth() - 6.0f, 0.0f),
               juce::jmax (bounds.getHeight() - 6.0f, 0.0f) };
    d.colour = colour;
    d.routeCount = routeCount;
    d.connected = look.state == State::Connected;
    d.hot = isHot();
    d.ringAlpha = look.ringAlpha;
    d.ringThickness = look.ringThickness;
    d.petals = look.petals;
    d.intensity = state == State::Idle ? 0.24f : (state == State::Hot ? 0.88f : 1.0f);
    d.labelAlpha = state == State::Connected || state == State::Dragging ? 0.95f : (state == State::Hot ? 0.85f : 0.55f);
    d.glyph = glyph;
    d.showLabel = showLabel;
    d.shortCode = shortCode;
    const auto breath = DestOrbBreath::at (animationSeconds);
    // Without petals the phases are rounded, so drawings between two steps compare equal and a
    // tick asks for no repaint.
    d.breath = look.petals > 0 ? breath : breath.inVisibleSteps();
    return d;
}

void DestOrbComponent::setAnimationTime (double seconds, juce::Rectangle<int>* changedArea)
{
    animationSeconds = seconds;
    keepImageWhileStill();
    if (describeDrawing() == painted)
        return;

    // Fetched after keepImageWhileStill, which may have deleted the earlier image.
    auto* image = getCachedComponentImage();
    if (changedArea == nullptr || image == nullptr)
    {
        repaint();
        return;
    }
    image->invalidateAll();
    *changedArea = changedArea->isEmpty() ? getBounds() : changedArea->getUnion (getBounds());
}

void DestOrbComponent::keepImageWhileStill()
{
    // Petals turn on every tick: an image of them would be drawn again and copied every tick too,
    // so such an orb paints straight onto the screen. Any other cached image is left alone.
    auto* cached = getCachedComponentImage();
    if (cached != ownImage)
        return;
    const auto shouldBuffer = routeCount < 1;
    // Swaps only when the route count has crossed between none and some, so a kept image survives
    // the other ticks.
    if (shouldBuffer != (cached != nullptr))
        keepOwnImage (shouldBuffer);
}

void DestOrbComponent::keepOwnImage (bool shouldKeep)
{
    // The component owns the image and deletes the one it replaces, so ownImage serves only for
    // comparing pointers.
    setCachedComponentImage (shouldKeep ? new BlittedComponentImage (*this) : nullptr);
    ownImage = getCachedComponentImage();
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
        // Set only once a container was found; without one, further moves of the same press try
        // again.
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
    // Accepted drags carry an int. The object from makeDragDescription is not one, so orbs refuse
    // each other's drags.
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
    // The next tick compares against this, so it must be exactly what is painted here.
    painted = describeDrawing();
    layers.paint (g, painted);
}
} // namespace OMBRIX::UI
