/*
    Constants shared by the frame generators: the frame length that every
    caller renders and the fixed rate that the generators tune their partials
    and filters to, whatever rate the host runs at.
*/
#pragma once

namespace OMBRIX::Generators
{
/** Samples in one generator frame. */
constexpr int kGeneratorFrameSize = 2048;

/** The rate in Hz that generators measure their frequencies against. */
constexpr float kGeneratorSampleRate = 44100.0f;

/** 2*pi and pi as the single-precision constants the generators' formulas use. */
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
} // namespace OMBRIX::Generators
