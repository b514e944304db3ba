/*
    VoiceMemoryResidency: keeps the voices' memory for what the sound can
    play backed by pages before the audio thread writes it.

    The voices keep the buffers of the parts an instance may switch to (each
    filter type, each oversampler, the Diver Uror arenas) on untouched pages,
    so parts that never play cost nothing; but the first block a part plays
    in would then take a page fault for every page it writes (hundreds for a
    Diver Uror chord). After the voices are prepared this backs what the
    current sound reaches; when a parameter change or a newly installed
    Diver Uror engine brings another part into reach, the processor calls
    update on the message thread and only that part is backed. Only
    automation the host delivers on the audio thread can switch a part on
    before the message thread gets to it.

    Message thread, and whichever thread the host prepares on: the calls
    take turns on a lock the audio thread never sees, and the voices are
    prepared under it, so that no update reads a buffer being replaced.
*/
#pragma once

#include "engine/voice/VoiceMemoryReach.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

namespace OMBRIX::Voice
{
class Synth;
}

namespace obfl
{
class RdnaCoordinator;
}

namespace OMBRIX::Processor
{
class VoiceMemoryResidency
{
public:
    VoiceMemoryResidency (const OMBRIX::Voice::Synth& synthToUse, const juce::AudioProcessorValueTreeState& parameters,
                          const obfl::RdnaCoordinator& diverUrorCoordinator);

    /** Runs prepareThem, which prepares the voices (giving them fresh buffers), and then backs everything
        the sound reaches; no update reads the voices meanwhile. */
    void prepareVoices (const std::function<void()>& prepareThem);

    /** Backs what the sound reaches now that the voices have not backed since they were prepared;
        nothing before the first prepare. */
    void update();

    /** What the current parameters and Diver Uror engines reach. */
    OMBRIX::Voice::VoiceMemoryReach currentReach() const;

    /** What the voices have backed since they were prepared. */
    OMBRIX::Voice::VoiceMemoryReach getResident() const;

private:
    void updateLocked();

    const OMBRIX::Voice::Synth& synth;
    const obfl::RdnaCoordinator& coordinator;
    std::array<const std::atomic<float>*, 2> filterTypes {};
    const std::atomic<float>* oversampling = nullptr;
    std::array<const std::atomic<float>*, 2> engineTypes {}, forgeModes {}, unisonVoices {};
    mutable std::mutex lock;
    OMBRIX::Voice::VoiceMemoryReach resident;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoiceMemoryResidency)
};
} // namespace OMBRIX::Processor
