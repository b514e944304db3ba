/*
    The analysis of a factory preset, measured the same way for every one:
    the preset is loaded into a fresh instrument as the browser loads it and
    plays the host phrase (C3 for 1 s, then C4 E4 G4 B4 until 3 s, and 1 s of
    release, at 48 kHz with the render harness's seed), and the values the
    browser's similarity ranking weighs are read from that render and from
    the state it plays:

    - brightness: the mean spectral centroid of the sounding frames, on a
      log scale from 100 Hz (0) to 10 kHz (1);
    - noisiness: the square root of the mean spectral flatness, relative to
      that of white noise (1);
    - bass energy: the share of the phrase's power below 200 Hz;
    - movement: how much the spectrum's shape and level change from frame
      to frame while the chord is held (the first 0.25 s of it, its attack,
      left out), 0 for a still sound, towards 1 for one that moves a lot;
    - polyphony: the voices sounding while the chord is held, as a share of
      its four notes (a mono or arpeggiated sound is about a quarter);
    - LFO count: the LFOs that an active modulation route reads;
    - MSEG count: the envelopes running as multi-segment shapes that are
      heard (the amp envelope always, the others when something reads them);
    - macros used: the macros an active route reads;
    - wavetable sets: the sets the sounding wavetable oscillators play;
    - Forge used: an oscillator plays a Forge engine live.

    Each value is rounded to three decimals, so a side-car holds what a
    fresh render gives and two runs write the same bytes.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "support/RenderHarness.h"

namespace OMBRIX::Testing
{
/** The analysis of the sound the instance holds, from a render of the host phrase; the instance plays it. */
ombrix::PresetAnalysis analyseLoadedSound (RenderHarness& harness);

/** The analysis of an installed factory preset file, loaded into a fresh instance as the browser loads it. */
ombrix::PresetAnalysis analyseFactoryPresetFile (const juce::File& presetFile);

/** Whether two analyses agree: counts, lists and Forge use exactly, the measured values within the tolerance. */
bool analysesAgree (const ombrix::PresetAnalysis& a, const ombrix::PresetAnalysis& b, float tolerance, juce::String& difference);

/** Writes the analysis of every preset in the folder into its side-car, the rest of the side-car kept as it
    was; fails with the first side-car that could not be written. */
juce::Result analyseFactoryLibrary (const juce::File& folder);
} // namespace OMBRIX::Testing
