/*
    What the editor hands the Zovodev panel: the live sound it works on
    (GenesisSound), the dataset uploader it wakes after new data, and the
    folder of the local data log. No processor: the panel sees only these.
*/
#pragma once

#include "intent/generation/CandidateAttempt.h"
#include "processor/BackgroundServices.h"
#include "ui/zovodev/GenesisSound.h"

#include <memory>

namespace ombrix::intent
{
struct GenesisPanelSources
{
    std::unique_ptr<GenesisSound> sound;                ///< required
    OMBRIX::DatasetUploaderService* uploader = nullptr; ///< none: nothing is woken
    juce::File dataFolder;                              ///< empty: the intent data folder
    AttemptScript script;                               ///< empty: the ordinary compiler passes (tests script them)
};
} // namespace ombrix::intent
