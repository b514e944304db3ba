#include "support/GuiHarness.h"

#include "support/PointerHold.h"
#include "support/TestEnvironment.h"
#include "support/X11Windows.h"

#include <cstdlib>

namespace OMBRIX::Testing
{
GuiHarness::GuiHarness() = default;

GuiHarness::~GuiHarness()
{
    for (auto& component : shown)
        if (component != nullptr && component->isOnDesktop())
            component->removeFromDesktop();
    pump (10);
}

void GuiHarness::parkPointer()
{
    // The GUI tests of a run share one display and its one pointer. A window that another test shows
    // or hides under the pointer sends this process's windows the pointer's crossing, and a view then
    // takes a hover change no test asked for (a repaint at rest, say); in the screen's last corner the
    // pointer lies under no test window.
    // A test that rests the pointer on a control for a hover holds it meanwhile: it is left alone.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr || ! PointerHold::isFree())
        return;

    const auto corner = display->totalArea.getBottomRight() - juce::Point<int> (1, 1);

    if (juce::Desktop::getMousePosition() != corner)
        juce::Desktop::setMousePosition (corner);
}

juce::ComponentPeer& GuiHarness::show (juce::Component& component, juce::Point<int> screenTopLeft)
{
    parkPointer();
    component.setTopLeftPosition (screenTopLeft);
    component.setVisible (true);
    component.addToDesktop (0);
    component.toFront (false);
    shown.emplace_back (&component);
    pumpUntil ([&component]
               { return component.isShowing() && component.getPeer() != nullptr; });
    pump (30);
    return *component.getPeer();
}

void GuiHarness::hide (juce::Component& component)
{
    if (component.isOnDesktop())
        component.removeFromDesktop();
    pump (10);
}

bool GuiHarness::takeFocus (juce::Component& shown)
{
    auto* peer = shown.getPeer();
    if (peer == nullptr)
        return false;
    peer->grabFocus();
    // The process may hold the focus in another of its windows: on a busy display that window's
    // own focus arrives late and takes the focus from this one after the fact.
    return pumpUntil ([peer]
                      { return juce::Process::isForegroundProcess() && peer->isFocused(); },
                      1000);
}

void GuiHarness::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool GuiHarness::pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pump (5);
    }
    return true;
}

//==============================================================================
juce::ComponentPeer& GuiHarness::peerOf (juce::Component& target)
{
    auto* peer = target.getPeer();
    jassert (peer != nullptr); // the target must be inside a shown window
    return *peer;
}

juce::int64 GuiHarness::nextEventTime (juce::int64 minimumGap)
{
    lastEventTime = keepsOwnClock ? lastEventTime + minimumGap
                                  : std::max (juce::Time::currentTimeMillis(), lastEventTime + minimumGap);
    return lastEventTime;
}

void GuiHarness::send (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    auto& peer = peerOf (target);
    const auto inPeer = peer.globalToLocal (target.localPointToGlobal (position));
    juce::ModifierKeys::currentModifiers = mods;
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, nextEventTime());
}

void GuiHarness::mouseMove (juce::Component& target, juce::Point<float> position, juce::ModifierKeys keys)
{
    send (target, position, keys.withoutMouseButtons());
    pump (1);
}

void GuiHarness::mouseDown (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    send (target, position, buttons);
    pump (1);
}

void GuiHarness::mouseDrag (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    send (target, position, buttons);
    pump (1);
}

void GuiHarness::mouseUp (juce::Component& target, juce::Point<float> position, juce::ModifierKeys keys)
{
    send (target, position, keys.withoutMouseButtons());
    lastReleaseTime = lastEventTime;
    pump (1);
}

void GuiHarness::click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    // Far enough after the last release that JUCE does not count this as a double click.
    const auto apart = (juce::int64) juce::MouseEvent::getDoubleClickTimeout() + 100;
    lastEventTime = std::max (lastEventTime, lastReleaseTime + apart);
    mouseMove (target, position, buttons);
    pressAndRelease (target, position, buttons);
}

void GuiHarness::pressAndRelease (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    // The press and the release go out back to back, with no message handled between them. A
    // button whose keyboard focus or visibility changes re-reads its hover state from the
    // display's own pointer, not from these events, and the display reports a focus change
    // whenever another window on it (of this program or of another) takes the focus: handled
    // between the press and the release, such a report left the button unpressed and lost the click.
    // A press may close and delete its target: the release then goes to the window the target was
    // in, at the same point on screen, so the mouse is not left held.
    const juce::Component::SafePointer<juce::Component> alive (&target), window (target.getTopLevelComponent());
    const auto onScreen = target.localPointToGlobal (position);
    // JUCE gives a press to the component the pointer was last over. The display's own pointer
    // events (a window of another program mapped or unmapped under it) may have moved that
    // since the harness's move, so the press follows a move to its own point with nothing
    // handled in between.
    send (target, position, buttons.withoutMouseButtons());
    send (target, position, buttons);
    if (alive != nullptr)
        send (target, position, buttons.withoutMouseButtons());
    else if (window != nullptr)
        send (*window, window->getLocalPoint (nullptr, onScreen), buttons.withoutMouseButtons());
    lastReleaseTime = lastEventTime;
    pump (1);
}

