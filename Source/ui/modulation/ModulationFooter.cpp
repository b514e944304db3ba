/*
 * Builds a row of orb clusters from a fixed destination table, lays them out in equal columns and
 * paints the hovered orb's full name above them. The constructor fills the clusters and then
 * subscribes to the activity clock, whose ticks reach each cluster through advance(). The label
 * switch is kept here and pushed down to clusters and orbs; a popup menu flips it once the user
 * has chosen.
 */
#include "ui/modulation/ModulationFooter.h"
#include "ui/common/Fonts.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// The pointers refer to string literals, so copies stay valid. A code is a short label and not a
// key: D1 appears under both OSCILLATOR and FILTER, with different ids.
struct FooterDestination
{
    int id;
    const char* code;
    const char* name;
};

struct FooterGroup
{
    const char* title;
    juce::uint32 colour;
    OrbCluster::Motif motif;
    std::vector<FooterDestination> destinations;
};

// Builds the table anew on each call. Its order is the order in which clusters are laid out from
// left to right and orbs are added.
std::vector<FooterGroup> footerGroups()
{
    using Motif = OrbCluster::Motif;
    return {
        { "OSCILLATOR", 0xff00bfff, Motif::Wave, { { 1, "PT", "Global Pitch" }, { 4, "FN", "Fine Tune" }, { 15, "MX", "Osc Mix" }, { 21, "L1", "Osc1 Level" }, { 2, "P1", "Osc1 Pitch" }, { 5, "F1", "Osc1 Fine" }, { 16, "W1", "Osc1 PWM" }, { 33, "T1", "Osc1 Wavetable" }, { 35, "G1", "Osc1 Forge" }, { 37, "A1", "Osc1 Warp" }, { 23, "D1", "Osc1 Uni Detune" }, { 24, "S1", "Osc1 Uni Spread" }, { 22, "L2", "Osc2 Level" }, { 3, "P2", "Osc2 Pitch" }, { 6, "F2", "Osc2 Fine" }, { 17, "W2", "Osc2 PWM" }, { 34, "T2", "Osc2 Wavetable" }, { 36, "G2", "Osc2 Forge" }, { 38, "A2", "Osc2 Warp" }, { 25, "D2", "Osc2 Uni Detune" }, { 26, "S2", "Osc2 Uni Spread" } } },
        { "FILTER", 0xffff8800, Motif::Pulse, { { 14, "BL", "Filter Balance" }, { 8, "C1", "Cutoff 1" }, { 9, "R1", "Resonance 1" }, { 10, "D1", "Filter1 Drive" }, { 73, "P1", "Phase Filter1 Sweep" }, { 11, "C2", "Cutoff 2" }, { 12, "R2", "Resonance 2" }, { 13, "D2", "Filter2 Drive" }, { 74, "P2", "Phase Filter2 Sweep" } } },
        { "SHAPE / MIX", 0xffaa00ff, Motif::Triangle, { { 7, "FM", "FM Amount" }, { 41, "DD", "Dist Drive" }, { 42, "DX", "Dist Mix" }, { 43, "DT", "Dist Tone" }, { 44, "LO", "EQ Low" }, { 45, "MF", "EQ Mid Freq" }, { 46, "MG", "EQ Mid Gain" }, { 47, "HI", "EQ High" }, { 112, "M1", "Macro 1" }, { 113, "M2", "Macro 2" }, { 114, "M3", "Macro 3" }, { 115, "M4", "Macro 4" }, { 116, "M5", "Macro 5" }, { 117, "M6", "Macro 6" }, { 118, "M7", "Macro 7" }, { 119, "M8", "Macro 8" } } },
        { "SPACE", 0xff3399ff, Motif::Ripples, { { 48, "DT", "Delay Time" }, { 49, "DF", "Delay Feedback" }, { 50, "DX", "Delay Mix" }, { 65, "RS", "Reverb Size" }, { 66, "RX", "Reverb Mix" } } },
        { "MOD FX", 0xffff00aa, Motif::Triangle, { { 67, "CR", "Chorus Rate" }, { 68, "CD", "Chorus Depth" }, { 69, "CM", "Chorus Mix" }, { 70, "PR", "Phaser Rate" }, { 71, "PD", "Phaser Depth" }, { 72, "PM", "Phaser Mix" }, { 75, "TS", "Time Scale" }, { 85, "AA", "Amp Attack" }, { 87, "AD", "Amp Decay" }, { 88, "AS", "Amp Sustain" }, { 89, "AR", "Amp Release" }, { 92, "FA", "Filter Attack" }, { 94, "FD", "Filter Decay" }, { 95, "FS", "Filter Sustain" }, { 96, "FR", "Filter Release" } } },
    };
}
} // namespace

ModulationFooter::ModulationFooter (ModulationRoutes& routes, ActivityClock& activity) : clock (activity)
{
    for (const auto& group : footerGroups())
    {
        auto* cluster = groups.add (std::make_unique<OrbCluster> (routes, group.title, juce::Colour (group.colour), group.motif));
        for (const auto& destination : group.destinations)
            cluster->addDestination (destination.id, destination.code, destination.name);
        addAndMakeVisible (cluster);
    }
    // Subscribed last, so that the clusters are in place before a tick can call advance().
    frames = clock.subscribe (*this, OrbCluster::kTimerIntervalMs, [this]
                              { advance(); });
}

