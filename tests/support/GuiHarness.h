/*
    GuiHarness: shows components on the (Xvfb) desktop and drives them the
    way a user would, for the GUI tests of every editor page.

    - show() puts a component on the desktop as a top-level window and pumps
      the message loop until it is showing; the harness takes it off the
      desktop again when it goes. It first parks the display's pointer in
      the screen's last corner, where no test window lies.
    - Mouse, wheel and key input is delivered through the window's
      ComponentPeer, as the X11 event code does, so JUCE's own hit-testing,
      mouse-source state and double-click timing apply. Positions are in the
      target component's own coordinates. Event times come from a clock of
      the harness that never runs backwards and keeps separate clicks apart
      by more than the double-click time (doubleClick() is the exception: its
      four events keep to the harness's clock alone, so that a slow handler
      cannot split it).
    - snapshot() renders a component with the software renderer (exact,
      independent of other windows); captureWindow() reads what the X server
      shows in its window, for what only exists there (popup menus, OpenGL).
    - save() writes a PNG to the test artefact folder; pixelIs() probes a
      pixel within a per-channel tolerance.

    The harness holds a ScopedCanonicalMenuLook, as an editor does, so fonts
    resolve to the embedded faces and menus take the canonical look.
*/
#pragma once

#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::Testing
{
class GuiHarness
{
public:
    GuiHarness();
    ~GuiHarness();

    //==============================================================================
    /** Puts the component on the desktop at the given screen position with its current
        size, shows it and waits until it is showing; returns its peer. */
    juce::ComponentPeer& show (juce::Component& component, juce::Point<int> screenTopLeft = { 60, 60 });

    /** Takes a shown component off the desktop. */
    void hide (juce::Component& component);

    /** Gives the keyboard focus to the shown component's window and waits until the
        display says that window holds it; returns whether it did. A popup menu closes
        itself at once while its process holds no focus, so a test that opens a real
        menu takes the focus first. */
    static bool takeFocus (juce::Component& shown);

    /** Runs the message loop for the given time. */
    static void pump (int milliseconds = 20);

    /** Runs the message loop until the condition holds or the time-out passes; returns
        whether it held. The default time-out is generous: it only runs out when something
        is wrong, not when a busy machine is slow to deliver timer callbacks. */
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 15000);

    //==============================================================================
    /** Mouse input at a point of the component, through its top-level window's peer.
        Buttons are given as modifier flags (left button by default); keyboard modifiers
        may be added to them. */
    void mouseMove (juce::Component& target, juce::Point<float> position, juce::ModifierKeys keys = {});
    void mouseDown (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseDrag (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseUp (juce::Component& target, juce::Point<float> position, juce::ModifierKeys keys = {});

    /** Move, press and release at one point, never read as part of a double click. */
    void click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** Two clicks at one point within the double-click time. */
    void doubleClick (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** Press at one point, drag in even steps to another, release there. */
    void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps = 8,
               juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** One wheel event (deltas as JUCE reports them, 1.0 being a large step). */
    void wheel (juce::Component& target, juce::Point<float> position, float deltaY, float deltaX = 0.0f, juce::ModifierKeys keys = {});

    /** Gives the component keyboard focus and delivers the key through its peer; returns
        whether a component used it. */
    bool keyPress (juce::Component& target, const juce::KeyPress& key);

    //==============================================================================
    /** The component rendered by the software renderer, at scale 1. */
    static juce::Image snapshot (juce::Component& component);

    /** What the component's top-level window shows on the X server, repainted first and
        kept whole even where other windows cover it (an RGB image; invalid without a
        display). */
    juce::Image captureWindow (juce::Component& component);

    /** The top-level windows on the desktop now, oldest first (popup menus included). */
    static std::vector<juce::Component*> desktopWindows();

    /** The oldest AlertWindow on the desktop now; null when none is open. */
    static juce::AlertWindow* openAlert();

    /** Deletes every AlertWindow on the desktop. */
    static void dismissAlerts();

    /** Writes the image as a PNG into the test artefact folder and returns the file. */
    static juce::File save (const juce::Image& image, const juce::String& fileName);

private:
    /** Moves the display's pointer to the screen's last corner, outside every test window. */
    static void parkPointer();

    juce::ComponentPeer& peerOf (juce::Component& target);
    void send (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods);
    void pressAndRelease (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons);
    juce::int64 nextEventTime (juce::int64 minimumGap = 5);

    UI::ScopedCanonicalMenuLook menuLook;
    std::vector<juce::Component::SafePointer<juce::Component>> shown;
    juce::int64 lastEventTime = 0;
    juce::int64 lastReleaseTime = 0;
    bool keepsOwnClock = false; ///< event times ignore the wall clock (inside a double click)

    JUCE_DECLARE_NON_COPYABLE (GuiHarness)
};

/** True when every channel (alpha included) differs by at most the tolerance. */
bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance);

/** The pixel at (x, y) matches the expected colour within the tolerance. */
::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 2);
} // namespace OMBRIX::Testing
