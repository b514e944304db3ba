/*
    FxLaneRegistry: which EQ instance lives in which FX lane, and what each of
    the 32 modulation routes targets, as the audio thread reads them.

    The audio thread turns a route aimed at an EQ band into a decision (this
    route's target is, or is not, the live EQ of lane L) without locks,
    strings or the state tree, while the message thread (or the thread that
    runs a state operation) installs, moves and removes instances and rewires
    routes.

    Write protocol per route entry: busy + 1, stores, version + 1, busy - 1.
    Read protocol: busy 0, version, fields, busy still 0 and the same version;
    otherwise the reader falls back to its last good copy of the route, which
    it keeps only while that copy is of the current generation and, for an EQ
    route, its instance is still the one published in its lane. A
    registry-wide hold (UpdateHold) makes every read fall back while a state
    operation replaces the whole sound. Lane cells publish each lane's
    instance serial and generation; a writer that removes an instance clears
    "present" first, one that installs it sets "present" last.

    Serial numbers and generations come from 64-bit counters that stop at
    their top value instead of wrapping; 0 always means none.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Vavavovuz
{
class FxLaneRegistry
{
public:
    /** One installed EQ instance. */
    struct OeqInstanceEntry
    {
        bool inUse = false;
        std::string instanceId;
        std::int32_t lane = -1;
        std::uint64_t serial = 0;
        std::uint64_t generation = 0;
    };

    /** What a rebuild installs in one lane. */
    struct OeqInstanceRequest
    {
        bool valid = false;
        std::string instanceId;
        std::int32_t lane = -1;
    };

    /** One route as a rebuild binds it. */
    struct FxRouteDescriptor
    {
        std::int32_t source = 0;
        std::int32_t destination = 0;
        std::int32_t grainDestination = 0;
        std::int32_t oeqDestination = 0;
        float depth = 0.0f;
        std::int32_t lane = -1;
        std::string instanceId;
        std::int32_t forgeLiveDestination = 0;
    };

    /** The values of one route. */
    struct FxRouteBindingCopy
    {
        std::int32_t source = 0;
        std::int32_t destination = 0;
        std::int32_t grainDestination = 0;
        std::int32_t oeqDestination = 0;
        float depth = 0.0f;
        std::int32_t lane = -1;
        std::uint64_t instanceSerial = 0;
        std::uint64_t generation = 0;
        bool resolved = false;
        std::int32_t forgeLiveDestination = 0;
    };

    /** The result of a read: found, and whether from the live entry or the last good copy. */
    struct FxRouteBindingView
    {
        bool found = false;
        bool live = false;
        bool fromLastGood = false;
        bool targetLive = false;
        FxRouteBindingCopy values;
    };

    /** One reading thread's last good copies; a reader must not share its copies with another thread. */
    struct ReaderCopies
    {
        std::array<FxRouteBindingCopy, OMBRIX::kNumModulationSlots> lastGood {};
        std::array<bool, OMBRIX::kNumModulationSlots> lastGoodValid {};
    };

    /** The route parameters a parameter listener updates one at a time. */
    enum class RouteField
    {
        source,
        destination,
        grainDestination,
        oeqDestination,
        forgeLiveDestination,
        depth
    };

    /** A scoped registry-wide hold: endUpdate once when released or destroyed; empty without a registry. */
    class UpdateHold
    {
    public:
        UpdateHold() = default;
        explicit UpdateHold (FxLaneRegistry* registryToHold) noexcept;
        ~UpdateHold() { release(); }
        UpdateHold (UpdateHold&& other) noexcept : registry (other.registry) { other.registry = nullptr; }
        UpdateHold& operator= (UpdateHold&&) = delete;
        UpdateHold (const UpdateHold&) = delete;
        UpdateHold& operator= (const UpdateHold&) = delete;

        void release() noexcept;

    private:
        FxLaneRegistry* registry = nullptr;
    };

    /** A scoped hold of one route entry. */
    class RouteEditHold
    {
    public:
        RouteEditHold (FxLaneRegistry& registryToHold, int routeIndex) noexcept;
        ~RouteEditHold();
        RouteEditHold (const RouteEditHold&) = delete;
        RouteEditHold& operator= (const RouteEditHold&) = delete;

    private:
        FxLaneRegistry& registry;
        int index;
    };

    //==============================================================================
    // Writers (one at a time: the message thread or the thread running a state operation)

    /** Raises the registry's and every route's busy count; nests. */
    void beginUpdate() noexcept;

    /** Ends one beginUpdate: every route's version + 1, the write count + 1, then every route's busy - 1,
        then the registry's. */
    void endUpdate() noexcept;

    /** Number of beginUpdate calls not yet ended. */
    int getUpdateDepth() const noexcept { return busy.load(); }

    /** busy + 1 of one route entry (0..31; others are ignored). */
    void beginRouteEdit (int routeIndex) noexcept;

    /** version + 1, the write count + 1, then busy - 1, of one route entry. */
    void endRouteEdit (int routeIndex) noexcept;

    /** Stores one route parameter (integers rounded to nearest, ties to even); any thread, lock-free. */
    void updateRouteField (int routeIndex, RouteField field, float value) noexcept;

    /** Installs the eight requested instances (colliding ids or lanes install neither) under a new generation
        and binds the 32 routes; returns the generation, 0 when the counter is exhausted. */
    std::uint64_t rebuildInstances (const std::array<OeqInstanceRequest, OMBRIX::kNumFxLanes>& requests,
                                    const std::array<FxRouteDescriptor, OMBRIX::kNumModulationSlots>& routes);

    /** Installs one new instance in a free lane; refused for an id installed before, even if since removed. */
    bool registerInstance (const std::string& instanceId, int lane);

    /** Removes the instance; returns the number of routes that targeted it (they lose their EQ target). */
    int unregisterInstance (const std::string& instanceId) noexcept;

    /** Moves the instance to a free lane: -1 refused, 0 already there, else the number of routes retargeted. */
    int moveInstance (const std::string& instanceId, int newLane) noexcept;

    /** Points a route at an instance in a lane with an EQ destination; true when it resolved. */
    bool setRouteBinding (int routeIndex, const std::string& instanceId, int lane, int oeqDestination);

    /** The only installed instance with the id, or null (also when two carry it). */
    const OeqInstanceEntry* findInstance (const std::string& instanceId) const noexcept;

    /** The generation in force, 0 until the first rebuild or registration. */
    std::uint64_t getCurrentGeneration() const noexcept { return currentGeneration.load(); }

    /** Moves on with every finished write (one route's edit or a registry-wide hold): a reader that saw the
        same count before reads, and got live entries, holds what a new read would give. */
    std::uint64_t getWriteCount() const noexcept { return writes.load(); }

    //==============================================================================
    // Reader (never blocks, never allocates)

    /** Reads a route: the live entry when no write overlaps, else the reader's usable last good copy, else
        the empty view (lane -1). */
    FxRouteBindingView readRouteBinding (int routeIndex, ReaderCopies& copies) const noexcept;

