/*
    ModulationFooter: the bottom strip of the Reredo Rivoze page, five
    side-by-side groups of destination orbs (oscillator, filter, shape/mix,
    space, modulation FX) that name the destinations a route can reach from
    the page. The orbs take dropped sources and can be dragged onto
    synapses; the page writes into each orb how many routes end at it. The
    footer adds the group layout, the name of the orb under the mouse drawn
    over the groups (kept as an image while it names the same orb), and the switch between the orbs' glyphs and their short
    codes (not stored: every new page starts with glyphs). The footer offers
    no FX-lane, grain, EQ or Diver Uror targets. It ticks its groups itself,
    all at once on the editor's activity clock: one batch of repaints a
    frame instead of five, while something is active; as the clock settles
    the motifs and orbs ease into a still frame and then nothing ticks.
    Message thread only.
*/
#pragma once

#include "ui/modulation/OrbCluster.h"
#include "ui/rendering/ActivityClock.h"

namespace OMBRIX::UI
{
class ModulationFooter : public juce::Component
{
public:
    /** Menu id of the labels switch. */
    static constexpr int kLabelsItem = 1;

    /** The groups tick on the clock, which must outlive the footer. */
    ModulationFooter (OMBRIX::Processor::ModulationRoutes& routes, ActivityClock& activity);
    ~ModulationFooter() override;

    /** One frame of every group at the clock's animation time; the clock runs it while awake. */
    void advance();

    /** The five groups, in order. */
    const juce::OwnedArray<OrbCluster>& getGroups() const noexcept { return groups; }

    bool getShowLabels() const noexcept { return showLabels; }

    /** Shows the short codes (true) or the glyphs on every orb; nothing when unchanged. */
    void setShowLabels (bool shouldShow);

    /** The one-item menu of the labels switch. */
    juce::PopupMenu buildLabelsMenu() const;

    /** Shows that menu at the target; choosing its item flips the switch as it was when opened. */
    void showLabelsMenu (juce::Component* target);

    /** Where the name of an orb of one of the groups is drawn while the mouse is over it, in the
        footer's coordinates. */
    juce::Rectangle<int> nameBoxOf (const OrbCluster& group, const DestOrbComponent& orb) const;

    /** Draws an orb's name in its box, the box in the coordinates of the context. */
    static void paintNameBox (juce::Graphics& g, juce::Rectangle<int> box, const juce::String& name);

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    ActivityClock& clock;
    juce::OwnedArray<OrbCluster> groups;
    bool showLabels = false;
    /** The name box as last drawn: the motif beneath it repaints on every tick, the box does not change. */
    juce::Image nameImage;
    juce::String nameImageText;
    ActivityClock::Subscription frames; ///< last: ends before the groups go

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationFooter)
};
} // namespace OMBRIX::UI