ModulationFooter::~ModulationFooter()
{
    // The callback captures this, so the subscription ends before the members it uses are
    // destroyed.
    frames.reset();
}

void ModulationFooter::advance()
{
    // Read once per tick, so that the clusters all advance to the same moment.
    const auto seconds = clock.getAnimationSeconds();
    const auto liveness = clock.getLiveness();
    for (auto* group : groups)
        group->advance (seconds, liveness);
}

void ModulationFooter::setShowLabels (bool shouldShow)
{
    if (shouldShow == showLabels)
        return;

    // The flag is held here, in each cluster and in each orb, so a change has to go through this
    // method to keep them in step.
    showLabels = shouldShow;
    for (auto* group : groups)
    {
        group->showLabels = shouldShow;
        for (auto* orb : group->getOrbs())
        {
            orb->showLabel = shouldShow;
            orb->repaint();
        }
        group->repaint();
    }
    repaint();
}

juce::PopupMenu ModulationFooter::buildLabelsMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (kLabelsItem, showLabels ? "Hide destination labels" : "Show destination labels", true, showLabels);
    return menu;
}

void ModulationFooter::showLabelsMenu (juce::Component* target)
{
    // Remembered when the menu opens, so the choice does what its text said even if the labels
    // change before the answer arrives. The safe pointer covers a footer deleted while the menu is
    // up.
    const auto wasShown = showLabels;
    buildLabelsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target),
                                     [safeThis = juce::Component::SafePointer<ModulationFooter> (this), wasShown] (int result)
                                     {
                                         if (safeThis != nullptr && result == kLabelsItem)
                                             safeThis->setShowLabels (! wasShown);
                                     });
}

void ModulationFooter::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showLabelsMenu (this);
}

void ModulationFooter::resized()
{
    const auto n = groups.size();
    if (n == 0)
        return;

    auto remaining = juce::jmax (0, getWidth() - 24);
    // Margins are 12 pixels and gaps 8. With five groups and a width of 1024, 1000 remain and
    // (1000 - 40 + 8) / 5 gives columns of 193; the 3 pixels left over stay at the right. The test
    // for zero groups above protects this division.
    const auto column = (remaining - 8 * n + 8) / n;
    auto x = 12;

    for (int i = 0; i < n; ++i)
    {
        const auto w = juce::jmin (remaining, column);
        groups[i]->setBounds (x, 12, w, juce::jmax (0, getHeight() - 24));
        remaining -= w;
        x += w;

        if (i < n - 1)
        {
            const auto gap = juce::jmin (remaining, 8);
            remaining -= gap;
            x += gap;
        }
    }
}

namespace
{
juce::Font nameFont()
{
    // Used both to measure and to draw the name, so the box fits its text.
    return ombrix::makeRajdhaniFont (12.0f, juce::Font::plain);
}
} // namespace

juce::Rectangle<int> ModulationFooter::nameBoxOf (const OrbCluster& group, const DestOrbComponent& orb) const
{
    // The cluster's position is added to the orb's to get footer coordinates. Text 60.2 wide gives
    // a box of 61 + 14 = 75, centred on the orb; it starts 22 above the orb and is 20 high, which
    // leaves a gap of 2.
    const auto width = (int) std::ceil (nameFont().getStringWidthFloat (orb.getFullName())) + 14;
    return { group.getX() + orb.getX() + orb.getWidth() / 2 - width / 2, group.getY() + orb.getY() - 22, width, 20 };
}

void ModulationFooter::paintNameBox (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& name)
{
    const auto box = area.toFloat();
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 242));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 51));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setFont (nameFont());
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 230));
    g.drawText (name, box, juce::Justification::centred, false);
}

// Stops at the first visible orb under the mouse, so at most one name is painted.
void ModulationFooter::paintOverChildren (juce::Graphics& g)
{
    for (auto* group : groups)
        for (auto* orb : group->getOrbs())
        {
            if (! orb->isVisible() || ! orb->isUnderMouse())
                continue;

            const auto box = nameBoxOf (*group, *orb);
            if (! g.clipRegionIntersects (box))
                return;
            // At another pixel scale the name is drawn directly, since the cached image holds one
            // pixel per unit and would be resampled.
            if (std::abs (g.getInternalContext().getPhysicalPixelScaleFactor() - 1.0f) > 1.0e-4f)
            {
                paintNameBox (g, box, orb->getFullName());
                return;
            }
            // The image is rebuilt for another name or box size only; a change of position reuses
            // it.
            if (nameImageText != orb->getFullName() || nameImage.getBounds() != box.withZeroOrigin())
            {
                // Starts out transparent, so the corners outside the rounded box let the orbs show
                // through.
                nameImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
                juce::Graphics layer (nameImage);
                paintNameBox (layer, box.withZeroOrigin(), orb->getFullName());
                nameImageText = orb->getFullName();
            }
            g.drawImageAt (nameImage, box.getX(), box.getY());
            return;
        }
}
} // namespace OMBRIX::UI
