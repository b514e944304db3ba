/*
    Small X11 helpers for the tests that drive the standalone program under
    Xvfb: find a top-level window by its title, grab what it shows, and ask it
    to close the way a window manager would (WM_DELETE_WINDOW).
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::Testing
{
class X11Display
{
public:
    /** Opens the display, waiting a few seconds for it (openVirtualDisplay). */
    X11Display();
    ~X11Display();

    bool isOpen() const noexcept { return display != nullptr; }

    /** The first viewable window whose title is exactly the given text, or 0. */
    unsigned long findViewableWindow (const juce::String& title);

    /** The same, among the windows of one process only (by their _NET_WM_PID), so that tests
        running programs side by side each find their own. */
    unsigned long findViewableWindow (const juce::String& title, int processId);

    /** What the window shows now, as an RGB image (invalid on failure). */
    juce::Image capture (unsigned long window);

    /** Asks the server to keep the window's contents while other windows cover it, so
        that capture() reads what the window drew, not what lies on top of it. */
    void keepContents (unsigned long window);

    /** Puts the window above all others (there is no window manager to ask on a bare Xvfb). */
    void raise (unsigned long window);

    /** Sends the window manager's close request to the window. */
    void requestClose (unsigned long window);

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (X11Display)
};
} // namespace OMBRIX::Testing
