/*
    SampleTempoSettings: how a sample oscillator fits its sample to time and
    tune: Repitch or Keep Length, Off or Fit to Project, the sample's own
    tempo and length in beats with where that tempo came from, and a tuning
    offset in cents. It travels inside the oscillator's sample record; the
    processor saves it as properties of the record's "OscSample" state child
    (processor/samples/SampleTempoState).
*/
#pragma once

#include <cstdint>

namespace OMBRIX::Sampling
{
struct SampleTempoSettings
{
    std::int32_t keepLength = 0;      ///< 1 Keep Length, 0 Repitch
    std::int32_t fitToProject = 0;    ///< 1 Fit to Project, 0 Off
    double sourceBpm = 0.0;           ///< tempo of the sample in BPM; 0 means none
    std::int32_t sourceBeats = 0;     ///< length of the sample in beats; 0 means none
    std::int32_t tempoProvenance = 0; ///< 0 none, 1 grid, 2 estimated, 3 manual
    double rootCents = 0.0;           ///< tuning offset of the sample in cents

    /** True when the sample has a tempo: sourceBpm above 0 and finite. */
    bool hasSourceTempo() const noexcept;

    /** All six fields equal (a NaN makes two records unequal). */
    bool operator== (const SampleTempoSettings& other) const noexcept;
    bool operator!= (const SampleTempoSettings& other) const noexcept { return ! (*this == other); }
};
} // namespace OMBRIX::Sampling
