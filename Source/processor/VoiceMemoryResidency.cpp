// Backing the voices' memory for what the sound reaches; see VoiceMemoryResidency.h.
#include "processor/VoiceMemoryResidency.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/voice/Synth.h"

#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

namespace
{
const std::atomic<float>* rawValue (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    // An unknown id trips the assertion in debug builds; in release the null is kept and intValue
    // later reads it as 0.
    auto* value = parameters.getRawParameterValue (id);
    jassert (value != nullptr);
    return value;
}

int intValue (const std::atomic<float>* value) noexcept
{
    // Null, NaN and infinity all read as 0. Rounding matters because a stored 1.9999 must give 2,
    // where a plain cast would give 1.
    const auto v = value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
    return std::isfinite (v) ? (int) std::lround (v) : 0;
}
} // namespace

VoiceMemoryResidency::VoiceMemoryResidency (const Synth& synthToUse, const juce::AudioProcessorValueTreeState& parameters,
                                            const obfl::RdnaCoordinator& diverUrorCoordinator)
    : synth (synthToUse),
      coordinator (diverUrorCoordinator),
      filterTypes { rawValue (parameters, "FILTER1_TYPE"), rawValue (parameters, "FILTER2_TYPE") },
      oversampling (rawValue (parameters, "OVERSAMPLING")),
      engineTypes { rawValue (parameters, "OSC1_ENGINE_TYPE"), rawValue (parameters, "OSC2_ENGINE_TYPE") },
      forgeModes { rawValue (parameters, "osc1_forge_mode"), rawValue (parameters, "osc2_forge_mode") },
      unisonVoices { rawValue (parameters, "OSC1_UNISON_VOICES"), rawValue (parameters, "OSC2_UNISON_VOICES") }
{
}

OMBRIX::Voice::VoiceMemoryReach VoiceMemoryResidency::currentReach() const
{
    std::array<int, 2> diverUror {};

    for (size_t o = 0; o < diverUror.size(); ++o)
    {
        // A wavetable-type engine in Forge mode plays the oscillator's Diver Uror engine, when it has one.
        const auto engineType = intValue (engineTypes[o]);
        const auto forge = intValue (forgeModes[o]) != 0 && engineType != 0 && engineType != 2;

        // Without an instance the count stays 0, so Forge mode alone reaches no arena. With one, a
        // unison value of 4 gives 4, and a value of 0 still counts as one voice.
        if (forge && coordinator.getCurrentInstance ((int) o) != nullptr)
            diverUror[o] = juce::jmax (1, intValue (unisonVoices[o]));
    }

    return OMBRIX::Voice::VoiceMemoryReach::of ({ intValue (filterTypes[0]), intValue (filterTypes[1]) },
                                                intValue (oversampling), diverUror);
}

OMBRIX::Voice::VoiceMemoryReach VoiceMemoryResidency::getResident() const
{
    const std::lock_guard<std::mutex> held (lock);
    return resident;
}

void VoiceMemoryResidency::prepareVoices (const std::function<void()>& prepareThem)
{
    // The mutex is not recursive, so prepareThem must not call update, getResident or
    // prepareVoices on this object.
    const std::lock_guard<std::mutex> held (lock);
    prepareThem();
    prepared = true;
    // Fresh buffers have nothing backed yet. Keeping the old record would make beyond leave out
    // parts that need backing again.
    resident = {};
    updateLocked();
}

void VoiceMemoryResidency::update()
{
    const std::lock_guard<std::mutex> held (lock);
    updateLocked();
}

// The caller holds the lock. This may call currentReach, which takes no lock, but not getResident,
// which would take it again.
void VoiceMemoryResidency::updateLocked()
{
    if (! prepared)
        return;

    const auto reach = currentReach();
    // The record only grows between two prepares, so switching back to a filter type used earlier
    // adds nothing and returns below.
    const auto added = reach.beyond (resident);

    if (added.isEmpty())
        return;

    synth.makeResident (added);
    resident.include (added);
}
