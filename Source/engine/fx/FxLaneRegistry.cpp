/*
 * Tracks which EQ instance sits in each FX lane and what each modulation route points at, and lets
 * a reader copy a route without locking. Writers raise busy counts, store the fields, advance the
 * versions and drop the counts again; the hold types pair these steps. readRouteBinding accepts a
 * copy only if no writer was seen and the version stood still, and otherwise falls back on the
 * reader's last good copy. A route is tied to its instance by lane, serial and generation, which
 * laneCells publishes for comparison. The instance table and the id strings are plain data that
 * readRouteBinding does not touch, so writing calls must not overlap.
 */
#include "engine/fx/FxLaneRegistry.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
std::int32_t roundedChoice (float value) noexcept
{
    // A tie goes to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. NaN
    // and infinity give 0.
    return std::isfinite (value) ? (std::int32_t) std::nearbyint (value) : 0;
}

bool isLane (int lane) noexcept
{
    return lane >= 0 && lane < kNumFxLanes;
}

bool isRoute (int routeIndex) noexcept
{
    return routeIndex >= 0 && routeIndex < kNumModulationSlots;
}
} // namespace

//==============================================================================
FxLaneRegistry::UpdateHold::UpdateHold (FxLaneRegistry* registryToHold) noexcept : registry (registryToHold)
{
    // A null registry makes a hold that does nothing, for callers that may have no registry.
    if (registry != nullptr)
        registry->beginUpdate();
}

void FxLaneRegistry::UpdateHold::release() noexcept
{
    if (registry != nullptr)
        registry->endUpdate();

    // Forgetting the registry makes a repeated release harmless: endUpdate runs once for one
    // beginUpdate, and the busy counts stay balanced.
    registry = nullptr;
}

FxLaneRegistry::RouteEditHold::RouteEditHold (FxLaneRegistry& registryToHold, int routeIndex) noexcept
    : registry (registryToHold), index (routeIndex)
{
    // An index outside the routes is ignored here and again in the destructor, so the pair stays
    // balanced for it too.
    registry.beginRouteEdit (index);
}

FxLaneRegistry::RouteEditHold::~RouteEditHold()
{
    registry.endRouteEdit (index);
}

//==============================================================================
std::uint64_t FxLaneRegistry::nextFrom (std::atomic<std::uint64_t>& counter) noexcept
{
    // A failed exchange reloads value, so the loop retries from the current count. A counter at 5
    // hands out 6.
    auto value = counter.load();

    // An exhausted counter gives 0 from then on rather than wrapping to an old number.
    while (value != ~std::uint64_t { 0 })
        if (counter.compare_exchange_weak (value, value + 1))
            return value + 1;

    // 0 therefore means "no number": registerInstance refuses it, and isTargetLive rejects a
    // binding that carries it.
    return 0;
}

void FxLaneRegistry::beginUpdate() noexcept
{
    // Must come before the first store of an update, so that a reader sees the writer or a changed
    // version. These are counts rather than flags, so holds may nest.
    ++busy;

    for (auto& entry : routes)
        ++entry.busy;
}

void FxLaneRegistry::endUpdate() noexcept
{
    // The versions advance before the busy counts drop. A reader that started at version 7 and
    // finishes after the update finds nothing busy, but sees version 8 and discards its mixed
    // copy.
    for (auto& entry : routes)
        ++entry.version;

    // Counted while every entry is still busy: a reader that takes the new
    // count then falls back to its copies, and reads again the next time.
    ++writes;

    for (auto& entry : routes)
        --entry.busy;

    --busy;
}

void FxLaneRegistry::beginRouteEdit (int routeIndex) noexcept
{
    if (isRoute (routeIndex))
        ++routes[(size_t) routeIndex].busy;
}

void FxLaneRegistry::endRouteEdit (int routeIndex) noexcept
{
    if (! isRoute (routeIndex))
        return;

    auto& entry = routes[(size_t) routeIndex];
    ++entry.version;
    ++writes;
    --entry.busy;
}

