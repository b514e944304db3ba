/*
    A stress run of Diver Uror's engine hand-over shared by the sanitizer
    builds: an "audio thread" renders sixteen voices through a processor
    whose oscillator A plays a live engine, while the message thread swaps
    the engine again and again and lets the coordinator's timer free the
    retired ones. Under AddressSanitizer an engine freed while a voice still
    reads it is a use after free; under ThreadSanitizer a race on the
    hand-over is a report.
*/
#pragma once

namespace OMBRIX::Testing
{
/** Swaps the engine `swaps` times while blocks of blockSamples render; returns the blocks rendered. */
int runDiverUrorSwapStress (int swaps, int blockSamples);
} // namespace OMBRIX::Testing
