/*
    The length of one arpeggiator step in seconds, from the tempo the audio
    thread last resolved and the ARP_RATE_SYNC choice. The editor reads the
    tempo without a lock, so anything unusable (not finite, 0 or negative)
    is taken as 120 bpm, and the rest is held to 20..999 bpm.
*/
#pragma once

namespace OMBRIX::UI
{
/** Beats per step for each ARP_RATE_SYNC index ("4 Bars" .. "1/32"); 1 outside 0..15. */
float arpRateBeats (int rateIndex) noexcept;

/** The tempo the step length uses: 120 when not finite or not above 0, else held to 20..999. */
double usableArpTempo (double bpm) noexcept;

/** 60 / tempo x the beats of the rate, in seconds. */
double arpStepSeconds (double bpm, int rateIndex) noexcept;
} // namespace OMBRIX::UI