void FxLaneRegistry::updateRouteField (int routeIndex, RouteField field, float value) noexcept
{
    if (! isRoute (routeIndex))
        return;

    auto& entry = routes[(size_t) routeIndex];
    // The route is marked busy even for one field, since a reader copies all fields together and
    // must not pair the new value with older ones.
    beginRouteEdit (routeIndex);

    // Choices arrive as floats and are rounded, so 2.6 selects 3. Changing oeqDestination here
    // leaves the route's lane, serial and resolved state alone; setRouteBinding sets those
    // together.
    switch (field)
    {
        case RouteField::source: entry.source.store (roundedChoice (value)); break;
        case RouteField::destination: entry.destination.store (roundedChoice (value)); break;
        case RouteField::grainDestination: entry.grainDestination.store (roundedChoice (value)); break;
        case RouteField::oeqDestination: entry.oeqDestination.store (roundedChoice (value)); break;
        case RouteField::forgeLiveDestination: entry.forgeLiveDestination.store (roundedChoice (value)); break;
        // An amount, not a choice, so it is stored unrounded.
        case RouteField::depth: entry.depth.store (value); break;
    }

    endRouteEdit (routeIndex);
}

//==============================================================================
const FxLaneRegistry::OeqInstanceEntry* FxLaneRegistry::findInstance (const std::string& instanceId) const noexcept
{
    if (instanceId.empty())
        return nullptr;

    const OeqInstanceEntry* found = nullptr;

    for (const auto& entry : instances)
    {
        if (! entry.inUse || entry.instanceId != instanceId)
            continue;

        // Two entries with the same id leave it open which is meant, so neither is returned.
        if (found != nullptr)
            return nullptr;

        found = &entry;
    }

    return found;
}

// An id stays known after unregisterInstance, so registerInstance refuses it from then on;
// rebuildInstances does not, and may bring it back.
bool FxLaneRegistry::isKnownInstanceId (const std::string& instanceId) const noexcept
{
    for (const auto& known : knownInstanceIds)
        if (known == instanceId)
            return true;

    return false;
}

void FxLaneRegistry::publishLane (int lane, std::uint64_t serial, std::uint64_t generation) noexcept
{
    auto& cell = laneCells[(size_t) lane];
    cell.serial.store (serial);
    cell.generation.store (generation);
    // Set last, so a reader that finds the lane present also finds the serial and generation
    // stored before it. clearLane goes the other way and withdraws this mark first.
    cell.present.store (1);
}

void FxLaneRegistry::clearLane (int lane) noexcept
{
    auto& cell = laneCells[(size_t) lane];
    cell.present.store (0);
    cell.serial.store (0);
    cell.generation.store (0);
}

std::uint64_t FxLaneRegistry::rebuildInstances (const std::array<OeqInstanceRequest, kNumFxLanes>& requests,
                                                const std::array<FxRouteDescriptor, kNumModulationSlots>& descriptors)
{
    // Held over the whole rebuild, so no reader accepts a route whose instance, lane and
    // generation come from different states.
    const UpdateHold hold (this);
    const auto generation = nextFrom (nextGeneration);
    std::array<OeqInstanceEntry, kNumFxLanes> fresh {};

    for (size_t i = 0; i < requests.size(); ++i)
    {
        const auto& request = requests[i];

        if (! request.valid || request.instanceId.empty() || ! isLane (request.lane))
            continue;

        auto collides = false;

        // A clash of id or lane drops both sides rather than letting the first win: if requests 0
        // and 3 both ask for lane 2, lane 2 stays empty.
        for (size_t j = 0; j < requests.size() && ! collides; ++j)
            collides = j != i && requests[j].valid
                       && (requests[j].instanceId == request.instanceId || requests[j].lane == request.lane);

        if (collides)
            continue;

        // Stored at its lane, not at its place among the requests; the other methods rely on an
        // entry's index being its lane. The serial is new even for an id that was there before, so
        // older copies cannot match it.
        fresh[(size_t) request.lane] = { true, request.instanceId, request.lane, nextFrom (nextSerial), generation };

        if (! isKnownInstanceId (request.instanceId))
            knownInstanceIds.push_back (request.instanceId);
    }

    // Must precede the route loop, because findInstance searches this table.
    for (size_t lane = 0; lane < instances.size(); ++lane)
        instances[lane] = fresh[lane];

    for (size_t k = 0; k < routes.size(); ++k)
    {
        const auto& descriptor = descriptors[k];
        auto& entry = routes[k];
        entry.source.store (descriptor.source);
        entry.destination.store (descriptor.destination);
        entry.grainDestination.store (descriptor.grainDestination);
        entry.oeqDestination.store (descriptor.oeqDestination);
        entry.forgeLiveDestination.store (descriptor.forgeLiveDestination);
        entry.depth.store (descriptor.depth);
        entry.lane.store (descriptor.lane);
        entry.generation.store (generation);
        routeInstanceIds[k] = descriptor.instanceId;

        const auto* instance = descriptor.instanceId.empty() ? nullptr : findInstance (descriptor.instanceId);
        // The instance must exist and sit in the lane the descriptor names. Otherwise the route
        // keeps its fields but gets serial 0 and counts as unresolved.
        const auto resolved = instance != nullptr && instance->lane == descriptor.lane;
        entry.instanceSerial.store (resolved ? instance->serial : 0);
        entry.resolved.store (resolved ? 1 : 0);
    }

    // Every lane is rewritten, including those without an instance, so nothing published before
    // the rebuild stays present.
    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto& entry = fresh[(size_t) lane];
        auto& cell = laneCells[(size_t) lane];
        cell.serial.store (entry.inUse ? entry.serial : 0);
        cell.generation.store (entry.inUse ? generation : 0);
        cell.present.store (entry.inUse ? 1 : 0);
    }

    // Stored after routes and lanes are complete. From here on, last good copies of an earlier
    // generation are refused by readRouteBinding.
    currentGeneration.store (generation);
    return generation;
}

