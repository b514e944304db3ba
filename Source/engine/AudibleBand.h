/*
    The audible band, in Hz: the range of the filter cutoffs and of every
    control, clamp and axis that speaks of a frequency the ear hears (the EQ
    bands, the phaser's centre, the filter and analyser displays). It is
    written here once; the parameter table's rows, the cutoff law and the
    displays take it from here.
*/
#pragma once

namespace OMBRIX
{
/** The lowest frequency a control reaches, in Hz. */
constexpr float kLowestAudibleHz = 20.0f;

/** The highest frequency a control reaches, in Hz. */
constexpr float kHighestAudibleHz = 20000.0f;
} // namespace OMBRIX
