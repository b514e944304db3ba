/*
 * Switches the voices' grain telemetry on and off by demand, and folds the voices' frames into
 * one. A change of interest goes through one process-wide registry, which edits its consumer sets
 * under the lock and then, if a pair's set became empty or stopped being empty, calls the switch
 * that visits that processor's voices. Reading takes a separate path: each voice is asked for a
 * frame, and a merge local to the call adds it up without consulting the registry.
 */
#include "processor/telemetry/GrainTelemetryInterest.h"

#include "engine/voice/SynthVoice.h"
#include "processor/TarnwickAudioProcessor.h"

#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

namespace OMBRIX
{
namespace
{
// Voices that are null or of another type are skipped, since the dynamic_cast yields null for
// them.
void forEachVoice (TarnwickAudioProcessor& processor, const std::function<void (SynthVoice&)>& f)
{
    auto& synth = processor.getSynth();
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            f (*voice);
}

GrainTelemetryInterest& registry()
{
    // Created on first use and kept until the process ends: consumers may withdraw during static teardown.
    static auto* instance = new GrainTelemetryInterest (
        [] (const void* owner, int oscillator, bool on)
        {
            // Owners are kept as untyped const pointers. This cast is valid because
            // setGrainTelemetryInterest, which feeds the registry, passes a non-const
            // TarnwickAudioProcessor.
            forEachVoice (*const_cast<TarnwickAudioProcessor*> (static_cast<const TarnwickAudioProcessor*> (owner)),
                          [=] (SynthVoice& v)
                          { v.setGrainTelemetryEnabled (oscillator, on); });
        });
    return *instance;
}
} // namespace

void GrainTelemetryInterest::setInterest (const void* owner, int oscillator, const void* consumer, bool interested)
{
    if (consumer == nullptr)
        return;

    const Key key { owner, juce::jlimit (1, 2, oscillator) };
    bool wasEmpty = false, isEmpty = false;
    {
        const juce::ScopedLock sl (lock);
        // An unknown key gets an empty set here, so withdrawing from a pair nobody watches finds
        // it empty before and after, erases it again and switches nothing.
        auto& set = consumers[key];
        wasEmpty = set.empty();
        if (interested)
            set.insert (consumer);
        else
            set.erase (consumer);
        isEmpty = set.empty();
        if (isEmpty)
            consumers.erase (key);
    }
    // If A joins, B joins, A leaves and B leaves, the switch runs twice: on for A's arrival and
    // off for B's departure. Registering A twice changes nothing, as a set holds it once.
    if (wasEmpty != isEmpty && onSwitch)
        onSwitch (key.first, key.second, ! isEmpty);
}

void GrainTelemetryInterest::purge (const void* owner)
{
    const juce::ScopedLock sl (lock);
    // Keys sort by owner first and oscillator second, so these bounds enclose every oscillator of
    // this owner and no other owner's keys.
    consumers.erase (consumers.lower_bound ({ owner, std::numeric_limits<int>::min() }),
                     consumers.upper_bound ({ owner, std::numeric_limits<int>::max() }));
}

size_t GrainTelemetryInterest::getNumKeys() const
{
    const juce::ScopedLock sl (lock);
    return consumers.size();
}

//==============================================================================
void GrainTelemetryMerge::add (const Oscillators::GrainTelemetry& frame) noexcept
{
    found = true;
    merged.spawnedCount += frame.spawnedCount;
    merged.droppedCount += frame.droppedCount;
    merged.activeCount += frame.activeCount;
    merged.fill = juce::jmax (merged.fill, frame.fill);

    const auto room = (int) merged.grains.size() - merged.grainCount;
    // The frame's count is limited to its own array, then to the space left. With 32 entries, 30
    // of them filled, a frame of 5 adds its first 2, while the counters above still include the
    // whole frame.
    const auto take = juce::jmin (juce::jlimit (0, (int) frame.grains.size(), frame.grainCount), room);
    for (int i = 0; i < take; ++i)
        merged.grains[(size_t) (merged.grainCount + i)] = frame.grains[(size_t) i];
    merged.grainCount += juce::jmax (take, 0);

    // Position and flags are taken together from a single voice, so the merged frame never mixes
    // the state of two voices here.
    if (frame.sampleCounter >= merged.sampleCounter)
    {
        merged.sampleCounter = frame.sampleCounter;
        merged.scanPosition = frame.scanPosition;
        merged.anchor = frame.anchor;
        merged.frozen = frame.frozen;
        merged.anchorsReady = frame.anchorsReady;
        merged.zerozIzodaActive = frame.zerozIzodaActive;
        merged.noteGrainEnabled = frame.noteGrainEnabled;
    }
}

bool GrainTelemetryMerge::finish (Oscillators::GrainTelemetry& out) const noexcept
{
    if (found)
        out = merged;
    return found;
}

//==============================================================================
void setGrainTelemetryInterest (TarnwickAudioProcessor& processor, int oscillator, const void* consumer, bool interested)
{
    registry().setInterest (&processor, oscillator, consumer, interested);
}

void purgeGrainTelemetryInterest (const TarnwickAudioProcessor& processor)
{
    registry().purge (&processor);
}

bool collectGrainTelemetry (TarnwickAudioProcessor& processor, int oscillator, Oscillators::GrainTelemetry& out)
{
    const auto n = juce::jlimit (1, 2, oscillator);
    GrainTelemetryMerge merge;
    forEachVoice (processor,
                  [&] (SynthVoice& voice)
                  {
                      Oscillators::GrainTelemetry frame;
                      if (voice.readGrainTelemetry (n, frame))
                          merge.add (frame);
                  });
    return merge.finish (out);
}
} // namespace OMBRIX
