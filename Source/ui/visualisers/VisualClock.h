/*
    VisualClock: the millisecond clock an oscillator visualiser animates by.
    It reads the UI toolkit's high-resolution counter unless a test hands it
    a clock of its own, so that animations can be stepped by hand.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::UI
{
class VisualClock
{
public:
    using Source = std::function<double()>;

    /** Milliseconds, monotonic. */
    double nowMs() const { return source ? source() : juce::Time::getMillisecondCounterHiRes(); }
    double nowSeconds() const { return nowMs() * 0.001; }

    /** Replaces the clock; an empty source restores the system's. */
    void setSource (Source newSource) { source = std::move (newSource); }

private:
    Source source;
};
} // namespace OMBRIX::UI