bool FxLaneRegistry::registerInstance (const std::string& instanceId, int lane)
{
    // An occupied lane or an id seen before is refused, never replaced, and nothing has changed by
    // then.
    if (instanceId.empty() || ! isLane (lane) || isKnownInstanceId (instanceId) || findInstance (instanceId) != nullptr
        || instances[(size_t) lane].inUse)
        return false;

    const UpdateHold hold (this);
    auto generation = currentGeneration.load();

    // Generation 0 means none yet, so the first registration without a rebuild opens one. Later
    // registrations join the current generation, which keeps existing bindings valid.
    if (generation == 0)
    {
        generation = nextFrom (nextGeneration);
        currentGeneration.store (generation);
    }

    const auto serial = nextFrom (nextSerial);

    if (serial == 0 || generation == 0)
        return false;

    instances[(size_t) lane] = { true, instanceId, lane, serial, generation };
    knownInstanceIds.push_back (instanceId);
    // Routes are not touched here; setRouteBinding ties one to the new instance.
    publishLane (lane, serial, generation);
    return true;
}

int FxLaneRegistry::unregisterInstance (const std::string& instanceId) noexcept
{
    const auto* found = findInstance (instanceId);

    if (found == nullptr)
        return 0;

    const UpdateHold hold (this);
    auto& entry = instances[(size_t) found->lane];
    const auto lane = entry.lane;
    // Copied because the entry's own id is cleared below, while the route loop still has to
    // compare against it.
    const auto id = entry.instanceId;
    entry.inUse = false;
    entry.instanceId.clear();
    entry.serial = 0;
    entry.generation = 0;

    if (isLane (lane))
        clearLane (lane);

    auto count = 0;

    for (size_t k = 0; k < routes.size(); ++k)
    {
        if (routeInstanceIds[k] != id)
            continue;

        routeInstanceIds[k].clear();
        // Destination 0 lies outside the EQ range readRouteBinding tests, so the route is no
        // longer an EQ route. Its source, depth and other destinations stay.
        routes[k].oeqDestination.store (0);
        routes[k].instanceSerial.store (0);
        routes[k].resolved.store (0);
        ++count;
    }

    return count;
}

int FxLaneRegistry::moveInstance (const std::string& instanceId, int newLane) noexcept
{
    // The result tells three cases apart: -1 for a refused move, 0 when the instance is already
    // there or no route names it, otherwise the number of routes that followed it.
    const auto* found = isLane (newLane) ? findInstance (instanceId) : nullptr;

    if (found == nullptr)
        return -1;

    if (found->lane == newLane)
        return 0;

    if (instances[(size_t) newLane].inUse)
        return -1;

    const UpdateHold hold (this);
    // A copy is needed because found points into the slot that is emptied two steps later.
    auto moved = *found;
    const auto oldLane = moved.lane;
    instances[(size_t) oldLane] = {};
    moved.lane = newLane;
    instances[(size_t) newLane] = moved;
    clearLane (oldLane);
    // Serial and generation travel with the instance; only the lane changes. A reader's older copy
    // still names the old lane, whose cell is now cleared, so it no longer counts as live.
    publishLane (newLane, moved.serial, moved.generation);

    auto count = 0;

    for (size_t k = 0; k < routes.size(); ++k)
    {
        if (routeInstanceIds[k] != moved.instanceId)
            continue;

        routes[k].lane.store (newLane);
        routes[k].instanceSerial.store (moved.serial);
        routes[k].generation.store (moved.generation);
        routes[k].resolved.store (1);
        ++count;
    }

    return count;
}

