/*
    VavavovuzChorusPanel: the rack panel of the Chorus module: the shared
    visualiser-host panel in turquoise and violet, opening on the pulsing
    mandala, with Rate, Depth and Mix always and Feedback and Delay when
    expanded. Message thread only.
*/
#pragma once

#include "ui/fx/VisualizerHostPanel.h"

namespace Vavavovuz
{
class VavavovuzChorusPanel : public VisualizerHostPanel
{
public:
    enum Knob
    {
        rate,
        depth,
        feedback,
        delay,
        mix
    };
    /** The host's view when the panel opens. */
    static constexpr int kInitialMode = 2;

    VavavovuzChorusPanel (const FxPanelContext& context, int lane);

private:
    Vavavovuz::ModulationVisualFeed* findFeed() const override;
};
} // namespace Vavavovuz
