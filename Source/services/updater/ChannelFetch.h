/*
    Fetching the release channel document: from the configured channel URL
    only, following at most three redirects by hand, each target held
    against the releases base URL before anything is sent to it, within a
    10 s budget, and at most 1 MiB of body.
*/
#pragma once

#include "services/updater/UpdaterEnvironment.h"

namespace tolvaran::updater
{
/** The body of the channel document at url, with 0; or an UpdaterError (1, 2, 3, 7 or 14) and no body. */
int fetchChannelDocument (const UpdaterConfig& config, const UpdaterEnvironment& environment,
                          const std::atomic<bool>& cancelRequested, const juce::String& url, juce::MemoryBlock& body);
} // namespace tolvaran::updater
