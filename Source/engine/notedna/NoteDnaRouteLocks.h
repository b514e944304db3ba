/*
    The route arithmetic of Note DNA: how a note's locks on the modulation
    slots' source, destination and grain destination choices turn the 32
    routes into the routes that note plays, and which slots and routes are
    evaluated per voice. The availability rules of the editor and the voices
    share it. Pure functions; any thread.
*/
#pragma once

#include "engine/ModulationSlot.h"
#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <array>

namespace OMBRIX::NoteDNA
{
constexpr int kNumRouteSlots = 32;
using RouteSlots = std::array<OMBRIX::ModulationSlot, kNumRouteSlots>;

/** Destinations a voice applies itself: 1..40, 73..111, 120..128, 183..190. */
bool isVoiceModulationDestination (int destination) noexcept;

/** Destinations a note's destination lock may choose: 0, the voice destinations and "Route 1 Depth".."Route 32 Depth" (191..222). */
bool isNoteDnaRouteDestination (int destination) noexcept;

/** A source a note plays: 1..23 or 25. */
bool isNoteModulationSource (int source) noexcept;

/** The slot 0..31 a routing target (source, destination, grain destination or depth) belongs to, else -1. */
int modulationSlotOfNoteDnaTarget (int targetId) noexcept;

/** The routes a note plays: the input routes with the note's source, destination and grain destination locks. */
RouteSlots applyNoteDnaRouteLocks (const RouteSlots& in, const OMBRIX::NoteDNA::NoteDnaNoteLocks& locks) noexcept;

/** Whether slot index of the routes is evaluated per voice. */
bool isVoiceLevelSlot (const RouteSlots& slots, int index) noexcept;

/** Whether a route is evaluated per voice, given which oscillators play through their grain engine. */
bool isVoiceLevelRoute (const OMBRIX::ModulationSlot& route, bool osc1Granular, bool osc2Granular) noexcept;
} // namespace OMBRIX::NoteDNA
