#include "engine/fx/FxLaneRegistry.h"

void FxLaneRegistry::setRoute (int slot, const RouteValues& values) noexcept
{
    if (slot < 0 || slot >= kNumModulationSlots)
        return;

    auto& entry = routes[(size_t) slot];

    // The busy count and the version let the audio thread see a half-written entry and keep its last good copy.
    ++entry.busy;
    entry.src.exchange (values.src);
    entry.dst.exchange (values.dst);
    entry.grainDst.exchange (values.grainDst);
    entry.oeqDst.exchange (values.oeqDst);
    entry.flDst.exchange (values.flDst);
    entry.depth.exchange (values.depth);
    entry.lane.exchange (values.lane);
    ++entry.version;
    --entry.busy;
}
