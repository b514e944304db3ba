/*
    What the arpeggiator takes from its host program each block: the
    parameter values and the host clock (ArpSettings), and the block's
    transport (ArpTransport). The processor fills both from its own records,
    so the arpeggiator needs nothing of the processor itself.
*/
#pragma once

#include "engine/arp/ArpConstants.h"

#include <array>

namespace OMBRIX::Arp
{
/** One step's settings. */
struct ArpStepSettings
{
    bool on = true;
    float velocity = 0.8f;         ///< 0..1
    float gate = 0.5f;             ///< 0.01..1 of the step length
    float probability = 1.0f;      ///< 0..1
    int ratchet = 1;               ///< sub-notes, 1..8
    int pitch = 0;                 ///< semitones, -24..24
    float humanizeTiming = 0.0f;   ///< -0.05..0.05 step lengths
    float humanizeVelocity = 0.0f; ///< -0.2..0.2, relative
};

/** The arpeggiator's parameters and the host clock of one block. */
struct ArpSettings
{
    bool on = false;
    int mode = modeUp;  ///< a Mode
    int octaves = 1;    ///< 1..4
    int rateIndex = 12; ///< index into arpRateBeats ("1/16")
    float gate = 0.5f;  ///< global gate factor 0.01..1
    float swing = 0.0f; ///< 0..1

    bool followHost = false;  ///< the host's musical position moves: steps follow it
    bool restart = false;     ///< the block's transport started or jumped
    double ppqPosition = 0.0; ///< the host's position at the block start, in quarter notes

    std::array<ArpStepSettings, kNumSteps> steps {};
};

/** The block's transport as the arpeggiator uses it. */
struct ArpTransport
{
    double bpm = 120.0;             ///< tempo in beats per minute; 0 or less stops the steps
    double blockStartSamples = 0.0; ///< absolute time of the block's first sample, in samples
    bool isPlaying = false;         ///< steps are generated only while set
};
} // namespace OMBRIX::Arp
