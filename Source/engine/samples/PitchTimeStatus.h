/*
    PitchTimeStatus: what the pitch/time service tells the editor about one
    oscillator's preparation (preparing with a count, ready with the keys
    and ratio of its set, too long, failed, a missing tempo). The processor
    copies it out under the service's mutex; the keyboard and the
    pitch/time controls poll the copy.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OMBRIX::Sampling
{
/** What an oscillator's preparation is doing. */
enum class PitchTimeState : std::int32_t
{
    Off = 0, ///< nothing to prepare
    Preparing = 1,
    Ready = 2,
    TooLong = 3,       ///< the budget or the full cache refused the renders
    RefitRefused = 4,  ///< a refit to a new tempo did not fit; the previous set keeps playing
    Failed = 5,        ///< the pitch/time processor or the cache failed
    SettingInvalid = 6 ///< Fit to Project lacks a tempo
};

/** What the editor shows for one oscillator; the defaults are the reset status. */
struct PitchTimeStatus
{
    PitchTimeState state = PitchTimeState::Off;
    std::int32_t notesDone = 0;      ///< jobs finished in the current preparation
    std::int32_t notesTotal = 0;     ///< jobs of the current preparation, passthrough ones included
    juce::String text;               ///< the status sentence
    bool processedAvailable = false; ///< a prepared set exists to compare with the unprocessed sample
    bool compareOriginal = false;    ///< A/B compare: the voices get no set and play the unprocessed sample
    std::int32_t lowNote = 0;        ///< of the ready set (0 in Fit to Project)
    std::int32_t highNote = -1;      ///< of the ready set (-1 in Fit to Project)
    std::int32_t rootNote = -1;      ///< of the ready set
    double timeRatio = 1.0;          ///< of the ready set: processed duration / source duration
    double projectBpm = 0.0;         ///< of the ready set: the tempo it was fitted to
    float peakGainDb = 0.0f;         ///< of the ready set: processed peak minus source peak, dB
    float peakDb = -100.0f;          ///< of the ready set: processed peak, dBFS
    std::int64_t bytesNeeded = 0;    ///< memory the last planned preparation needed
    std::int64_t bytesAvailable = 0; ///< memory the budget left for it
};

} // namespace OMBRIX::Sampling
