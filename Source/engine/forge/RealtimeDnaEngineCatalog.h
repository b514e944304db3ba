/*
    Diver Uror's realtime engines by id: the checks and display names of
    engine ids, the factory that creates an engine from its id, the
    process-wide descriptor cache, and the catalogue the oscillator panels,
    the Diver Uror panel and the modulation editor offer.

    Ids: "hme" is the native Harmonic Manifold engine; "forge." + a donor's
    stable id is the Forge parent material engine of that donor (donors
    served by a native engine are excluded). The catalogue lists one donor
    engine per Forge parent that is not excluded, in the parent table's
    order, then the native engine.

    Threads. The catalogue is built once on first use and read-only
    afterwards. The descriptor cache may be asked from any thread but
    creates engines under its mutex, so it belongs to the message thread and
    background threads, never to the audio thread; descriptors it hands out
    stay valid until the program ends and are read without locks.
*/
#pragma once

#include "engine/forge/RdnaEngine.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace obdna
{
/** One realtime engine as the catalogue lists it. */
struct RealtimeDnaCatalogEntry
{
    juce::String id;          ///< "forge." + the donor's id, or "hme"
    juce::String displayName; ///< the donor's display name, or "Harmonic Manifold"
    bool nativeVoice = false; ///< true only for the native engine, which starts its own menu group
};

/** The 23 entries in menu order. */
const std::vector<RealtimeDnaCatalogEntry>& realtimeDnaEngineCatalog();

/** "Harmonic Manifold Engine" for "hme", a donor's display name for "forge." + donor (excluded donors
    included), otherwise empty. */
juce::String realtimeDnaEngineDisplayName (const juce::String& engineId);

/** True for "hme" and for "forge." + a donor that is not excluded. */
bool isKnownRealtimeDnaEngineId (const juce::String& engineId);

/** A new engine for the id, or null with the reason in error. */
std::unique_ptr<Engine> createRealtimeDnaEngine (const juce::String& engineId, juce::String& error);

/** The descriptor of a known id, from the process-wide cache (an engine is created on first request and
    kept until the program ends; a failed creation is tried again next time); null otherwise. */
const RdnaEngineDescriptor* getRealtimeDnaEngineDescriptor (const juce::String& engineId);
} // namespace obdna
