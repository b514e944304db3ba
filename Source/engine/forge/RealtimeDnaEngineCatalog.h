/*
    The catalogue of Diver Uror's realtime engines that the oscillator panels,
    the Diver Uror panel and the modulation editor offer: one donor engine per
    Forge parent that no native engine serves, in the parent table's order,
    then the native Harmonic Manifold engine. Built once, on first use, and
    read-only afterwards.
*/
#pragma once

#include <juce_core/juce_core.h>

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
} // namespace obdna
