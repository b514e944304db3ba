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

void FxLaneRegistry::setRouteField (int slot, RouteField field, float value) noexcept
{
    if (slot < 0 || slot >= kNumModulationSlots)
        return;

    auto& entry = routes[(size_t) slot];
    const auto choice = (std::int32_t) value;

    ++entry.busy;

    switch (field)
    {
        case RouteField::src: entry.src.exchange (choice); break;
        case RouteField::dst: entry.dst.exchange (choice); break;
        case RouteField::grainDst: entry.grainDst.exchange (choice); break;
        case RouteField::oeqDst: entry.oeqDst.exchange (choice); break;
        case RouteField::flDst: entry.flDst.exchange (choice); break;
        case RouteField::depth: entry.depth.exchange (value); break;
        case RouteField::lane: entry.lane.exchange (choice); break;
    }

    ++entry.version;
    --entry.busy;
}

void FxLaneRegistry::beginUpdate() noexcept
{
    updateDepth.fetch_add (1);

    for (auto& entry : routes)
        ++entry.busy;
}

void FxLaneRegistry::endUpdate() noexcept
{
    for (auto& entry : routes)
    {
        ++entry.version;
        --entry.busy;
    }

    updateDepth.fetch_sub (1);
}

bool FxLaneRegistry::readRoute (int slot, RouteValues& lastGood) const noexcept
{
    if (slot < 0 || slot >= kNumModulationSlots)
        return false;

    const auto& entry = routes[(size_t) slot];

    // A writer holds the busy count from before its first store until after it
    // bumped the version, so a write that overlaps this read is still busy at
    // the second look at the count or has bumped the version by then.
    if (entry.busy.load() != 0)
        return false;

    const auto versionBefore = entry.version.load();

    RouteValues read;
    read.src = entry.src.load();
    read.dst = entry.dst.load();
    read.grainDst = entry.grainDst.load();
    read.oeqDst = entry.oeqDst.load();
    read.flDst = entry.flDst.load();
    read.depth = entry.depth.load();
    read.lane = entry.lane.load();

    if (entry.busy.load() != 0 || entry.version.load() != versionBefore)
        return false;

    lastGood = read;
    return true;
}
