/*
    Counts and fixed positions of the host-visible parameter layout. The
    order of the layout is part of the plug-in's interface: hosts, presets and
    the performance page's addressing map rely on it, so these numbers only
    ever grow at the end.
*/
#pragma once

/** Number of parameters in the layout. */
constexpr int kNumLayoutParameters = 2219;

/** Length of the base block (positions 0 to 1598). */
constexpr int kBaseBlockParameterCount = 1599;

/** Length of the prefix that ends with the grain block and its slot selectors. */
constexpr int kGrainPrefixParameterCount = 1659;

/** Length of the prefix that ends with the EQ lane block and its slot selectors. */
constexpr int kOeqPrefixParameterCount = 2139;

/** Number of parameter ids the processor listens to. */
constexpr int kNumListenedParameterIds = 2066;

/** Number of main oscillators. */
constexpr int kNumMainOscillators = 2;

/** Number of global LFOs. */
constexpr int kNumLfos = 8;

/** Number of macros. */
constexpr int kNumMacros = 8;

/** Number of modulation matrix slots (routes). */
constexpr int kNumModulationSlots = 32;

/** Number of arpeggiator steps. */
constexpr int kNumArpSteps = 16;

/** Number of FX lanes, numbered 0 to 7 in lane parameter ids. */
constexpr int kNumFxLanes = 8;

/** Number of wavetable catalogue slots, numbered 1 to 4096. */
constexpr int kMaxWavetableSlots = 4096;
