/*
    NoteDnaAvailabilityRules: whether a Note DNA target is available in the
    sound's present context, whether it is available on one MIDI note once
    that note's own locks are taken into account, and which choice a
    discrete lock may take on a note. An amp attack lock means nothing while
    the amp envelope runs as an MSEG, a grain lock nothing while the
    oscillator plays no grain field, a route depth lock nothing while the
    route has no source.

    The processor installs the three queries as the Note DNA controller's
    availability hooks. They run on the message thread, keep nothing
    between calls and read the parameters, the DNA Flux flags, the MSEG
    point lists and, for per-note answers, the live "NoteDNA" tree (which
    only the message thread changes).
*/
#pragma once

#include "engine/notedna/NoteDnaRouteLocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace OMBRIX::Processor
{
class NoteDnaAvailabilityRules
{
public:
    /** Reads the state's parameters and properties; dnaFluxFlag(0 or 1) tells whether an oscillator's
        DNA Flux is running, msegShapePresent(0..3) whether an envelope's MSEG point list is present and not empty. */
    NoteDnaAvailabilityRules (juce::AudioProcessorValueTreeState& state, std::function<bool (int)> dnaFluxFlag,
                              std::function<bool (int)> msegShapePresent);

    /** Whether the target is available in the sound's present context. */
    bool isTargetAvailable (int targetId) const;

    /** Whether the target is available on the note; targetAvailable answers the contexts a note's locks do not change. */
    bool isTargetAvailableOnNote (int targetId, int note, const std::function<bool (int)>& targetAvailable) const;

    /** Whether a discrete lock on the note may take the choice index. */
    bool isDiscreteValueAvailable (int targetId, int note, int index) const;

private:
    float value (const juce::String& parameterId) const;
    int rounded (const juce::String& parameterId) const;
    bool shapePresent (int envelope) const;
    int playMode (int envelope) const;
    int engine (int oscillator) const;
    OMBRIX::NoteDNA::RouteSlots slotSnapshot() const;

    /** The slot parameters' values, looked up once: the routing questions read all of them. */
    struct SlotParameters
    {
        std::atomic<float>* source = nullptr;
        std::atomic<float>* destination = nullptr;
        std::atomic<float>* grainDestination = nullptr;
        std::atomic<float>* diverUrorDestination = nullptr;
        juce::Identifier lane;
    };

    juce::AudioProcessorValueTreeState& state;
    std::array<SlotParameters, OMBRIX::NoteDNA::kNumRouteSlots> slotParameters;
    std::function<bool (int)> dnaFluxFlag;
    std::function<bool (int)> msegShapePresent;
};
} // namespace OMBRIX::Processor
