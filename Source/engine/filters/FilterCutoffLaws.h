// The cutoff laws of the dual filter unit: how the Filter envelope moves a
// cutoff (the old linear law and the logarithmic law) and how key tracking
// scales it with the played note.
#pragma once

namespace OMBRIXFilters
{

/** The cutoff in Hz moved by the Filter envelope: envelope value 0..1 times an
    amount of -10000..10000. The linear law adds value × amount Hz (20..20000);
    the logarithmic law moves the cutoff by up to 0.35 of the logarithmic span
    from 20 Hz to 20 kHz at full amount. */
float applyCutoffEnvelope (float cutoffHz, float envelopeValue, float amount, bool useLinearLaw) noexcept;

/** The key tracking factor for a MIDI note (60 is untracked) and a keytrack of
    0..2: 1 leaves every note alone, 2 doubles the cutoff per octave above note
    60, 0 halves it. */
float keyTrackFactor (float noteNumber, float keytrack) noexcept;

} // namespace OMBRIXFilters
