/*
    FxLaneRegistry: which module occupies each of the eight FX lanes, and the
    32 modulation routes as the audio thread reads them.

    A writer raises an entry's busy count, stores the fields, bumps its
    version and lowers the count; the audio thread takes an entry only when
    it is not busy and its version did not change while it read, and
    otherwise keeps its last good copy. No lock is taken on either side.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

class FXModule;

struct FxLaneRegistry
{
    /** One FX lane. */
    struct LaneEntry
    {
        bool occupied = false;
        juce::String instanceId;
        int lane = -1;
        FXModule* module = nullptr; ///< not owned
        std::uint64_t generation = 0;
    };

    /** One modulation route as the audio thread sees it. */
    struct RouteEntry
    {
        std::atomic<std::int32_t> src { 0 };
        std::atomic<std::int32_t> dst { 0 };
        std::atomic<std::int32_t> grainDst { 0 };
        std::atomic<std::int32_t> oeqDst { 0 };
        std::atomic<std::int32_t> flDst { 0 };
        std::atomic<float> depth { 0.0f };
        std::atomic<std::int32_t> lane { -1 };
        std::atomic<std::int32_t> busy { 0 };
        std::atomic<std::uint64_t> version { 0 };
    };

    /** The values of one route as the message thread writes them. */
    struct RouteValues
    {
        std::int32_t src = 0;
        std::int32_t dst = 0;
        std::int32_t grainDst = 0;
        std::int32_t oeqDst = 0;
        std::int32_t flDst = 0;
        float depth = 0.0f;
        std::int32_t lane = -1;
    };

    /** The fields of a route entry that one slot parameter writes. */
    enum class RouteField
    {
        src,
        dst,
        grainDst,
        oeqDst,
        flDst,
        depth,
        lane
    };

    /** Stores a route for the audio thread (slot 0..31; others are ignored); message thread. */
    void setRoute (int slot, const RouteValues& values) noexcept;

    /** Stores one field of a route (an integer field takes the value as it is); any thread, lock-free. */
    void setRouteField (int slot, RouteField field, float value) noexcept;

    /** Raises the busy count of every route, so the audio thread keeps its last good bindings while a
        whole-state operation rewrites them; nests by counting. Message thread. */
    void beginUpdate() noexcept;

    /** Ends one beginUpdate(): advances every route's version and lowers its busy count. */
    void endUpdate() noexcept;

    /** Number of beginUpdate() calls not yet ended. */
    int getUpdateDepth() const noexcept { return updateDepth.load(); }

    /** Reads a route: takes the entry when no write overlapped the read and stores it in lastGood,
        else leaves lastGood as it was; returns true when the entry was taken. Audio thread, lock-free. */
    bool readRoute (int slot, RouteValues& lastGood) const noexcept;

    std::array<LaneEntry, kNumFxLanes> lanes;
    std::array<RouteEntry, kNumModulationSlots> routes;

private:
    std::atomic<int> updateDepth { 0 };
};
