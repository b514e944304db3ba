/*
    The box that answers a Community share: its title from the outcome and
    the server's status, its message from the client's sentence (or the
    sentence for the error code), and on success the published slug and a
    reminder to refresh the catalog.
*/
#pragma once

#include "services/online/ShareSubmissionClient.h"

namespace ombrix
{
struct ShareResultBox
{
    bool success = false;
    juce::String title, message;
};

ShareResultBox shareResultBox (const online::ObxShareSubmissionClient::Result& result);
} // namespace ombrix
