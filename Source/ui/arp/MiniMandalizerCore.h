/*
    MiniMandalizerCore: the arpeggiator page's small emblem, a slowly
    breathing mandala of two petal rings, spokes and a hexagonal core on a
    chamfered card. It takes no input. Its own 41 ms timer advances the
    phase by 0.55 per second of elapsed time (a stall counts as at most
    250 ms) while the emblem is showing; hidden, the phase stands still and
    the animation resumes where it stopped. Message thread only.
*/
#pragma once

#include "ui/arp/ArpPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI::ArpCore
{
class MiniMandalizerCore : public juce::Component, private juce::Timer
{
public:
    /** The timer's interval in milliseconds. */
    static constexpr int kTickMs = 41;

    MiniMandalizerCore();
    ~MiniMandalizerCore() override;

    /** The colours of the next paints. */
    void setPalette (const ArpPalette& newPalette) { palette = newPalette; }

    /** The animation phase (0 at construction). */
    double getPhase() const noexcept { return phase; }

    /** How far the phase moves for a tick that comes the given time after the last one. */
    static double phaseStepFor (double elapsedMs) noexcept;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    ArpPalette palette = defaultArpPalette();
    double phase = 0.0;
    double lastTickMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MiniMandalizerCore)
};

/** The emblem drawn on any rectangle at a phase. */
void drawMiniMandala (juce::Graphics& g, juce::Rectangle<float> bounds, const ArpPalette& palette, float phase);

/** A closed ring of 72 segments whose radius breathes with six and twelve lobes. */
juce::Path makeMandalaPetalPath (juce::Point<float> centre, float radius, float scale, float rotation, float phase);
} // namespace OMBRIX::UI::ArpCore
