/*
    Waiting for the virtual display. Under a loaded machine, or with many
    test processes starting at once, Xvfb can refuse a connection for a
    moment after it has started, and JUCE tries to reach the display only
    once per process: a GUI test would then fail for want of a display it
    would have had a second later.

    openVirtualDisplay() keeps trying for a few seconds before it gives up.
    The main test binary waits for the display this way before its first
    test, so JUCE's own connection finds it too. Nothing is waited for when
    no display is named (DISPLAY unset).
*/
#pragma once

namespace OMBRIX::Testing
{
/** How long a test waits for the display before it gives up. */
constexpr int virtualDisplayTimeoutMs = 5000;

/** An open connection to the display DISPLAY names (an Xlib Display*), trying again until
    the time-out passes; null when there is none. The caller closes it. */
void* openVirtualDisplay (int timeoutMs = virtualDisplayTimeoutMs);

/** Whether the display can be reached within the time-out (the connection is closed again). */
bool waitForVirtualDisplay (int timeoutMs = virtualDisplayTimeoutMs);
} // namespace OMBRIX::Testing
