/*
 * Sets up the shared visualiser host for the chorus: a constant table supplies the title, colours,
 * opening mode and knobs, and findFeed() looks up the lane's Chorus for its visual feed.
 */
#include "ui/fx/VavavovuzChorusPanel.h"

#include "engine/fx/modules/Chorus.h"
#include "ui/fx/LaneModuleLookup.h"

namespace Vavavovuz
{
namespace
{
// The knob rows follow the order of the Knob enum, so a new knob goes in at the same place in
// both.
const VisualizerHostPanel::PanelType kChorus { "Chorus",
                                               juce::Colour (0xff40e0d0),
                                               juce::Colour (0xff9370db),
                                               VavavovuzChorusPanel::kInitialMode,
                                               { { { "RATE", "Rate", "CHORUS_RATE", 147 },
                                                   { "DEPTH", "Depth", "CHORUS_DEPTH", 148 },
                                                   { "FEEDBACK", "Feedback", "CHORUS_FEEDBACK", 235 },
                                                   { "DELAY", "Delay", "CHORUS_CENTRE_DELAY", 236 },
                                                   { "MIX", "Mix", "CHORUS_MIX", 149 } } } };
} // namespace

VavavovuzChorusPanel::VavavovuzChorusPanel (const FxPanelContext& context, int l) : VisualizerHostPanel (context, l, kChorus) {}

ModulationVisualFeed* VavavovuzChorusPanel::findFeed() const
{
    // Null when the lookup finds no Chorus; otherwise the pointer is borrowed, not owned.
    auto* chorus = findModuleOnLane<Chorus> (chain, moduleType, lane);
    return chorus != nullptr ? &chorus->getVisualFeed() : nullptr;
}
} // namespace Vavavovuz
