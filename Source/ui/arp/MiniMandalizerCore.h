/*
    MiniMandalizerCore: the arpeggiator page's small emblem, a slowly
    breathing mandala of two petal rings, spokes and a hexagonal core on a
    chamfered card. It takes no input. A 41 ms frame on the editor's
    activity clock advances the phase by 0.55 per second of the clock's
    animation time (a stall counts as at most 250 ms) while the emblem is
    showing, so it slows to a still frame as the clock settles and turns on
    from there when it wakes; hidden, it gets no frame and the phase stands
    still. Message thread only.
*/
#pragma once

#include "ui/arp/ArpPalette.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI::ArpCore
{
class MiniMandalizerCore : public juce::Component
{
public:
    /** The frames' interval in milliseconds. */
    static constexpr int kTickMs = 41;

    /** The emblem turns on the clock's frames. */
    explicit MiniMandalizerCore (ActivityClock& clock);
    ~MiniMandalizerCore() override;

    /** The colours of the next paints. */
    void setPalette (const ArpPalette& newPalette) { palette = newPalette; }

    /** The animation phase (0 at construction). */
    double getPhase() const noexcept { return phase; }

    /** How far the phase moves for a tick that comes the given time after the last one. */
    static double phaseStepFor (double elapsedMs) noexcept;

    void paint (juce::Graphics&) override;

private:
    void frame();

    ActivityClock& clock;
    ArpPalette palette = defaultArpPalette();
    double phase = 0.0;
    double lastAnimationMs = 0.0;
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MiniMandalizerCore)
};

/** The emblem drawn on any rectangle at a phase. */
void drawMiniMandala (juce::Graphics& g, juce::Rectangle<float> bounds, const ArpPalette& palette, float phase);

/** A closed ring of 72 segments whose radius breathes with six and twelve lobes. */
juce::Path makeMandalaPetalPath (juce::Point<float> centre, float radius, float scale, float rotation, float phase);
} // namespace OMBRIX::UI::ArpCore
