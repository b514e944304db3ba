/*
    VavavovuzPhaserPanel: the rack panel of the Phaser module: the shared
    visualiser-host panel in amber and blue, opening on the mandalas, with
    Rate, Depth and Mix always and Feedback and Centre when expanded.
    Message thread only.
*/
#pragma once

#include "ui/fx/VisualizerHostPanel.h"

namespace Vavavovuz
{
class VavavovuzPhaserPanel : public VisualizerHostPanel
{
public:
    /** The host's view when the panel opens. */
    static constexpr int kInitialMode = 1;

    VavavovuzPhaserPanel (const FxPanelContext& context, int lane);

private:
    Vavavovuz::ModulationVisualFeed* findFeed() const override;
};
} // namespace Vavavovuz
