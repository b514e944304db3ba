/*
    The 33 procedural factory tables in their fixed slot order (slots 2 to 34,
    after "Basic Shapes" in slot 1). Presets store slot numbers and names, so
    the order and the names below never change.
*/
#pragma once

#include "engine/wavetable/WavetableSet.h"

#include <array>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
/** One factory table: its display name and the builder of its 64 frames. */
struct FactoryWavetableDefinition
{
    const char* name;                         ///< display name, stored in presets
    void (*build) (std::vector<float>& flat); ///< fills 64 finished frames of 2048 samples
};

/** The factory tables in slot order: index 0 is slot 2. */
const std::array<FactoryWavetableDefinition, kNumFactoryWavetables>& getFactoryWavetableDefinitions();

/** Builds the factory table at index 0..32 (slot index + 2) with its mip levels. */
std::shared_ptr<OMBRIX::Wavetable::WavetableSet> makeFactoryWavetable (int index);
} // namespace OMBRIX::Wavetable