void GuiHarness::doubleClick (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    const auto apart = (juce::int64) juce::MouseEvent::getDoubleClickTimeout() + 100;
    lastEventTime = std::max (lastEventTime, lastReleaseTime + apart);
    mouseMove (target, position, buttons);

    // The two presses and releases keep to the harness's own clock, a few milliseconds apart:
    // a slow handler on a loaded machine (an undo snapshot, a copy of the state) must not push
    // the second press past the double-click time, nor make the first read as a long press.
    const juce::ScopedValueSetter<bool> ownClock (keepsOwnClock, true);
    const juce::Component::SafePointer<juce::Component> alive (&target);
    pressAndRelease (target, position, buttons);
    if (alive != nullptr)
        pressAndRelease (target, position, buttons);
}

void GuiHarness::drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps, juce::ModifierKeys buttons)
{
    const auto apart = (juce::int64) juce::MouseEvent::getDoubleClickTimeout() + 100;
    lastEventTime = std::max (lastEventTime, lastReleaseTime + apart);
    mouseMove (target, from, buttons);
    mouseDown (target, from, buttons);
    steps = std::max (1, steps);
    for (int i = 1; i <= steps; ++i)
        mouseDrag (target, from + (to - from) * ((float) i / (float) steps), buttons);
    mouseUp (target, to, buttons);
}

void GuiHarness::wheel (juce::Component& target, juce::Point<float> position, float deltaY, float deltaX, juce::ModifierKeys keys)
{
    auto& peer = peerOf (target);
    juce::MouseWheelDetails details {};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    juce::ModifierKeys::currentModifiers = keys.withoutMouseButtons();
    peer.handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peer.globalToLocal (target.localPointToGlobal (position)),
                           nextEventTime(), details);
    pump (1);
}

bool GuiHarness::keyPress (juce::Component& target, const juce::KeyPress& key)
{
    // A window takes the keyboard focus only while it holds the display's input focus, which
    // another window on the display may take at any moment: the grab is tried again for a while,
    // without handling a message in between.
    target.grabKeyboardFocus();
    for (int attempt = 0; attempt < 200 && target.getWantsKeyboardFocus() && ! target.hasKeyboardFocus (true); ++attempt)
    {
        juce::Thread::sleep (5);
        target.grabKeyboardFocus();
    }
    juce::ModifierKeys::currentModifiers = key.getModifiers();
    const bool used = peerOf (target).handleKeyPress (key);
    juce::ModifierKeys::currentModifiers = {};
    pump (1);
    return used;
}

//==============================================================================
juce::Image GuiHarness::snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::Image GuiHarness::captureWindow (juce::Component& component)
{
    // Other test processes open windows on the same server at any time: the window keeps
    // its own contents (backing store) and is repainted into them before it is read.
    auto* topLevel = component.getTopLevelComponent();
    auto* peer = topLevel->getPeer();
    X11Display display;
    if (peer == nullptr || ! display.isOpen())
        return {};

    const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
    display.keepContents (window);
    topLevel->repaint();
    peer->performAnyPendingRepaintsNow();
    pump (40);
    return display.capture (window);
}

std::vector<juce::Component*> GuiHarness::desktopWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.push_back (desktop.getComponent (i));
    return windows;
}

juce::AlertWindow* GuiHarness::openAlert()
{
    for (auto* window : desktopWindows())
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (window))
            return alert;
    return nullptr;
}

void GuiHarness::dismissAlerts()
{
    while (auto* alert = openAlert())
        delete alert;
}

juce::File GuiHarness::save (const juce::Image& image, const juce::String& fileName)
{
    auto file = testArtifactFolder().getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (image, out);
    return file;
}

//==============================================================================
bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
           && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    if (! image.isValid() || x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight())
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the image";
    const auto actual = image.getPixelAt (x, y);
    if (coloursMatch (actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is #" << actual.toDisplayString (true)
                                         << ", expected #" << expected.toDisplayString (true) << " within " << tolerance;
}
} // namespace OMBRIX::Testing
