/*
 * Supplies the shared visualiser host with the Phaser's names, colours and knob entries, and finds
 * the feed it draws from.
 */
#include "ui/fx/VavavovuzPhaserPanel.h"

#include "engine/fx/modules/Phaser.h"
#include "ui/fx/LaneModuleLookup.h"

namespace Vavavovuz
{
namespace
{
// Each knob entry pairs its caption and name with a parameter id and a number; the host receives
// the table by way of the constructor.
const VisualizerHostPanel::PanelType kPhaser { "Phaser",
                                               juce::Colour (0xffd05c00),
                                               juce::Colour (0xff20a0e0),
                                               VavavovuzPhaserPanel::kInitialMode,
                                               { { { "RATE", "Rate", "PHASER_RATE", 150 },
                                                   { "DEPTH", "Depth", "PHASER_DEPTH", 151 },
                                                   { "FEEDBACK", "Feedback", "PHASER_FEEDBACK", 237 },
                                                   { "CENTRE", "Centre", "PHASER_CENTRE_FREQ", 238 },
                                                   { "MIX", "Mix", "PHASER_MIX", 152 } } } };
} // namespace

VavavovuzPhaserPanel::VavavovuzPhaserPanel (const FxPanelContext& context, int l) : VisualizerHostPanel (context, l, kPhaser) {}

// Searches the chain on every call instead of keeping a pointer, and returns null when the panel's
// lane holds no Phaser.
ModulationVisualFeed* VavavovuzPhaserPanel::findFeed() const
{
    auto* phaser = findModuleOnLane<Phaser> (chain, moduleType, lane);
    return phaser != nullptr ? &phaser->getVisualFeed() : nullptr;
}
} // namespace Vavavovuz
