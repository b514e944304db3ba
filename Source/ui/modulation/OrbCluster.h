/*
    OrbCluster: one titled group of destination orbs in the Reredo Rivoze
    page's footer (the oscillator destinations, the filter ones, ...). It
    lays its orbs out as a centred grid that scrolls vertically by drag
    (with inertia) or wheel and zooms with Ctrl + wheel, draws a rounded
    panel with its title, a coloured dot and a slowly moving motif, and
    is ticked about sixty times a second by its footer, all groups together,
    while the editor's activity clock is awake: it repaints the motif and, in one area,
    the orbs whose breathing took a step (an orb with petals repaints
    itself), and has the footer repaint the hovered orb's name where it
    came, moved or went. Orbs scrolled under the header fade and then hide
    rather than being painted clipped. Message thread only.
*/
#pragma once

#include "ui/modulation/DestOrbComponent.h"
#include "ui/modulation/OrbClusterFace.h"

namespace OMBRIX::UI
{
class OrbCluster : public juce::Component
{
public:
    /** The header's background animation; every value from Triangle up draws the triangle. */
    enum class Motif
    {
        Wave = 0,
        Pulse = 1,
        Ripples = 2,
        Triangle = 3
    };

    /** The period of the group's animation while active, in ms. */
    static constexpr int kTimerIntervalMs = 16;
    static constexpr float kMinZoom = 0.8f;
    static constexpr float kMaxZoom = 1.6f;

    OrbCluster (OMBRIX::Processor::ModulationRoutes& routes, const juce::String& title, juce::Colour colour, Motif motif);
    ~OrbCluster() override;

    /** Appends an orb of the destination and lays the grid out again. */
    void addDestination (int destinationId, const juce::String& shortCode, const juce::String& fullName);

    const juce::OwnedArray<DestOrbComponent>& getOrbs() const noexcept { return orbs; }
    const juce::String& getTitle() const noexcept { return title; }
    juce::Colour getColour() const noexcept { return colour; }

    /** Pixels the grid is scrolled up, 0..getMaxScroll(). */
    float getScrollOffset() const noexcept { return scrollOffset; }
    /** Inertia left after a drag, in pixels per tick. */
    float getScrollVelocity() const noexcept { return scrollVelocity; }
    float getMaxScroll() const noexcept { return maxScroll; }
    float getZoom() const noexcept { return zoom; }

    /** The footer's labels switch, copied here. */
    bool showLabels = false;

    /** One tick of the animation: motif phase, inertia, repaint, the orbs drawn at the millisecond counter. */
    void advance();
    /** The same tick with the orbs drawn at an animation time in seconds; the motif takes a step scaled
        by the liveness (1 while active, falling to 0 as the editor settles), so it eases to a stop. */
    void advance (double seconds, float liveness = 1.0f);

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics& g) override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    friend class OrbClusterFace;

    /** The colours of the panel's still layers. */
    struct PanelColours
    {
        juce::Colour fill, outline, text, thumb;
    };

    PanelColours makePanelColours() const;
    /** Takes the colours of the governing look, and shows the face (opaque) where the panel's fill is opaque. */
    void refreshPanelColours();
    /** Everything beneath the orbs: the panel, the motif and the scroll thumb; on the face, only
        the part of the panel there is. */
    void paintBeneathOrbs (juce::Graphics& g, bool onFace);
    void paintPanel (juce::Graphics& g, const PanelColours& colours) const;
    void paintFaceOfPanel (juce::Graphics& g, const PanelColours& colours) const;
    void paintTitle (juce::Graphics& g, const PanelColours& colours) const;
    void layoutOrbs();
    void clampScroll();
    void paintMotif (juce::Graphics& g, juce::Rectangle<float> area);
    /** Where the motif may draw: the panel below the header. */
    juce::Rectangle<float> motifArea() const;
    /** The centre lines of the motif's strokes at the current phase. */
    juce::Path motifOutline() const;
    /** The part of that area the motif's strokes reach at the current phase: with where they were,
        all a tick has to repaint. */
    juce::Rectangle<float> motifStrokeBounds() const;

    OMBRIX::Processor::ModulationRoutes& routes;
    const juce::String title;
    const juce::Colour colour;
    const Motif motif;
    OrbClusterFace face { *this }; ///< the first child: beneath every orb
    DestOrbBodies bodies;          ///< the body images the orbs share; outlives them
    juce::OwnedArray<DestOrbComponent> orbs;
    float scrollOffset = 0.0f;
    float scrollVelocity = 0.0f;
    float maxScroll = 0.0f;
    bool dragging = false;
    juce::Point<float> lastMousePosition;
    PanelColours panelColours;
    float phase = 0.0f;
    float zoom = 1.0f;
    juce::Rectangle<int> nameBox;        ///< where the footer drew a hovered orb's name at the last tick
    juce::Rectangle<float> strokeBounds; ///< where the motif's strokes reach at the current phase

    /** The panel's rounded fill and outline, made again only for a new size or pixel scale: a
        motif repaint that reaches the panel's edges fills them on every tick. */
    struct PanelShape
    {
        juce::Rectangle<int> bounds;
        float scale = 0.0f;
        juce::Path fill, outline;
    };
    mutable PanelShape panelShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrbCluster)
};
} // namespace OMBRIX::UI
