/*
    Who watches the grains. The voices publish grain telemetry only while
    some view shows it: every consumer (an oscillator panel, a sample editor
    bay) registers its interest per processor and oscillator, and the
    voices' telemetry is switched on when the first consumer of that pair
    arrives and off when the last one leaves. A processor that goes purges
    its keys, so a later processor at the same address starts clean.

    collectGrainTelemetry merges the frames of all voices of an oscillator
    into one: sums of the counters, the largest load, the entries in voice
    order up to 32, and the freshest voice's position and flags (the later
    voice on equal tick counts).
*/
#pragma once

#include "engine/oscillators/GrainTelemetry.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <set>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace OMBRIX
{
class GrainTelemetryInterest
{
public:
    /** Called, outside the lock, when an (owner, oscillator) pair gains its first consumer or loses its last. */
    using Switch = std::function<void (const void* owner, int oscillator, bool on)>;

    explicit GrainTelemetryInterest (Switch switchTelemetry) : onSwitch (std::move (switchTelemetry)) {}

    /** Adds or removes the consumer (null is ignored); oscillators below 1 count as 1, above 2 as 2. */
    void setInterest (const void* owner, int oscillator, const void* consumer, bool interested);

    /** Forgets every key of the owner without switching anything: the owner is going. */
    void purge (const void* owner);

    /** The number of (owner, oscillator) keys held. */
    size_t getNumKeys() const;

private:
    using Key = std::pair<const void*, int>;

    Switch onSwitch;
    juce::CriticalSection lock;
    std::map<Key, std::set<const void*>> consumers;
};

/** Merges voice frames one by one. */
class GrainTelemetryMerge
{
public:
    void add (const Oscillators::GrainTelemetry& frame) noexcept;
    /** False, leaving out as it was, when no frame was added. */
    bool finish (Oscillators::GrainTelemetry& out) const noexcept;

private:
    Oscillators::GrainTelemetry merged;
    bool found = false;
};

/** The process-wide registry over the processors' voices. Message thread. */
void setGrainTelemetryInterest (OMBRIX::Processor::TarnwickAudioProcessor& processor, int oscillator, const void* consumer, bool interested);
/** The processor's destructor drops its keys. */
void purgeGrainTelemetryInterest (const OMBRIX::Processor::TarnwickAudioProcessor& processor);
/** The merged frame of the oscillator's voices; false when none published one. Message thread. */
bool collectGrainTelemetry (OMBRIX::Processor::TarnwickAudioProcessor& processor, int oscillator, Oscillators::GrainTelemetry& out);
} // namespace OMBRIX