bool FxLaneRegistry::setRouteBinding (int routeIndex, const std::string& instanceId, int lane, int oeqDestination)
{
    if (! isRoute (routeIndex))
        return false;

    const RouteEditHold hold (*this, routeIndex);
    auto& entry = routes[(size_t) routeIndex];
    // Kept even when no such instance exists, so that a later moveInstance or unregisterInstance
    // can find the route by its id.
    routeInstanceIds[(size_t) routeIndex] = instanceId;
    entry.oeqDestination.store (oeqDestination);
    entry.lane.store (lane);
    entry.generation.store (currentGeneration.load());

    const auto* instance = findInstance (instanceId);
    const auto resolved = instance != nullptr && instance->lane == lane;
    entry.instanceSerial.store (resolved ? instance->serial : 0);
    entry.resolved.store (resolved ? 1 : 0);
    // False means the binding is unresolved, not that nothing changed: id, lane and destination
    // have been stored. Only a bad route index leaves everything as it was.
    return resolved;
}

//==============================================================================
bool FxLaneRegistry::isTargetLive (const FxRouteBindingCopy& values) const noexcept
{
    // Zero serials and generations are rejected first, because a cleared lane cell holds zeros as
    // well and must not pass as a match.
    if (! values.resolved || ! isLane (values.lane) || values.instanceSerial == 0 || values.generation == 0
        || values.generation != currentGeneration.load())
        return false;

    const auto& cell = laneCells[(size_t) values.lane];
    return cell.present.load() != 0 && cell.serial.load() == values.instanceSerial
           && cell.generation.load() == values.generation;
}

FxLaneRegistry::FxRouteBindingView FxLaneRegistry::readRouteBinding (int routeIndex, ReaderCopies& copies) const noexcept
{
    FxRouteBindingView view;

    if (! isRoute (routeIndex))
        return view;

    const auto& entry = routes[(size_t) routeIndex];

    // A busy route is not waited for; the reader goes straight to its last good copy, so a writer
    // cannot stall it.
    if (busy.load() == 0 && entry.busy.load() == 0)
    {
        const auto versionBefore = entry.version.load();
        FxRouteBindingCopy read;
        read.source = entry.source.load();
        read.destination = entry.destination.load();
        read.grainDestination = entry.grainDestination.load();
        read.oeqDestination = entry.oeqDestination.load();
        read.forgeLiveDestination = entry.forgeLiveDestination.load();
        read.depth = entry.depth.load();
        read.lane = entry.lane.load();
        read.instanceSerial = entry.instanceSerial.load();
        read.generation = entry.generation.load();
        read.resolved = entry.resolved.load() != 0;

        // Both tests are needed: busy reveals a writer still at work, the version one that began
        // and finished during the copying.
        if (entry.busy.load() == 0 && entry.version.load() == versionBefore)
        {
            // Written without synchronisation, so each concurrent reader needs its own
            // ReaderCopies.
            copies.lastGood[(size_t) routeIndex] = read;
            copies.lastGoodValid[(size_t) routeIndex] = true;
            view.found = true;
            view.live = true;
            view.values = read;
            view.targetLive = isTargetLive (read);
            return view;
        }
    }

    // The last good copy stands in only while it is of the current generation and, for an EQ route,
    // its instance is still the one published in its lane.
    const auto& copy = copies.lastGood[(size_t) routeIndex];
    const auto isEqRoute = copy.oeqDestination >= 1 && copy.oeqDestination <= 30;

    // Other routes may use an old copy without a live instance, since they do not depend on one. A
    // copy of generation 0 is never reused, so before the first generation a disturbed read finds
    // nothing.
    if (! copies.lastGoodValid[(size_t) routeIndex] || copy.generation == 0 || copy.generation != currentGeneration.load()
        || (isEqRoute && ! (copy.resolved && isTargetLive (copy))))
        return view;

    view.found = true;
    view.fromLastGood = true;
    view.values = copy;
    view.targetLive = isTargetLive (copy);
    return view;
}
} // namespace Vavavovuz
