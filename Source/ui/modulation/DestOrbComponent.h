/*
    DestOrbComponent: one modulation destination in a group of the Reredo
    Rivoze page's footer. Dropping a source orb on it routes that source to
    the destination; dragging it carries the destination to a synapse. It
    draws its destination as a glyph chosen from the name (or as its short
    code when the footer's labels are on) and glows, pulses and sprouts
    petals while routes reach it. Its look is a function of the time its
    group's tick last gave it, its state and its route count; it repaints
    only when a tick changes what it draws. Message thread only.
*/
#pragma once

#include "processor/modulation/ModulationRoutes.h"
#include "ui/modulation/DestOrbLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class DestOrbComponent : public juce::Component, public juce::DragAndDropTarget, public juce::SettableTooltipClient
{
public:
    enum class State
    {
        Idle = 0,      ///< no route, not hot
        Hot = 2,       ///< no route; under the mouse, dragged from or dragged over
        Connected = 3, ///< at least one route
        Dragging = 4   ///< this orb's own drag runs
    };

    /** What one paint draws, from the state and the route count. */
    struct Look
    {
        State state = State::Idle;
        float ringAlpha = 0.35f;
        float ringThickness = 1.3f;
        int petals = 0;
    };

    /** Pixels a press must move before the orb's own drag starts. */
    static constexpr int kDragThreshold = 3;

    DestOrbComponent (OMBRIX::Processor::ModulationRoutes& routes, int destinationId, const juce::String& shortCode, const juce::String& fullName,
                      juce::Colour colour);

    int getDestinationId() const noexcept { return destinationId; }
    const juce::String& getShortCode() const noexcept { return shortCode; }
    const juce::String& getFullName() const noexcept { return fullName; }

    /** Routes whose destination is this orb's; written by the page, which repaints. */
    int routeCount = 0;

    /** Draw the short code instead of the glyph; set by the footer. */
    bool showLabel = false;

    /** The glyph id the orb's name gives (23, the fallback, when no word matches). */
    int classifyGlyph() const;

    /** The mouse is over the orb or pressed on it (as its enter, exit and press events said). */
    bool isUnderMouse() const { return hovered || isMouseButtonDown(); }

    /** The look of the next paint, with the mouse and drag state of now. */
    Look describeLook();

    /** The time the orb draws, in seconds (the editor's animation time, which stands still at
        rest); the group sets it on every tick. The orb repaints when that changes what it draws: the petals turn on every
        tick, the breathing of an orb without them takes a visible step a few times a second.
        Given an area, an orb drawn from its image that changed adds its bounds there for its
        group to repaint with the others in one go, and only marks its image out of date. */
    void setAnimationTime (double seconds, juce::Rectangle<int>* changedArea = nullptr);

    /** Draws its body from the group's shared images, which outlive the orb. */
    void shareBodies (DestOrbBodies& shared) noexcept { layers.shareBodies (&shared); }

    /** What the next paint draws, at the animation time. */
    DestOrbDrawing describeDrawing();

    /** The description this orb's own drag carries. */
    juce::var makeDragDescription() const;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

private:
    /** Keeps the orb's drawing in an image while it changes only now and then. */
    void keepImageWhileStill();
    /** Starts or stops keeping the orb's drawing in an image of its own. */
    void keepOwnImage (bool shouldKeep);
    bool isHot() const;
    void updateState();

    OMBRIX::Processor::ModulationRoutes& routes;
    const int destinationId;
    const juce::String shortCode;
    const juce::String fullName;
    const juce::Colour colour;
    int glyph = 0;
    State state = State::Idle;
    bool dragOver = false;
    bool dragStarted = false;
    bool hovered = false;
    double animationSeconds = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    DestOrbDrawing painted;
    DestOrbLayers layers;
    const juce::CachedComponentImage* ownImage = nullptr; ///< the image the orb keeps, none while it paints straight

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DestOrbComponent)
};
} // namespace OMBRIX::UI
