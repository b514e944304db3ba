/*
    PointerHold: a GUI test's claim on the shared display's one pointer.

    The GUI tests of a run share one display. Each window a test shows first
    parks the pointer in the screen's last corner, which would take it away
    from a test that rests it on a control for a hover (a card shows only
    after the pointer has stayed a while). A test that needs the pointer holds
    it: while a hold lives, in any process on the display, no show parks the
    pointer. The hold is an exclusive flock on a file named by the display;
    parking tries a shared one without waiting and parks only when it gets it.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
class PointerHold
{
public:
    /** Waits up to timeoutMs for other holds to end, then holds the pointer; isHeld says whether it did. */
    explicit PointerHold (int timeoutMs = 20000);
    ~PointerHold();

    bool isHeld() const noexcept { return descriptor >= 0; }

    /** True when no test on the display holds the pointer; parking asks this each time. */
    static bool isFree();

private:
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (PointerHold)
};
} // namespace OMBRIX::Testing
