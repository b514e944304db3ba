/*
    The FX module type names, in their fixed order. The names are stored in
    the chain state and in presets, so they never change.
*/
#pragma once

#include <array>

namespace Vavavovuz
{
/** Number of FX module types. */
constexpr int kNumFxModuleTypes = 11;

/** The type names in their fixed order. */
constexpr std::array<const char*, kNumFxModuleTypes> kFxModuleTypeNames {
    "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Fracture", "Prism", "Dynamics", "OmbrixEQ"
};
} // namespace Vavavovuz
