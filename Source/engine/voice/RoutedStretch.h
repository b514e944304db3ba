/*
    RoutedStretch: the filter controls that the routes give each later
    segment of a repeating stretch, and the memo that lets the voices of one
    render call share them. Routes that read only the processor's LFOs give
    every voice whose routes and filter values match the same controls, so
    the first such voice evaluates them and the others take its result.
*/
#pragma once

#include "engine/modulation/ModulationMatrix.h"
#include "engine/voice/VoiceModulation.h"
#include "engine/voice/FilterSegment.h"
#include "engine/voice/VoiceConstants.h"

#include <array>

namespace OMBRIX::Voice
{
struct RoutedStretch
{
    static constexpr int maxPieces = kMaxRenderSamples / kSegmentLength;

    struct Controls
    {
        std::array<float, 2> resonance, drive, phaseSweepHz;
        float balance;
    };

    int count = 0;
    std::array<Controls, maxPieces> controls;
    std::array<std::array<float, maxPieces>, 2> cutoffs; ///< each slot's positions, then hertz
    OMBRIX::Modulation::VoiceModulation::FilterOffsets offsetsAfter {};

    /** The voice's filter ramps (cutoff 1, resonance 1, drive 1, cutoff 2, resonance 2, drive 2, balance). */
    using FilterRamps = std::array<juce::SmoothedValue<float>, 7>;

    /** How the filter ramps of the voice that evaluated the stretch stepped through it: where they
        stood before, the segments it pushed for the pieces, and where they stood after. A voice
        whose ramps stood where these did steps through the very same values; only its own
        envelope value and pitch set its segments apart. */
    struct RampCourse
    {
        bool recorded = false;
        FilterRamps before, after;
        std::array<FilterSegment, maxPieces> segments;
    };

    RampCourse course;
};

/** True when two voices' filter ramps hold the same state bit for bit, so the same targets and steps
    take them through the same values. */
bool sameRampState (const RoutedStretch::FilterRamps& a, const RoutedStretch::FilterRamps& b) noexcept;

/** What a stretch's evaluation reads: the signals and where in them, the adds, the filter values
    the routes move and the offsets the adds leave alone. */
struct RoutedStretchKey
{
    const void* signals = nullptr;
    int absoluteStart = 0, firstLength = 0, span = 0;
    const OMBRIX::Modulation::ModulationAdds* adds = nullptr;
    std::array<float, 7> base {}; ///< both cutoffs, resonances and drives, then the balance
    OMBRIX::Modulation::VoiceModulation::FilterOffsets offsetsBefore {};
};

class RoutedStretchShare
{
public:
    /** Forgets the kept stretches: the signals change from one render call to the next. */
    void clear() noexcept { numKept = 0; }

    /** The kept stretch whose key matches bit for bit, else null. */
    const RoutedStretch* find (const RoutedStretchKey& key) const noexcept;

    /** Where to evaluate the stretch of the key, which find then gives to the voices that match;
        null once a call's stretches fill the memo. */
    RoutedStretch* keep (const RoutedStretchKey& key) noexcept;

    /** The cutoff mappings the voices share: each result stands for its inputs in any call. */
    OMBRIX::Modulation::VoiceModulation::SharedCutoffMappings& cutoffMappings() noexcept { return mappings; }

private:
    // A voice renders a block as a few stretches: one slot for each of a
    // long block's at the highest oversampling.
    static constexpr int kMaxKept = 16;

    struct Kept
    {
        RoutedStretchKey key;
        OMBRIX::Modulation::ModulationAdds adds;
        RoutedStretch stretch;
    };

    std::array<Kept, kMaxKept> kept {};
    int numKept = 0;
    OMBRIX::Modulation::VoiceModulation::SharedCutoffMappings mappings;
};
} // namespace OMBRIX::Voice