private:
    struct RouteEntry
    {
        std::atomic<std::int32_t> source { 0 };
        std::atomic<std::int32_t> destination { 0 };
        std::atomic<std::int32_t> grainDestination { 0 };
        std::atomic<std::int32_t> oeqDestination { 0 };
        std::atomic<std::int32_t> forgeLiveDestination { 0 };
        std::atomic<float> depth { 0.0f };
        std::atomic<std::int32_t> lane { -1 };
        std::atomic<std::uint64_t> instanceSerial { 0 };
        std::atomic<std::uint64_t> generation { 0 };
        std::atomic<std::int32_t> resolved { 0 };
        std::atomic<std::int32_t> busy { 0 };
        std::atomic<std::uint64_t> version { 0 };
    };

    struct OeqLaneCell
    {
        std::atomic<std::uint64_t> serial { 0 };
        std::atomic<std::uint64_t> generation { 0 };
        std::atomic<std::int32_t> present { 0 };
    };

    static std::uint64_t nextFrom (std::atomic<std::uint64_t>& counter) noexcept;
    bool isKnownInstanceId (const std::string& instanceId) const noexcept;
    bool isTargetLive (const FxRouteBindingCopy& values) const noexcept;
    void publishLane (int lane, std::uint64_t serial, std::uint64_t generation) noexcept;
    void clearLane (int lane) noexcept;

    std::array<RouteEntry, OMBRIX::kNumModulationSlots> routes;
    std::array<OeqLaneCell, OMBRIX::kNumFxLanes> laneCells;
    std::array<OeqInstanceEntry, OMBRIX::kNumFxLanes> instances;
    std::array<std::string, OMBRIX::kNumModulationSlots> routeInstanceIds;
    std::vector<std::string> knownInstanceIds;
    std::atomic<std::int32_t> busy { 0 };
    std::atomic<std::uint64_t> nextSerial { 0 };
    std::atomic<std::uint64_t> nextGeneration { 0 };
    std::atomic<std::uint64_t> currentGeneration { 0 };
    std::atomic<std::uint64_t> writes { 0 };
};
} // namespace Vavavovuz
