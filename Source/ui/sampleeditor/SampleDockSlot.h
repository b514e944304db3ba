/*
    SampleDockSlot: what the sample editor panel asks of the advanced dock at
    its right edge: its collapsed state (34 px wide, else 252 px), the
    oscillator it shows, the SNAP ZERO mirror and a re-read of its
    oscillator's sample. The dock tells the panel when it opens or closes and
    when the user picks an oscillator in it.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class SampleDockSlot : public juce::Component
{
public:
    static constexpr int kCollapsedWidth = 34;
    static constexpr int kOpenWidth = 252;

    virtual bool isCollapsed() const = 0;
    /** Stores the state and, when it changed, lays the dock out and calls onCollapsedChanged. */
    virtual void setCollapsed (bool collapsed) = 0;

    virtual int getShownOscillator() const = 0;
    /** Stores the oscillator (1 or 2) without reading anything. */
    virtual void setShownOscillator (int oscillator) = 0;
    /** Copies the shown oscillator's sample snapshot and published sample; repaints on a change. */
    virtual void syncSampleSnapshot() = 0;

    virtual bool getSnapToZero() const = 0;
    virtual void setSnapToZero (bool on) = 0;

    std::function<void (bool collapsed)> onCollapsedChanged;
    std::function<void (int oscillator)> onOscillatorRequested;
};
} // namespace OMBRIX::UI
