/*
    OmbrixNativeReadoutOverlay: the floating value card a control shows next
    to itself while it is hovered, pressed, dragged or just released: a
    title, the value, an optional base line and an optional tag chip, in a
    chamfered dark card with the control's accent. The card is a child of a
    host component (the editor for the Note DNA service's overlay, the panel
    for a slider's readout adapter) that ignores the mouse and places itself
    so that it never covers the control it describes.

    Several overlays exist at once (one per service, one per slider adapter,
    others owned by pages); process-wide state keeps one card visible at a
    time and lets the control being dragged hold the readout. That state is
    held in safe pointers: a control or overlay deleted while it holds the
    readout releases it instead of silencing every other readout. The
    process-wide readout mode decides whether cards show at all.

    Requests carry a kind: 0 hover (shown 150 ms after the first request of
    a source), 1 press, 2 drag (both claim the readout and show at once), 3
    an exclusive request placed apart, 4 release (gives the readout up).
    Message thread only.
*/
#pragma once

#include "ui/modulation/NativeReadoutPayload.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** Whether controls show the native card (0), JUCE's own value popup (1) or nothing (2). */
enum class ReadoutMode
{
    Native = 0,
    Legacy = 1,
    Off = 2
};

class OmbrixNativeReadoutOverlay : public juce::Component, private juce::Timer
{
public:
    /** The process-wide mode: Native at every start, never saved. */
    static ReadoutMode readoutMode;

    /** Delay of a hover card, and the time a released card stays, in milliseconds. */
    static constexpr double kHoverDelayMs = 150.0;
    static constexpr double kReleaseGraceMs = 150.0;

    /** Shortest time between two text updates of a card one control keeps, in milliseconds. */
    static constexpr double kTextIntervalMs = 1000.0 / 12.0;

    OmbrixNativeReadoutOverlay();
    ~OmbrixNativeReadoutOverlay() override;

    /** Shows or updates the card for the source inside the host. Anchor (the point the card stays
        near) and area (the part of the control it must not cover) are in the source's coordinates.
        Accent is ARGB (alpha 0 paints white). Nothing under Legacy or Off. */
    void show (juce::Component* source, juce::Component* host, juce::Point<float> anchor, const juce::Rectangle<float>& area,
               const juce::String& title, const juce::String& value, const juce::String& base, const juce::String& detail,
               juce::uint32 accent, bool subdued, int kind, bool force);

    /** The source lets go: the card stays fully visible for the release grace, then disappears. */
    void hideFor (juce::Component* source);

    /** Hides the card at once and gives up what it holds of the process-wide state. */
    void hideNow();

    /** Card size (width 164..316, height 44 or 58 with a base line) for the texts, in pixels. */
    static juce::Point<int> measureCard (const NativeReadoutPayload& payload);

    /** Where a card of the size goes inside host, given the avoid rectangle around the control and
        the side used last (0 none); returns the rectangle and sets side to 1..8. */
    static juce::Rectangle<float> choosePlacement (juce::Rectangle<float> host, juce::Point<float> size,
                                                   juce::Point<float> anchor, juce::Rectangle<float> avoid,
                                                   int previousSide, int& side);

    /** Whether a card rectangle on side lies in area, beside (not over) avoid. */
    static bool isPlacementValid (juce::Rectangle<float> rect, int side, juce::Rectangle<float> area,
                                  juce::Rectangle<float> avoid);

    //==============================================================================
    /** What the card shows now. */
    bool isCardShown() const noexcept { return isVisible() && alpha > 0.001f; }
    const NativeReadoutPayload& getShown() const noexcept { return shown; }
    const juce::String& getTitle() const noexcept { return shown.title; }
    const juce::String& getValueText() const noexcept { return shown.value; }
    const juce::String& getBaseText() const noexcept { return shown.base; }
    const juce::String& getDetailText() const noexcept { return shown.detail; }

    /** The side (1..8) the card was placed on; 0 while nothing is placed. */
    int getPlacementSide() const noexcept { return placed ? placementSide : 0; }

    /** True while a hover request waits for its delay. */
    bool isHoverPending() const noexcept { return pending.valid; }

    /** The control that holds the readout, or null. */
    static juce::Component* getReadoutOwner() noexcept;

    void paint (juce::Graphics&) override;

private:
    struct Request
    {
        bool valid = false;
        juce::Component::SafePointer<juce::Component> source, host;
        juce::Point<float> anchor;
        juce::Rectangle<float> area;
        NativeReadoutPayload payload;
        double showAtMs = 0.0;
    };

    void timerCallback() override;
    void present (juce::Component* source, juce::Component* host, juce::Point<float> anchor, juce::Rectangle<float> area,
                  const NativeReadoutPayload& payload, int kind, bool force);
    void cancelPendingHover();
    void forgetPlacement();
    void forgetSticky();
    bool isShowing() const;

    NativeReadoutPayload shown;
    juce::Component::SafePointer<juce::Component> shownSource, shownHost;
    juce::pointer_sized_int shownKey = 0;
    Request pending;
    float alpha = 0.0f;
    double hideAtMs = 0.0;
    double lastTextUpdateMs = -100000.0;

    bool placed = false;
    int placementSide = 0;
    juce::Point<float> lastAnchor;
    juce::Point<float> lastCardSize;
    juce::Rectangle<float> currentRect;

    bool sticky = false;
    juce::Rectangle<float> stickyRect;
    juce::Component::SafePointer<juce::Component> stickySource, stickyHost;
    juce::pointer_sized_int stickyKey = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNativeReadoutOverlay)
};
} // namespace OMBRIX::UI
